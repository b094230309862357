/*
 * Pins the exact text that ToString and Format produce for numbers, enums and dates. The tables
 * pair a value and a format string with the expected text, and the loops print the failing input,
 * so a new case is usually just a new row. Separate tests cover floats, special values, malformed
 * items and independence from the C locale. That last test changes process-wide state and has to
 * put it back before it ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace kvtest::format {
enum class Mood { Calm, Angry };
ENGINE_ENUM_NAMES(Mood, Calm, Angry)
}  // namespace kvtest::format

namespace {

using engine::Format;
using engine::ToString;

struct DoubleCase {
    // The literal has already been rounded to the nearest double, and that stored value decides
    // ties: 0.25 is exact and goes up to 0.3 under F1, while 0.35 is stored slightly lower and
    // gives 0.3 as well.
    double value;
    // An empty format means general. With G and a number, the precision also picks the notation:
    // 1234.5 under G3 has decimal exponent 3, which is not below 3, so it becomes 1.23E+03, while
    // 9.99 under G2 rounds to plain 10. In custom patterns a comma directly before the end of the
    // integer digits divides by 1000, so "0,," turns 1500000 into 1.5 and then 2.
    const char* format;
    const char* expected;
};

// Expected texts are what .NET writes with the invariant conventions (exact decimal value,
// half away from zero).
const DoubleCase kDoubles[] = {
    // F: fixed
    {2.5, "F0", "3"},
    {-2.5, "F0", "-3"},
    {0.5, "F0", "1"},
    {1.5, "F0", "2"},
    {3.49, "F0", "3"},
    {0.49999999999999994, "F0", "0"},
    {1234.5, "F0", "1235"},
    {-0.4, "F0", "0"},  // no "-0"
    {-0.0, "F1", "0.0"},
    {0.05, "F1", "0.1"},  // 0.05000000000000000277
    {0.35, "F1", "0.3"},  // 0.34999999999999997779
    {0.25, "F1", "0.3"},
    {-1.25, "F1", "-1.3"},
    {12.0, "F1", "12.0"},
    {99.95, "F1", "100.0"},  // 99.9500000000000028
    {0.125, "F2", "0.13"},
    {1.005, "F2", "1.00"},  // 1.00499999999999989
    {2.675, "F2", "2.67"},
    {-0.001, "F2", "0.00"},
    {99.0, "F2", "99.00"},
    {1e20, "F2", "100000000000000000000.00"},
    {3.14159, "F", "3.14"},
    {5e-324, "F3", "0.000"},
    // P: percent, no space
    {0.256, "P0", "26%"},
    {0.5, "P0", "50%"},
    {1.0, "P0", "100%"},
    {0.125, "P0", "13%"},
    {0.005, "P0", "1%"},  // 0.005000000000000000104
    {-0.256, "P0", "-26%"},
    {0.1234, "P1", "12.3%"},
    {0.0, "P0", "0%"},
    // D on a fractional value rounds it first
    {7.5, "D2", "08"},
    {-3.0, "D3", "-003"},
    // N: thousands groups
    {1234567.0, "N0", "1,234,567"},
    {1234.5, "N2", "1,234.50"},
    {-1234.5, "N0", "-1,235"},
    {999.5, "N0", "1,000"},
    {12.0, "N0", "12"},
    // Custom patterns
    {7.0, "00", "07"},
    {7.5, "00", "08"},
    {59.6, "00", "60"},
    {123.0, "00", "123"},
    {-3.0, "00", "-03"},
    {0.4, "00", "00"},
    {3.14159, "0.0", "3.1"},
    {3.14159, "0.##", "3.14"},
    {3.1, "0.##", "3.1"},
    {3.0, "0.##", "3"},
    {3.0, "0.0#", "3.0"},
    {0.5, "#.##", ".5"},
    {1234567.0, "#,##0", "1,234,567"},
    {1234567.891, "#,##0.00", "1,234,567.89"},
    {0.25, "0%", "25%"},
    {12345.0, "000-00", "123-45"},
    {1500000.0, "0,,", "2"},
    {42.0, "0 'kg'", "42 kg"},
    {42.0, "\\#0", "#42"},
    // General: shortest round trip
    {0.1, "", "0.1"},
    {1.0 / 3.0, "", "0.3333333333333333"},
    {100.0, "G", "100"},
    {-2.5, "", "-2.5"},
    {1e14, "", "100000000000000"},
    {1e15, "", "1E+15"},
    {1.2345e20, "R", "1.2345E+20"},
    {0.0001, "", "0.0001"},
    {0.00001, "", "1E-05"},
    {1.5e-7, "", "1.5E-07"},
    {-0.0, "", "0"},
    {1234.5, "G3", "1.23E+03"},
    {0.012345, "G3", "0.0123"},
    {9.99, "G2", "10"},
    {123.0, "G5", "123"},
};

TEST(Format, DoublesTable) {
    for (const DoubleCase& c : kDoubles) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << "\"";
    }
}

// Integers must not pass through double: 9007199254740993 is 2^53 + 1 and would come out ending in
// 992. The minimum int64 is covered because its magnitude does not fit in int64, so simply
// negating it would overflow.
TEST(Format, IntegersTable) {
    struct Case {
        std::int64_t value;
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {0, "D2", "00"},
        {123, "D2", "123"},
        {4, "D3", "004"},
        {-42, "", "-42"},
        {42, "G", "42"},
        {99, "F2", "99.00"},
        {3, "F0", "3"},
        {1234567, "N0", "1,234,567"},
        {-1000, "N1", "-1,000.0"},
        {1, "P0", "100%"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {7, "00", "07"},
        {0, "#", ""},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        // An exact integer, not a double approximation of it.
        {9007199254740993, "F1", "9007199254740993.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " \"" << c.format << "\"";
    }
    // Above the int64 range, so a conversion to signed would print -1.
    EXPECT_EQ(ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(ToString(7, "D2"), "07");
    EXPECT_EQ(ToString(static_cast<short>(-7), "D2"), "-07");
}

TEST(Format, FloatsUseTheirOwnShortestText) {
    // Widening to double first would expose the float's error and print 0.10000000149011612.
    EXPECT_EQ(ToString(0.1f), "0.1");
    EXPECT_EQ(ToString(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(ToString(1234567.0f), "1234567");
    // Floats switch to exponent form at 1e7, doubles only at 1e15 as the table above shows.
    EXPECT_EQ(ToString(1e7f), "1E+07");
    // Fixed formats use the float's exact value: 2.675f is 2.6749999523...
    EXPECT_EQ(ToString(2.675f, "F2"), "2.67");
    // 2.25 is exact in binary, so this is a true tie and moves away from zero.
    EXPECT_EQ(ToString(2.25f, "F1"), "2.3");
    EXPECT_EQ(ToString(0.1f, "F1"), "0.1");
}

TEST(Format, SpecialValues) {
    EXPECT_EQ(ToString(std::numeric_limits<double>::quiet_NaN(), "F1"), "NaN");
    EXPECT_EQ(ToString(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(ToString(-std::numeric_limits<float>::infinity(), "F0"), "-Infinity");
    // The largest double is about 1.8e308, which has 309 integer digits; a shorter result would
    // mean a truncated buffer.
    EXPECT_EQ(ToString(std::numeric_limits<double>::max(), "F0").size(), 309u);
}

TEST(Format, CompositeTable) {
    using kvtest::format::Mood;
    struct Case {
        // Holds the finished text, because argument types differ per row; Format therefore runs
        // while the array is being built.
        std::string actual;
        const char* expected;
    };
    // The last argument is milliseconds, so 42 appears as .042 under fff.
    const engine::DateTime when(2026, 12, 27, 15, 58, 7, 42);
    // A positive width pads on the left, a negative one on the right. Width counts characters, not
    // UTF-8 bytes: "Ёж" takes four bytes but still gets one space to reach 3. An enum value
    // without a name, such as 7, is written as its number.
    const Case cases[] = {
        {Format("{0:00}:{1:00}", 5, 7), "05:07"},
        {Format("{0:00}:{1:00}", 65.7, 3.2f), "66:03"},
        {Format("{0:D2}:{1:D2}:{2:D2}.{3:D3}", 1, 2, 3, 4), "01:02:03.004"},
        {Format("{0} #{1}", "Day", 3), "Day #3"},
        {Format("{0} {1}", 1.5, std::string("kg")), "1.5 kg"},
        {Format("{0:F1} / {0:P0}", 0.256), "0.3 / 26%"},
        {Format("{1}{0}{1}", "a", 'b'), "bab"},
        {Format("{{0}} {0} {{{0}}}", 1), "{0} 1 {1}"},
        {Format("{0,5}|{1,-4}|{2,3}", 42, "ab", "Ёж"), "   42|ab  | Ёж"},
        {Format("{0}, {1}", true, false), "True, False"},
        {Format("{0} {1}", Mood::Angry, static_cast<Mood>(7)), "Angry 7"},
        {Format("{0:HH:mm}", when), "15:58"},
        {Format("{0:dd.MM.yyyy HH:mm}", when), "27.12.2026 15:58"},
        {Format("{0:yyyy-MM-dd'T'HH:mm:ss.fff}", when), "2026-12-27T15:58:07.042"},
        {Format("{0:ddd d MMM yy, h:mm tt}", when), "Sun 27 Dec 26, 3:58 PM"},
        {Format("{0}", when), "12/27/2026 15:58:07"},
        {Format("no items"), "no items"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Format, MalformedItemsAreLoggedAndWrittenAsTheyStand) {
    engine::LogCapture log;
    // One bad item does not stop the rest: {2} has no argument and stays, while {0} is still
    // replaced.
    EXPECT_EQ(Format("{2} and {0}", 1), "{2} and 1");
    EXPECT_EQ(Format("{x}", 1), "{x}");
    EXPECT_EQ(Format("open {0", 1), "open {0");
    EXPECT_EQ(Format("lone } brace"), "lone } brace");
    // One entry for each of the four calls above.
    EXPECT_EQ(log.Count("[Format]"), 4);
}

TEST(Format, TheProcessLocaleDoesNotChangeTheDecimalPoint) {
    const char* locales[] = {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE"};
    const char* chosen = nullptr;
    // Copied, since a later setlocale call may overwrite the returned string.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    for (const char* name : locales) {
        // A locale that is not installed returns null and leaves the current one unchanged, so
        // skipping below needs no restore.
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // These checks are EXPECT, not ASSERT, so a failure still reaches the restore at the end.
    EXPECT_EQ(ToString(1234.5, "F1"), "1234.5");
    EXPECT_EQ(ToString(1234.5, "N2"), "1,234.50");
    EXPECT_EQ(ToString(0.1), "0.1");
    EXPECT_EQ(Format("{0:0.0}", 2.25), "2.3");
    std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
