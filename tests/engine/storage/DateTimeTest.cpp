/*
 * Pins down how a DateTime is built from calendar parts, printed, parsed back, shifted and
 * compared. The first test sends the same rows through constructor, getters, ISO text and parser,
 * so the forms have to agree with each other. Parsing reports failure through an empty optional,
 * while the constructor logs a warning and falls back to MinValue. The last test compares Now with
 * the C library's local time.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace {

using engine::DateTime;

TEST(DateTime, CalendarFieldsAndIsoText) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        const char* iso;
        int dayOfWeek;
    };
    // The rows take both ends of the year range, a leap day and a time with a fraction. Days of
    // the week count from Sunday as 0, so 1970-01-01, a Thursday, gives 4. Trailing zeros of the
    // fraction are dropped: 500 ms prints as .5 and 0 ms prints no fraction.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, "0001-01-01T00:00:00", 1},
        {1970, 1, 1, 0, 0, 0, 0, "1970-01-01T00:00:00", 4},
        {2000, 2, 29, 23, 59, 59, 999, "2000-02-29T23:59:59.999", 2},
        {2026, 12, 27, 15, 58, 7, 0, "2026-12-27T15:58:07", 0},
        {2024, 3, 1, 8, 5, 3, 500, "2024-03-01T08:05:03.5", 5},
        {9999, 12, 31, 23, 59, 59, 0, "9999-12-31T23:59:59", 5},
    };
    for (const Case& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(t.ToIso8601(), c.iso);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.iso;
        // An empty optional never equals a value, so a failed parse fails here too.
        EXPECT_EQ(DateTime::TryParseIso8601(c.iso), t) << c.iso;
    }
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().ToIso8601(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // Ticks since 0001-01-01 as .NET counts them, so tick values from elsewhere mean the same.
    EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000);
}

TEST(DateTime, ParsingIsStrict) {
    EXPECT_EQ(DateTime::TryParseIso8601("2026-12-27"), DateTime(2026, 12, 27));
    EXPECT_EQ(DateTime::TryParseIso8601("2026-12-27 15:58:07"), DateTime(2026, 12, 27, 15, 58, 7));
    // Seven fraction digits are the finest step kept: one tick is 100 ns, so .1234567 s leaves
    // 1234567 ticks past the whole second.
    EXPECT_EQ(DateTime::TryParseIso8601("2026-12-27T15:58:07.1234567")->Ticks() % DateTime::kTicksPerSecond, 1234567);
    for (const char* bad : {"", "2026", "2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-12-27T24:00:00",
                            "2026-12-27T10:60:00", "2026-12-27T10:00", "2026-12-27T10:00:00Z",
                            "2026-12-27T10:00:00+02:00", "2026-12-27T10:00:00.", "2026-12-27T10:00:00.12345678",
                            "0000-01-01T00:00:00", "26-12-27", " 2026-12-27", "2026/12/27"}) {
        EXPECT_FALSE(DateTime::TryParseIso8601(bad).has_value()) << bad;
    }
}

TEST(DateTime, ArithmeticAndOrder) {
    DateTime t(2024, 2, 28, 12, 0, 0);
    EXPECT_EQ(t.AddDays(1), DateTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(t.AddDays(2), DateTime(2024, 3, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2023, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2024, 1, 1));
    EXPECT_EQ(t.AddSeconds(-0.5).ToIso8601(), "2024-02-28T11:59:59.5");
    EXPECT_EQ(t.AddMinutes(90), DateTime(2024, 2, 28, 13, 30, 0));
    EXPECT_EQ(t.AddHours(-12).Date(), DateTime(2024, 2, 28));
    EXPECT_DOUBLE_EQ(t.AddDays(1.5).SecondsSince(t), 1.5 * 86400);
    EXPECT_LT(t, t.AddTicks(1));
    EXPECT_GT(t, DateTime::MinValue());
    // The range ends clamp rather than wrap.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
}

TEST(DateTime, InvalidPartsAreLoggedAndGiveMinValue) {
    engine::LogCapture log;
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[DateTime] invalid date"));
    EXPECT_FALSE(DateTime::TryMake(2023, 4, 31).has_value());
}

TEST(DateTime, NowIsTheLocalWallClock) {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTime expected(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec);
    DateTime now = DateTime::Now();
    // The expected time is cut to whole seconds and taken before Now, so the two may differ a
    // little even when both are right.
    EXPECT_LT(std::abs(now.SecondsSince(expected)), 5.0);
}

}  // namespace
