/*
 * Finds the content directory once and joins relative names to it. ContentPath asks Directory,
 * which runs Resolve only while no directory is stored; SetDirectory overwrites or clears the
 * stored one. Both reach it through one mutex, and callers get a copy, never a reference into the
 * shared state.
 */
#include "engine/storage/ContentPaths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> directory;
};

State& GetState() {
    static State state;
    return state;
}

bool IsDirectory(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path ContentPaths::Resolve() {
    if (const char* env = std::getenv("KELVARO_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (IsDirectory(dir / "content")) return dir / "content";
            // The parent of the root is the root itself, so without this stop the walk would never
            // end. From /opt/game/bin it tries /opt/game/bin/content, /opt/game/content,
            // /opt/content, then /content.
            if (dir == dir.root_path()) break;
        }
    }
#ifdef KELVARO_SOURCE_DIR
    return std::filesystem::path(KELVARO_SOURCE_DIR) / "content";
#else
    return std::filesystem::current_path(ec) / "content";
#endif
}

std::filesystem::path ContentPaths::Directory() {
    std::lock_guard lock(GetState().mutex);
    if (!GetState().directory) GetState().directory = Resolve();
    return *GetState().directory;
}

void ContentPaths::SetDirectory(std::optional<std::filesystem::path> directory) {
    std::lock_guard lock(GetState().mutex);
    GetState().directory = std::move(directory);
}

std::filesystem::path ContentPath(std::string_view relative) {
    // Needs a relative path: joining an absolute one would replace the content directory.
    return ContentPaths::Directory() / std::filesystem::path(relative);
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

}  // namespace engine
