#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
// "info", "warning", "error": how a line shows its level on the console and in the log file.
const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The game's one log. Lines go to stderr (unless muted) and to every attached sink, so tests can
// capture exactly what a piece of code reported.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Whether lines are printed to stderr; the sinks receive them either way.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // Lines below this level are not printed to stderr (sinks still see them).
    static void SetConsoleLevel(LogLevel level);
};

// Collects every log line written while it lives. Used by tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sinkId_;
};

}  // namespace engine
