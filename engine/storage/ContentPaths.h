#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The content directory (settings, scenes, item lists, localisation): $KELVARO_CONTENT_DIR if set,
// else the first `content/` found beside the executable or in one of its parent directories (a
// build tree under the source tree, or an installed layout), else the source tree's content/
// compiled in.
class ContentPaths {
public:
    // Resolved on first use and remembered.
    static std::filesystem::path Directory();
    // Replaces the resolved directory (tests, tools); nullopt resolves again on next use.
    static void SetDirectory(std::optional<std::filesystem::path> directory);
    static std::filesystem::path Resolve();
};

// ContentPath("scenes/Init.json") -> <content>/scenes/Init.json
std::filesystem::path ContentPath(std::string_view relative);

// A name that stays one file inside the folder it is looked up in (a clip, a controller, a model,
// a scene's cache): not empty, no separator, nothing hidden and no way up (no leading dot).
bool IsPlainName(std::string_view name);

}  // namespace engine
