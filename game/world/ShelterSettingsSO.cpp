/*
 * Loads a wear table by name and looks up one hour's loss in it; an unreadable asset and a missing
 * difficulty both end as a warning and zero wear.
 */
#include "game/world/ShelterSettingsSO.h"

#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "game/world/NamedSettings.h"

std::shared_ptr<const ShelterSettingsSO> ShelterSettingsSO::Load(const std::string& name) {
    return LoadNamedSettings<ShelterSettingsSO>(name, [&name](ShelterSettingsSO&, bool read) {
        if (!read) engine::Log::Warning("[ShelterSettingsSO] no " + name + " in the content, its shelters do not wear");
    });
}

float ShelterSettingsSO::GetConditionLoss(Difficulties difficulty, bool isSleepActive,
                                          const std::string& assetName) const {
    for (const ShelterDifficultyData& row : ConditionLoss)
        if (row.Difficulty == difficulty) return isSleepActive ? row.ConditionLossPerHourOnSleep : row.ConditionLossPerHour;
    // Shared by all assets until the program ends, hence the asset name in the key. The insert
    // reports true just for a new pair, which lets the warning through once.
    static std::set<std::pair<std::string, Difficulties>> told;
    if (told.insert({assetName, difficulty}).second)
        engine::Log::Warning("[ShelterSettingsSO] " + assetName + " has no row for " +
                             std::string(engine::EnumName(difficulty)) + ", its shelters do not wear");
    return 0.0f;
}
