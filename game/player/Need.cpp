/*
 * Derives a need's per-minute rates from the hours in its asset and answers factor lookups by day,
 * activity, load and temperature. OnLoaded has to run once the asset is read: the two speeds are
 * not serialized and would otherwise keep their defaults.
 */
#include "game/player/Need.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

float Need::GetCoefficient(int day) const {
    if (DaysDifficulty.empty()) return 1.0f;
    for (const DayNeedCoefficient& row : DaysDifficulty)
        if (row.Day == day) return row.Coefficient;
    return DaysDifficulty.back().Coefficient;
}

void Need::OnLoaded() {
    // The floor of one hour keeps zero out of the division; 8 hours give -1 / 480, about -0.0021
    // of the need per minute.
    NeedLossSpeedPerMinute = -1.0f / (static_cast<float>(std::max(1, HoursToEmptyNeed)) * 60.0f);
    HealthLossSpeedPerMinute = 100.0f / (engine::Mathf::Clamp(HoursToEmptyHealth, 1.0f, 2147483648.0f) * 60.0f);
    if (DaysDifficulty.empty())
        engine::Log::Warning("[Need] " + std::string(engine::EnumName(Type)) + " has no day rows; its rate factor is 1");
}

float ActivityCoefficientsSO::GetCoefficient(ActivityTypes type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < Coefficients.size() ? Coefficients[index].Coefficient : 1.0f;
}

void ActivityCoefficientsSO::OnLoaded() {
    if (Coefficients.size() < engine::EnumCount<ActivityTypes>())
        engine::Log::Warning("[ActivityCoefficientsSO] " + std::to_string(Coefficients.size()) +
                             " rows for 7 activities; a missing activity has the factor 1");
}

float EnergyLossByActivitiesSO::GetChangeSpeed(ActivityTypes activity) const {
    for (const EnergyLossData& row : Activities) {
        if (row.Activity != activity) continue;
        // A row of no minutes would be an infinite rate: it changes nothing instead.
        if (row.Minutes <= 0) return 0.0f;
        // With 480 minutes a waking activity yields -1 / 480 per minute and sleep +1 / 480.
        return GetSignForActivity(activity) / static_cast<float>(row.Minutes);
    }
    return 0.0f;
}

float EnergyLossByActivitiesSO::GetWeightActivityModifier(float load) const {
    const float ratio = std::isnan(load) ? MaxWeightRatio : engine::Mathf::Clamp(load, 0.0f, MaxWeightRatio);
    // A curve dipping below zero would turn the cost into a gain, hence the floor.
    return std::max(0.0f, WeightToEnergyCostCurve.Evaluate(ratio));
}

float TemperatureNeedSO::GetChange(float temperature) const {
    return TemperatureDeltaToNeedChangeCurve.Evaluate(engine::Mathf::Clamp(temperature, MinEffectiveDelta, MaxEffectiveDelta)) /
           1000.0f;
}
