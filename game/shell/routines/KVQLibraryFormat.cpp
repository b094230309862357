// The number texts of KVQLibrary.
#include <cmath>

#include "engine/text/Format.h"
#include "game/shell/routines/KVQLibrary.h"

std::string KVQLibrary::NumberToExponent(float i) {
    if (!(i > 1000.0f) || std::isinf(i)) return engine::ToString(i, "F0");
    const int e = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(i)))));
    // Rounded in tenths, scaled in one division, so that a mantissa of exactly x.x5 (1050 is
    // 1.05K) rounds up as a decimal would and not by the binary value of 1.05.
    const double tenths = std::round(static_cast<double>(i) * 10.0 / std::pow(10.0, e - e % 3));
    std::string text = engine::ToString(tenths / 10.0, "F1");
    static const char* const kSuffixes[] = {"K", "M", "B", "T", "Q"};
    const int k = (e - 3) / 3;
    if (k >= 0 && k < 5) text += kSuffixes[k];
    return text;
}
