#pragma once
#include <cstdint>
#include <filesystem>

namespace engine {

// The log as a file in the data directory, for players to attach to a bug report: every line the
// game logs is appended (with the wall-clock time) as well as printed. Opening moves the previous
// run's file to NAME.1, replacing the one before; each file stops growing at its cap, with a last
// line saying so, so a run that logs in a loop cannot fill the disk.
class LogFile {
public:
    static constexpr const char* FileName = "kelvaro.log";
    static constexpr std::uintmax_t DefaultMaxBytes = 4u * 1024u * 1024u;

    // Starts writing to `path` (closing a file opened before). Returns false, with a warning on the
    // console, when it cannot be opened; the game runs on without the file.
    static bool Open(const std::filesystem::path& path, std::uintmax_t maxBytes = DefaultMaxBytes);
    // Stops writing to the file (the lines so far are on disk already).
    static void Close();
    static bool IsOpen();
};

}  // namespace engine
