/*
 * Picks the folder for saves and prefs and remembers it for the process. Set stores a choice; Get
 * returns it or falls back to Resolve and stores the result. One mutex guards the stored path,
 * while Resolve itself works without it.
 */
#include "engine/storage/DataDirectory.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> current;
};

State& GetState() {
    static State state;
    return state;
}

// Treats unset, empty and relative values alike as absent, so Resolve moves on to its next choice.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    std::filesystem::path p(value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(std::optional<std::string> override) {
    std::filesystem::path dir;
    if (override && !override->empty()) {
        dir = *override;
    } else if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) {
        dir = *xdg / "kelvaro";
    } else if (auto home = AbsoluteEnv("HOME")) {
        dir = *home / ".local" / "share" / "kelvaro";
    } else {
        // No home at all (a bare service account): stay usable in the working directory.
        dir = std::filesystem::current_path() / "kelvaro-data";
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Warning("[DataDirectory] cannot create " + dir.string() + ": " + ec.message());
    return dir;
}

void DataDirectory::Set(std::filesystem::path directory) {
    std::lock_guard lock(GetState().mutex);
    GetState().current = std::move(directory);
}

std::filesystem::path DataDirectory::Get() {
    {
        std::lock_guard lock(GetState().mutex);
        if (GetState().current) return *GetState().current;
    }
    // Resolved outside the lock, since it touches the disk and may log. Another thread may store a
    // directory meanwhile, so the check is repeated below and the path stored first wins.
    auto dir = Resolve(std::nullopt);
    std::lock_guard lock(GetState().mutex);
    if (!GetState().current) GetState().current = dir;
    return *GetState().current;
}

// Also true once Get has stored its fallback, not only after Set.
bool DataDirectory::IsSet() {
    std::lock_guard lock(GetState().mutex);
    return GetState().current.has_value();
}

}  // namespace engine
