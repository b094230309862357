// The number texts of KVQLibrary.
#include <cmath>
#include <cstdio>

#include "game/shell/KVQLibrary.h"
#include "game/shell/KVQLibrarySteps.h"

namespace kvq {
namespace {

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

// Takes a value already scaled to whole units of the last decimal place: 1205 units with 2
// decimals is whole 12 and fraction 5, and zero padding makes it "12.05".
std::string WriteUnits(double units, int decimals) {
    if (units == 0.0) units = 0.0;  // no "-0"
    const bool negative = units < 0;
    const double magnitude = std::fabs(units);
    const double scale = std::pow(10.0, decimals);
    const double whole = std::floor(magnitude / scale);
    // The largest double has 309 digits before the point, so sign, digits and a short fraction
    // fit.
    char buffer[400];
    if (decimals <= 0) {
        std::snprintf(buffer, sizeof buffer, "%s%.0f", negative ? "-" : "", whole);
    } else {
        const double fraction = magnitude - whole * scale;
        std::snprintf(buffer, sizeof buffer, "%s%.0f.%0*.0f", negative ? "-" : "", whole, decimals, fraction);
    }
    return buffer;
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Scaling a float by a power of ten up to 10^8 is exact in a double, so halves are real halves.
    return WriteUnits(std::round(value * std::pow(10.0, decimals)), decimals);
}

std::string FormatMinutesSeconds(float seconds) {
    // Rounding to milliseconds first keeps float error from losing a second: 59.9996 becomes 60000
    // ms and shows "01:00", while 59.9 still shows "00:59". Hours are dropped, so 3661 shows
    // "01:01".
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    const long long totalSeconds = static_cast<long long>(ms / 1000.0);
    const long long secondsPart = totalSeconds % 60;
    const long long minutesPart = (totalSeconds / 60) % 60;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutesPart, secondsPart);
    return buffer;
}

}  // namespace kvq

std::string KVQLibrary::NumberToExponent(float i) {
    if (!std::isfinite(i)) return i < 0 ? "-Infinity" : (std::isnan(i) ? "NaN" : "Infinity");
    // Negative numbers also leave here, so the logarithm below sees only values above 1000.
    if (i <= 1000.0f) return kvq::FormatFixed(i, 0);
    // For 12345, e is 4 and the divisor 10^3; 123.45 tenths round to 123, giving "12.3" and, with
    // k = 0, "12.3K".
    const int e = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(i)))));
    // Tenths of the mantissa, scaled in one division so that halves stay halves.
    const double tenths = static_cast<double>(i) * 10.0 / std::pow(10.0, e - e % 3);
    std::string text = kvq::WriteUnits(std::round(tenths), 1);
    static const char* const kSuffixes[] = {"K", "M", "B", "T", "Q"};
    const int k = (e - 3) / 3;
    // A float reaches about 3.4e38, so k can run past the table; the bound keeps the index inside
    // it.
    if (k >= 0 && k < 5) text += kSuffixes[k];
    return text;
}
