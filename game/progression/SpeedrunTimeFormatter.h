#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A run's time as players compare them, "HH:MM:SS.mmm" (hours not wrapped at 24), and back.
struct SpeedrunTimeFormatter {
    // A negative time shows as 00:00:00.000.
    static std::string Format(std::int64_t milliseconds);
    // Strict: two fields of digits after the hours, three millisecond digits, minutes and seconds
    // below 60, no sign; false (and 0) for anything else and for a sum past 64 bits.
    static bool TryParse(std::string_view value, std::int64_t& milliseconds);
};
