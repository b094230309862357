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
};

// Parses argv; on a bad option returns nullopt and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
