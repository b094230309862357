/*
 * Sends log lines to stderr and to registered sinks, with the sink list and console settings held
 * in one mutex-guarded state. Write shortens the message, snapshots that state under the lock,
 * then prints and calls the sinks after releasing it. LogCapture is itself a sink, attached for
 * its own lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

// The longest prefix of `text` within `limit` bytes that does not end inside a UTF-8 sequence.
std::string_view CutAtCharacter(std::string_view text, std::size_t limit) {
    // text[end] is the first byte dropped, so limit must be below text.size(). If that byte
    // continues a character, end backs up to the lead byte: a 3-byte character at bytes 199 to 201
    // with limit 200 gives end 199.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string Cut(std::string_view text, std::size_t keep) {
    std::string out(CutAtCharacter(text, keep));
    out += "... (";
    out += std::to_string(text.size());
    out += " bytes)";
    return out;
}

}  // namespace

std::string EchoValue(std::string_view value) {
    if (value.size() <= EchoLimit) return std::string(value);
    // The 40 bytes leave room for the suffix: 12 fixed characters plus at most 20 digits for a
    // 64-bit size, so the result stays within EchoLimit.
    return Cut(value, EchoLimit - 40);
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogEntry entry{level, message.size() <= MaxLineBytes ? std::string(message) : Cut(message, MaxLineBytes - 40)};
    std::vector<Sink> sinks;
    bool console;
    LogLevel consoleLevel;
    {
        std::lock_guard lock(State().mutex);
        // Copied so that sinks run without the lock: a sink may log or change the sink list
        // itself, which would deadlock on this non-recursive mutex. A sink added during the calls
        // first sees the next line.
        for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
        console = State().console;
        consoleLevel = State().consoleLevel;
    }
    if (console && level >= consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.message.c_str());
    }
    for (auto& sink : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids are not reused, so removing an id twice does nothing the second time.
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

bool Log::ConsoleEnabled() {
    std::lock_guard lock(State().mutex);
    return State().console;
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

LogCapture::LogCapture() {
    // The sink holds this, so the object must stay at its address until the destructor detaches
    // it.
    sinkId_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (auto& e : entries_)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
