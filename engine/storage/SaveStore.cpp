/*
 * Saves JSON trees as files in one directory so that a crash leaves the old or the new version
 * whole. Save writes a hidden temporary file, flushes it, renames it over the target and flushes
 * the directory. Load reads and parses, and passes text that does not parse to FailedShape, which
 * has KeepAside move the file to a free name; CopyAside makes a similar copy and leaves the
 * original. Both finish in MoveToFreeName. WriteAll and RenameNoReplace report through errno, so
 * it has to be read before another call changes it.
 */
#include "engine/storage/SaveStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/ProcessCurrent.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

namespace engine {
namespace {

// Set by tests through SetFailBeforeRenameForTest; Save then stops with the temporary file still
// on disk, as a kill at that moment would leave it.
std::atomic<bool> gFailBeforeRename{false};

ProcessCurrent<SaveStore>& CurrentStore() {
    static ProcessCurrent<SaveStore> current;
    return current;
}

std::string Errno() { return std::strerror(errno); }

// Makes a rename or unlink in the directory durable, not only the file's contents.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename or removal has already happened, so callers are not told.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may accept fewer bytes than asked: after 4096 of 10000 the loop goes on with the
        // remaining 5904.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Rename that never replaces an existing file, so a kept-aside copy is never lost to a race.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two mean the kernel or the filesystem does not support the flag, so the check below
    // takes over. Another error is a real answer, EEXIST among them.
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) {
        // Set by hand so that MoveToFreeName sees a taken name the same way on both paths.
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Writes `text` to `path` and flushes it to disk; on failure the file is removed and `error` set.
bool WriteDurably(const std::filesystem::path& path, const std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno();
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Read before close, which may set errno itself; a close error is reported only if nothing
    // failed earlier.
    if (!ok) error = Errno();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno();
    }
    if (!ok) ::unlink(path.c_str());
    return ok;
}

// Fifteen characters, down to the second. Two copies made within one second get the same stamp;
// MoveToFreeName then adds a number.
std::string Stamp() {
    DateTime now = DateTime::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return buf;
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path directory) : directory_(std::move(directory)) {}

// Keeps a name inside the directory, and keeps hidden names for the store's own temporary files:
// no valid name can equal ".save.json.tmp".
bool SaveStore::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // The cast lets UTF-8 bytes through: where char is signed, 0xC3 is negative and would
        // count as a control character.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool SaveStore::Save(std::string_view name, const Json& tree) {
    if (!IsValidName(name)) {
        Log::Warning("[SaveStore] refused to save \"" + std::string(name) + "\": not a plain file name");
        return false;
    }
    std::error_code ec;
    // The error is not checked here: if the directory is missing, opening the temporary file fails
    // and is reported below.
    std::filesystem::create_directories(directory_, ec);
    const auto target = PathOf(name);
    // In the same directory as the target, since rename cannot cross filesystems and replaces the
    // target in one step.
    const auto temp = directory_ / ("." + std::string(name) + ".tmp");
    text_.clear();
    tree.DumpTo(text_, 2);
    text_ += '\n';

    std::string error;
    const bool written = WriteDurably(temp, text_, error);
    // A text far beyond a save's size (a one-off tree) is not held for the next one.
    if (text_.capacity() > kKeptTextCapacity) std::string().swap(text_);
    if (!written) {
        Log::Warning("[SaveStore] cannot write " + temp.string() + ": " + error);
        return false;
    }
    if (gFailBeforeRename.load()) {
        Log::Warning("[SaveStore] save of " + std::string(name) + " stopped before the rename (test)");
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        Log::Warning("[SaveStore] cannot replace " + target.string() + ": " + Errno());
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(directory_);
    return true;
}

SaveStore::LoadResult SaveStore::Load(std::string_view name) {
    LoadResult result;
    if (!IsValidName(name)) {
        result.error = "not a plain file name";
        Log::Warning("[SaveStore] refused to load \"" + std::string(name) + "\": " + result.error);
        return result;
    }
    const auto path = PathOf(name);
    std::error_code ec;
    // A write killed before its rename leaves its temporary file; the save itself is whole.
    for (const char* suffix : {".tmp", ".copy.tmp"})
        std::filesystem::remove(directory_ / ("." + std::string(name) + suffix), ec);
    auto status = std::filesystem::status(path, ec);
    // A save that does not exist is no failure: the default result goes back with no warning.
    if (!std::filesystem::exists(status)) return result;

    std::string text;
    bool readable = std::filesystem::is_regular_file(status);
    if (readable) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        if (in.is_open()) buffer << in.rdbuf();
        readable = in.is_open() && !in.bad();
        text = std::move(buffer).str();
    }
    if (!readable) {
        // Not a content problem (permissions, a directory in the way): leave it where it is.
        result.status = Status::Unreadable;
        result.error = "cannot read " + path.string();
        Log::Warning("[SaveStore] " + result.error);
        return result;
    }
    // Text that fails to parse is moved aside; repeated keys still load and are passed on in the
    // result.
    try {
        Json::ParseNotes notes;
        result.tree = Json::Parse(text, &notes);
        result.duplicateKeys = notes.duplicateKeys;
        result.firstDuplicateKey = std::move(notes.firstDuplicateKey);
        result.status = Status::Loaded;
        return result;
    } catch (const JsonParseError& e) {
        return FailedShape(name, std::string("not JSON: ") + e.what());
    }
}

// Returns Unreadable whether or not the file could be moved; keptAsPath is filled only when it
// was.
SaveStore::LoadResult SaveStore::FailedShape(std::string_view name, const std::string& error) {
    LoadResult result;
    result.status = Status::Unreadable;
    result.error = error;
    auto kept = KeepAside(name);
    if (kept) result.keptAsPath = kept->string();
    Log::Warning("[SaveStore] " + std::string(name) + " is unreadable (" + error + "), " +
                 (kept ? "kept as " + kept->filename().string() : std::string("left in place")));
    return result;
}

bool SaveStore::Exists(std::string_view name) const {
    if (!IsValidName(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

bool SaveStore::Delete(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Warning("[SaveStore] refused to delete \"" + std::string(name) + "\": not a plain file name");
        return false;
    }
    std::error_code ec;
    // A file that is already gone is no error: remove returns false without setting ec, and
    // nothing is logged.
    bool removed = std::filesystem::remove(PathOf(name), ec);
    if (ec) Log::Warning("[SaveStore] cannot delete " + std::string(name) + ": " + ec.message());
    if (removed) SyncDirectory(directory_);
    return removed;
}

std::optional<std::filesystem::path> SaveStore::KeepAside(std::string_view name) {
    if (!IsValidName(name)) {
        Log::Warning("[SaveStore] refused to move \"" + std::string(name) + "\": not a plain file name");
        return std::nullopt;
    }
    const auto source = PathOf(name);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone is still moved
    // aside.
    if (!std::filesystem::exists(std::filesystem::symlink_status(source, ec))) return std::nullopt;
    return MoveToFreeName(source, std::string(name) + ".unreadable-" + Stamp(), "move " + source.string() + " aside");
}

std::optional<std::filesystem::path> SaveStore::CopyAside(std::string_view name, std::string_view label) {
    if (!IsValidName(name) || !IsValidName(label)) {
        Log::Warning("[SaveStore] refused to copy \"" + std::string(name) + "\" aside as \"" + std::string(label) +
                     "\": not a plain file name");
        return std::nullopt;
    }
    const auto source = PathOf(name);
    std::ifstream in(source, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        Log::Warning("[SaveStore] cannot read " + source.string() + " to copy it aside");
        return std::nullopt;
    }
    // Written under a hidden name first, so a kill midway leaves no half copy under the final
    // name; Load clears the leftover.
    const auto temp = directory_ / ("." + std::string(name) + ".copy.tmp");
    std::string error;
    if (!WriteDurably(temp, std::move(buffer).str(), error)) {
        Log::Warning("[SaveStore] cannot copy " + source.string() + " aside: " + error);
        return std::nullopt;
    }
    auto kept = MoveToFreeName(temp, std::string(name) + "." + std::string(label) + "-" + Stamp(),
                               "copy " + source.string() + " aside");
    // MoveToFreeName leaves its source where it was on failure, so the temporary copy is removed
    // here.
    if (!kept) ::unlink(temp.c_str());
    return kept;
}

// Tries base, then base-2, base-3 and so on up to base-999, and returns the first name that was
// free. Only EEXIST leads to the next name; another error ends the search, and `what` completes
// the warning.
std::optional<std::filesystem::path> SaveStore::MoveToFreeName(const std::filesystem::path& from,
                                                               const std::string& base, const std::string& what) {
    for (int n = 1; n < 1000; ++n) {
        auto target = directory_ / (n == 1 ? base : base + "-" + std::to_string(n));
        if (RenameNoReplace(from, target)) {
            SyncDirectory(directory_);
            return target;
        }
        if (errno != EEXIST) {
            Log::Warning("[SaveStore] cannot " + what + ": " + Errno());
            return std::nullopt;
        }
    }
    Log::Warning("[SaveStore] cannot " + what + ": too many kept copies");
    return std::nullopt;
}

SaveStore& SaveStore::Current() {
    return CurrentStore().Get([] { return std::make_unique<SaveStore>(DataDirectory::Get()); });
}

void SaveStore::SetCurrent(std::unique_ptr<SaveStore> store) { CurrentStore().Set(std::move(store)); }

void SaveStore::SetFailBeforeRenameForTest(bool fail) { gFailBeforeRename.store(fail); }

}  // namespace engine
