#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where saves and prefs live. The front end resolves it once from the command line and sets it;
// SaveStore and Prefs fall back to it when no store was installed.
class DataDirectory {
public:
    // `--data-dir` value if given, else $XDG_DATA_HOME/kelvaro, else ~/.local/share/kelvaro
    // (relative XDG values are ignored, as the XDG rules say). The directory is created; a failure
    // is logged and the path returned anyway, so the first save reports it again.
    static std::filesystem::path Resolve(std::optional<std::string> override);

    static void Set(std::filesystem::path directory);
    // The directory set last, or Resolve(nullopt) on first use if none was set.
    static std::filesystem::path Get();
    static bool IsSet();
};

}  // namespace engine
