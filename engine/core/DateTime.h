#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time with no zone, in ticks of 100 ns since 0001-01-01T00:00:00 (the
// proleptic Gregorian calendar), years 1 to 9999. This is the representation save files and game
// clocks use; MinValue() is tick 0 and is a legal, saved value meaning "never".
class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999

    constexpr DateTime() = default;
    // An invalid date or time (month 13, 30 February, hour 24...) is logged and gives MinValue.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    static std::optional<DateTime> TryMake(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0, int millisecond = 0);
    // Ticks outside 0..kMaxTicks are clamped.
    static DateTime FromTicks(std::int64_t ticks);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(kMaxTicks); }
    // The wall clock in the process's local zone.
    static DateTime Now();
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }
    int DayOfYear() const;
    // Midnight of the same day.
    DateTime Date() const { return FromTicks(ticks_ - ticks_ % kTicksPerDay); }

    // Results past either end of the range are clamped to MinValue/MaxValue. Fractions are rounded
    // to the nearest tick.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Seconds from `earlier` to this (negative if `earlier` is later).
    double SecondsSince(DateTime earlier) const;

    constexpr auto operator<=>(const DateTime&) const = default;

    // "2026-12-27T15:58:07", with ".fffffff" (trailing zeros dropped) only when the time has a
    // fraction of a second.
    std::string ToIso8601() const;
    // Reads what ToIso8601 writes; also a date alone ("2026-12-27"), a space instead of the "T",
    // and one to seven fraction digits. A zone suffix ("Z", "+02:00") is refused: these are local
    // times.
    static std::optional<DateTime> TryParseIso8601(std::string_view text);

private:
    explicit constexpr DateTime(std::int64_t ticks, int) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace engine
