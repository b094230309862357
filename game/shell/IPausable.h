#pragma once

// A component that takes part in pausing the game. Pausing never stops the engine's time: the
// game controller calls these on every component of the scene that implements them, and each
// decides what a pause means for it (and what a second pause in a row means).
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};
