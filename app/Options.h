#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Command-line options of kelvaro.
struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::string> dataDir;
    std::optional<uint64_t> seed;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<std::string> script;
    std::optional<std::string> language;
    // The window's size in pixels, or the screen a headless run draws its screenshots at.
    struct Size {
        int width = 0;
        int height = 0;
    };
    std::optional<Size> size;
    // Developer switch: deletes the save file at start-up (never reachable from the game's screens).
    bool deleteSave = false;
    // Lets a headless or scripted run send the game's network requests (the country lookup, the
    // connection probe); without it only play in the window reaches the network.
    bool network = false;
};

// The longest a run or a script's wait may last: a day of simulated time. More (1e308, or a
// frame count near the int limit) is a typo that would run until killed.
constexpr double MaxRunSeconds = 86400.0;
constexpr int MaxRunFrames = 86400 * 60;
// The finest wait the script's clock tells apart: a positive wait below it would pass as none.
constexpr double SmallestStepSeconds = 1e-6;

// A number of seconds from 0 to MaxRunSeconds, 0 or at least SmallestStepSeconds. On a refusal
// returns false and `why` says what is wrong ("is below the smallest step (0.000001 s)"...).
bool ParseDuration(const std::string& text, double& out, std::string& why);
// A whole number of frames from 0 to MaxRunFrames; `why` as above.
bool ParseFrameCount(const std::string& text, int& out, std::string& why);

// A headless or scripted run answers the game's network requests "offline" without sending them,
// so that it behaves the same on every machine; --network lets it reach the network as play does.
bool KeepsOffTheNetwork(const Options& options);

// Parses argv; on a bad option returns nullopt and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
