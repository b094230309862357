#include "engine/services/LocalUrlService.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Runs xdg-open without waiting for it and without leaving a zombie: the child forks the opener
// and exits at once, so the opener is adopted by init. The URL is one argv element and no shell
// ever sees it.
bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

void Spawn(const std::string& url) {
    if (!OnPath("xdg-open")) {
        Log::Warning("[LocalUrlService] xdg-open is not installed: cannot open " + url);
        return;
    }
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Log::Warning(std::string("[LocalUrlService] fork failed: ") + std::strerror(errno));
        return;
    }
    if (child == 0) {
        pid_t opener = fork();
        if (opener == 0) {
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool LocalUrlService::IsOpenable(const std::string& url) {
    if (url.empty()) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
           StartsWithNoCase(url, "mailto:");
}

void LocalUrlService::OpenURL(const std::string& url) {
    opened_.push_back(url);
    if (mode_ == Mode::Record) {
        Log::Info("[LocalUrlService] open " + url);
        return;
    }
    if (!IsOpenable(url)) {
        Log::Warning("[LocalUrlService] refusing to open \"" + url + "\": not an http, https or mailto link");
        return;
    }
    Spawn(url);
}

}  // namespace engine
