#include "engine/storage/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Fail(std::string& error, const std::filesystem::path& path, int code) {
    error = "cannot write " + path.string() + ": " + std::strerror(code);
    return false;
}

// The bytes go into a temporary file beside the path, which is then renamed over it.
bool WriteReplacing(const std::filesystem::path& path, std::string_view bytes, mode_t mode, bool sync,
                    std::string& error) {
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    const std::filesystem::path temp =
        path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + ".partial");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return Fail(error, path, errno);
    // A temporary file left from a killed run keeps its old mode: set it again.
    bool ok = ::fchmod(fd, mode) == 0;
    int code = errno;
    if (ok) {
        ok = WriteAll(fd, bytes);
        code = errno;
    }
    if (ok && sync && ::fsync(fd) != 0) {
        ok = false;
        code = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return Fail(error, path, code);
    }
    return true;
}

bool HasFileName(const std::filesystem::path& path, std::string& error) {
    if (path.empty() || !path.has_filename()) {
        error = "cannot write '" + path.string() + "': no file name";
        return false;
    }
    return true;
}

}  // namespace

bool WriteOutputFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    if (!HasFileName(path, error)) return false;
    // A device or a pipe is no file to replace: /dev/stdout is written through, and /dev/full
    // says it is full.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) return Fail(error, path, EISDIR);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return Fail(error, path, errno);
        const bool ok = WriteAll(fd, bytes);
        const int code = errno;
        if (::close(fd) != 0 && ok) return Fail(error, path, errno);
        return ok ? true : Fail(error, path, code);
    }
    // Not flushed to disk: outputs can be made again, and the game writes item icons into every
    // fresh data folder. A kill or a full disk still never leaves half a file at the path.
    return WriteReplacing(path, bytes, 0644, false, error);
}

bool WritePrivateFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    if (!HasFileName(path, error)) return false;
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return Fail(error, path, S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
    return WriteReplacing(path, bytes, 0600, true, error);
}

}  // namespace engine
