#pragma once

namespace engine {

// The game's own request to end the run (a menu's quit button). The front ends end their frame
// loop on it as on a quit signal, so the usual OnApplicationQuit still reaches every component.
class Application {
public:
    static void Quit() { quitRequested_ = true; }
    static bool IsQuitRequested() { return quitRequested_; }
    // A new run (and a test) starts without one.
    static void ResetQuitRequest() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};

}  // namespace engine
