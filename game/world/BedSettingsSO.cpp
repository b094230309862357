/*
 * Loads bed settings by name and looks up a difficulty's bonus, falling back to the first row or
 * to 1 so the lookup still yields a number.
 */
#include "game/world/BedSettingsSO.h"

#include "engine/core/Log.h"
#include "game/world/NamedSettings.h"

std::shared_ptr<const BedSettingsSO> BedSettingsSO::Load(const std::string& name) {
    return LoadNamedSettings<BedSettingsSO>(name, [&name](BedSettingsSO& settings, bool read) {
        if (read) return;
        engine::Log::Warning("[BedSettingsSO] no " + name + " in the content, its beds sleep at the plain rate");
        // The single default row, Normal at 1, serves the other difficulties too through
        // GetBedBonus's first-row fallback.
        settings.BedSleepBonus = {BedDifficultyData{}};
    });
}

float BedSettingsSO::GetBedBonus(Difficulties difficulty, const std::string& assetName) const {
    for (const BedDifficultyData& row : BedSleepBonus)
        if (row.Difficulty == difficulty) return row.BedBonus;
    engine::Log::Warning("[BedSettingsSO] " + assetName + " has no row for " + std::string(engine::EnumName(difficulty)) +
                         ", using its first row");
    return BedSleepBonus.empty() ? 1.0f : BedSleepBonus.front().BedBonus;
}
