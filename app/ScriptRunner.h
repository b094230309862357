#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

// The script, headless or in the window: one command a line; a line starting with '#' is a
// comment (a '#' later in a line is part of it: object names hold one). The whole script is
// checked before the run starts, so a typo on line 40 stops the run before line 1 executes.
//   wait SECONDS [while|until PATH] | frames N | key NAME... down|up | pointer down|up|move X Y|PATH
//   tap PATH | fish SECONDS
//   place X Y Z | look-at X Y Z | look-at PATH
//   dump-save FILE | dump-scene FILE | dump-ui FILE | screenshot FILE | log TEXT | quit
//   ads rewarded|interstitial|banner OUTCOME
class ScriptRunner {
public:
    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;  // the words after the name
        std::string rest;               // everything after the name, trimmed
        double number = 0;              // wait/frames value
        float x = 0, y = 0;             // pointer position
    };

    // Commands whose work lives outside the script runner (UI taps, screenshots). The handler
    // returns false and fills error on failure.
    using Handler = std::function<bool(engine::World&, const std::string& argument, std::string& error)>;
    // A command that needs what a scene holds (the player, a widget) waits for the scene to finish
    // loading when its turn comes, so a script may start with it.
    enum class Needs { Nothing, TheScene };
    void RegisterHandler(const std::string& command, Handler handler, Needs needs = Needs::Nothing);
    // Whether the game is still on its way into a scene. Without it nothing waits.
    void SetSceneLoading(std::function<bool(engine::World&)> loading) { sceneLoading_ = std::move(loading); }
    // How long, in simulated seconds, a command waits for a load before it runs anyway (and fails
    // as it would on a scene without what it needs).
    static constexpr double SceneLoadWaitSeconds = 30.0;

    // Parses and checks a script; on error fills "FILE:LINE: message".
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& sourceName, std::string& error);
    // The text as lines ending in "\n" alone: a leading UTF-8 byte order mark dropped, "\r\n" and
    // a lone "\r" each one line end.
    static std::string EditorLines(std::string_view text);

    enum class State { Running, Finished, Failed };
    // Runs every command that is due before the next frame; call once before each frame.
    State BeforeFrame(engine::World& world);
    const std::string& error() const { return error_; }
    bool quitRequested() const { return quit_; }

    static std::vector<std::string> KnownCommands();

    // Checks the paths of the output commands (dump-save, dump-scene, dump-ui, screenshot) before
    // the run: `refusal` says why a path may not be written, or returns "". The first refused path
    // fills error with "FILE:LINE: command: reason" and returns false.
    bool CheckOutputPaths(const std::function<std::string(const std::string& path)>& refusal, std::string& error) const;
    static bool IsOutputCommand(std::string_view command);

    // How every output command writes its file (engine::WriteOutputFile): missing directories on
    // the way are created, and the text goes through a temporary file renamed into place; on
    // failure fills error and returns false.
    static bool WriteOutput(const std::string& path, const std::string& text, std::string& error);

private:
    bool Execute(engine::World& world, const Command& c);
    // Whether `c` must wait a frame more for the scene.
    bool WaitsForTheScene(engine::World& world, const Command& c);

    struct Registered {
        Handler handler;
        Needs needs = Needs::Nothing;
    };

    std::vector<Command> commands_;
    std::map<std::string, Registered> handlers_;
    std::function<bool(engine::World&)> sceneLoading_;
    std::optional<double> loadWaitStart_;
    std::string source_;
    size_t next_ = 0;
    int framesLeft_ = 0;
    std::optional<double> waitUntil_;
    struct WaitGuard {
        std::string path;
        bool untilThere = false;
    };
    std::optional<WaitGuard> waitGuard_;
    bool quit_ = false;
    std::string error_;
    State state_ = State::Running;
};
