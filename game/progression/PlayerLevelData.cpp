#include "game/progression/PlayerLevelData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCurveExponent = 0.014878717f;
constexpr float kCarriedShare = 0.5f;

// A float truncated toward zero into an int, held at the int's ends (a level far past anything
// played would otherwise leave the range: undefined behaviour).
int TruncToInt(float value) {
    if (!(value < 2147483520.0f)) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

int PlayerLevelData::BaseTargetExp(int level) {
    const float exponent = static_cast<float>(level) * kCurveExponent;
    const float base = std::exp(exponent) * static_cast<float>(FirstTargetExp);
    return TruncToInt(base);
}

int PlayerLevelData::TargetExpForLevel(int level, float speedCoef) {
    return TruncToInt(static_cast<float>(BaseTargetExp(level)) * speedCoef);
}

void PlayerLevelData::OnLevelUp(float speedCoef) {
    // In 64 bits: a held amount near the int limit minus a negative target read from an old file
    // must not overflow.
    const long long excess = static_cast<long long>(CurrentExp) - TargetExp;
    if (Level < std::numeric_limits<int>::max()) ++Level;
    TargetExp = std::max(1, TargetExpForLevel(Level, speedCoef));
    const long long carried = TruncToInt(static_cast<float>(TargetExp) * kCarriedShare);
    CurrentExp = static_cast<int>(std::clamp(excess, 0LL, carried));
}
