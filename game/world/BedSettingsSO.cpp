#include "game/world/BedSettingsSO.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

std::shared_ptr<const BedSettingsSO> BedSettingsSO::Load(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const BedSettingsSO>> loaded;
    if (auto found = loaded.find(name); found != loaded.end()) return found->second;
    auto settings = std::make_shared<BedSettingsSO>();
    if (!engine::LoadSettings(*settings, name)) {
        engine::Log::Warning("[BedSettingsSO] no " + name + " in the content, its beds sleep at the plain rate");
        settings->BedSleepBonus = {BedDifficultyData{}};
    }
    return loaded[name] = settings;
}

float BedSettingsSO::GetBedBonus(Difficulties difficulty, const std::string& assetName) const {
    for (const BedDifficultyData& row : BedSleepBonus)
        if (row.Difficulty == difficulty) return row.BedBonus;
    engine::Log::Warning("[BedSettingsSO] " + assetName + " has no row for " + std::string(engine::EnumName(difficulty)) +
                         ", using its first row");
    return BedSleepBonus.empty() ? 1.0f : BedSleepBonus.front().BedBonus;
}
