/*
 * Copies log entries into a size-limited file. Open renames the old file, opens a new one and
 * registers WriteLine as a log sink; from then on entries pass through WriteLine until Close
 * removes the sink. The state is one shared FileState whose mutex guards its fields, and Log is
 * called only while this code does not hold that mutex, because WriteLine locks it too.
 */
#include "engine/storage/LogFile.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FileState {
    // Sinks are called from whichever thread logs (the HTTP worker too).
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::uintmax_t written = 0;
    // Open's cap less 256 bytes for the closing notice, which takes 106 with its stamp: the
    // default 4194304 becomes 4194048. A cap of 256 or less becomes 0, so the first entry already
    // brings the notice.
    std::uintmax_t maxBytes = 0;
    bool capped = false;
    int sink = 0;
};

FileState& State() {
    static FileState state;
    return state;
}

std::string Stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

void WriteLine(const LogEntry& entry) {
    FileState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file || s.capped) return;
    std::string line = Stamp() + " [" + LogLevelName(entry.level) + "] " + entry.message + "\n";
    // The entry that would pass the limit is dropped and the notice written in its place; `capped`
    // then silences the rest until the next Open.
    if (s.written + line.size() > s.maxBytes) {
        line = Stamp() + " [warning] [LogFile] the log reached its size limit; later lines are only printed\n";
        s.capped = true;
    }
    s.written += std::fwrite(line.data(), 1, line.size(), s.file);
    // Flushed per line: the lines before a crash are what a bug report needs.
    std::fflush(s.file);
}

void CloseLocked(FileState& s) {
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

}  // namespace

bool LogFile::Open(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    Close();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::path previous = path;
        previous += ".1";
        std::filesystem::rename(path, previous, ec);
        if (ec) Log::Warning("[LogFile] cannot keep the previous log as " + previous.string() + ": " + ec.message());
    }
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        Log::Warning("[LogFile] cannot write the log file " + path.string() + "; logging to the console only");
        return false;
    }
    {
        FileState& s = State();
        std::lock_guard lock(s.mutex);
        s.file = file;
        s.written = 0;
        // Room for the last line that says the file is full.
        s.maxBytes = maxBytes > 256 ? maxBytes - 256 : 0;
        s.capped = false;
    }
    const int sink = Log::AddSink(WriteLine);
    std::lock_guard lock(State().mutex);
    State().sink = sink;
    return true;
}

void LogFile::Close() {
    FileState& s = State();
    int sink = 0;
    {
        std::lock_guard lock(s.mutex);
        // Taking the id and zeroing it in one locked step keeps a second Close from removing the
        // sink twice; 0 means none is registered.
        sink = s.sink;
        s.sink = 0;
    }
    if (sink) Log::RemoveSink(sink);
    // A WriteLine that locked first finishes before the file closes; one arriving later finds
    // `file` null and returns.
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

bool LogFile::IsOpen() {
    std::lock_guard lock(State().mutex);
    return State().file != nullptr;
}

}  // namespace engine
