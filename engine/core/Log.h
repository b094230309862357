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

// A value from outside (a file, a script) as a log line shows it: whole up to EchoLimit bytes,
// else its first part, cut at a character's edge, then "... (N bytes)". A line must never be the
// size of what it quotes: an 8 MB name in a save would fill the log file to its cap and push
// out the lines after it (where the original was kept).
constexpr std::size_t EchoLimit = 240;
std::string EchoValue(std::string_view value);

// The game's one log. Lines go to stderr (unless muted) and to every attached sink, so tests can
// capture exactly what a piece of code reported.
class Log {
public:
    // No line is longer: the rest of a longer one is cut off as EchoValue cuts a value.
    static constexpr std::size_t MaxLineBytes = 8192;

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
