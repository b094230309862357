/*
 * Converts between calendar fields, ISO 8601 text and a single count of ticks that starts at 0 on
 * 0001-01-01. The count is the only state: each field is worked out from it on demand, by way of a
 * day number relative to 1970-01-01. Fields enter through TryMake, which checks their ranges,
 * while sums pass through ClampTicks, so arithmetic beyond either end stops at that end instead of
 * wrapping. Neither the count nor the text carries a time zone.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula below free of leap years.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down: -1
    // becomes -400 / 400 = -1.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil; both must keep the same offset and the same year starting in
// March.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last day of the first four years has doe
    // 1460; a plain division would give year 4, but (1460 - 1) / 365 gives 3.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, and the line below moves
    // them to the next calendar year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// This is -719162, the day number of tick 0; it is subtracted when making ticks and added when
// reading them.
constexpr std::int64_t kEpochDay = DaysFromCivil(1, 1, 1);

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::kTicksPerDay + kEpochDay); }

std::int64_t ClampTicks(long double ticks) {
    if (!(ticks > 0)) return 0;  // also NaN
    // Must come before the rounding, because llround has no defined result for a value that does
    // not fit its type.
    if (ticks >= static_cast<long double>(DateTime::kMaxTicks)) return DateTime::kMaxTicks;
    return static_cast<std::int64_t>(std::llround(ticks));
}

// Takes exactly count digits, with no sign or space; pos and out change only on success.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::TryMake(int year, int month, int day, int hour, int minute,
                                          int second, int millisecond) {
    // The order matters: the month is checked before DaysInMonth is asked about it. 2023-02-29
    // fails here because that month has 28 days.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                        kEpochDay;
    return DateTime(days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                        second * kTicksPerSecond + millisecond * kTicksPerMillisecond,
                    0);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // A constructor cannot report failure, so bad fields leave ticks_ at its default and log a
    // warning; use TryMake to detect them.
    if (auto made = TryMake(year, month, day, hour, minute, second, millisecond)) {
        ticks_ = made->ticks_;
    } else {
        Log::Warning("[DateTime] invalid date " + std::to_string(year) + "-" + std::to_string(month) +
                     "-" + std::to_string(day) + " " + std::to_string(hour) + ":" +
                     std::to_string(minute) + ":" + std::to_string(second) + "." +
                     std::to_string(millisecond) + ", using MinValue");
    }
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    return DateTime(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks), 0);
}

DateTime DateTime::Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // to_time_t may round; take the sub-second part relative to the second it chose.
    auto fraction = duration_cast<microseconds>(now - system_clock::from_time_t(seconds)).count();
    // If the chosen second lies after now, step back one: -200000 microseconds becomes 800000 in
    // the second before.
    if (fraction < 0) {
        --seconds;
        fraction += 1'000'000;
    }
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59 because
    // TryMake refuses it.
    auto day = TryMake(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec == 60 ? 59 : local.tm_sec);
    if (!day) return DateTime();
    // One microsecond is ten ticks.
    return day->AddTicks(fraction * 10);
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

// Counts from 1 on 1 January, so 1 March is day 60, or 61 in a leap year.
int DateTime::DayOfYear() const {
    Civil c = CivilOf(ticks_);
    return static_cast<int>(DaysFromCivil(c.year, static_cast<unsigned>(c.month),
                                          static_cast<unsigned>(c.day)) -
                            DaysFromCivil(c.year, 1, 1)) +
           1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Added as floating point, so a huge argument cannot overflow the integer before ClampTicks
    // limits it.
    return DateTime(ClampTicks(static_cast<long double>(ticks_) + static_cast<long double>(ticks)), 0);
}

DateTime DateTime::AddMilliseconds(double ms) const {
    return DateTime(ClampTicks(static_cast<long double>(ticks_) +
                               static_cast<long double>(ms) * kTicksPerMillisecond),
                    0);
}

DateTime DateTime::AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000.0); }
DateTime DateTime::AddMinutes(double minutes) const { return AddMilliseconds(minutes * 60'000.0); }
DateTime DateTime::AddHours(double hours) const { return AddMilliseconds(hours * 3'600'000.0); }
DateTime DateTime::AddDays(double days) const { return AddMilliseconds(days * 86'400'000.0); }

double DateTime::SecondsSince(DateTime earlier) const {
    // Negative when the argument is the later time.
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
}

std::string DateTime::ToIso8601() const {
    Civil c = CivilOf(ticks_);
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day,
                          Hour(), Minute(), Second());
    std::string out(buf, n);
    // The fraction is left out when zero, which also guarantees that the loop trimming zeros meets
    // another digit. 2500000 ticks print as ".2500000" and end as ".25".
    auto fraction = ticks_ % kTicksPerSecond;
    if (fraction != 0) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
        std::string f(buf);
        while (f.back() == '0') f.pop_back();
        out += f;
    }
    return out;
}

// Accepts a date alone or a date with a full time to the second, and an optional fraction.
std::optional<DateTime> DateTime::TryParseIso8601(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (pos < text.size()) {
        if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
        ++pos;
        if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, minute) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, second))
            return std::nullopt;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int digits = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // An eighth digit would be finer than a tick, so the text is refused rather than
                // rounded.
                if (++digits > 7) return std::nullopt;
                fraction = fraction * 10 + (text[pos] - '0');
                ++pos;
            }
            if (digits == 0) return std::nullopt;
            // Scales a short fraction to seven digits: ".25" reads as 25 and becomes 2500000
            // ticks.
            for (; digits < 7; ++digits) fraction *= 10;
        }
        // Nothing may follow the time, so a trailing "Z" or an offset makes the parse fail.
        if (pos != text.size()) return std::nullopt;
    }
    // The digits were checked only for form; TryMake refuses values such as month 13.
    auto made = TryMake(year, month, day, hour, minute, second);
    if (!made) return std::nullopt;
    return made->AddTicks(fraction);
}

}  // namespace engine
