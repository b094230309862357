/*
 * Supplies fire tuning per difficulty: the asset is loaded once, its short fuel lists are filled
 * up, and lookups then pick a row by difficulty. SlotDifficulty gives callers the key for those
 * lookups. Missing data ends in zeros rather than in an error.
 */
#include "game/world/BonfireSettingsSO.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"

Difficulties SlotDifficulty() {
    const SaveSystem* saves = SaveSystem::Instance();
    const DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return difficulty ? difficulty->Difficulty : Difficulties::Normal;
}

std::shared_ptr<const BonfireSettingsSO> BonfireSettingsSO::Load() {
    // The static initialiser runs on the first call and every caller shares its result. Validation
    // happens before the asset is handed out as const.
    static const std::shared_ptr<const BonfireSettingsSO> asset = [] {
        auto settings = std::make_shared<BonfireSettingsSO>();
        if (!engine::LoadSettings(*settings, "BonfireSettingsSO"))
            engine::Log::Warning("[BonfireSettingsSO] no campfire settings in the content, fires stay out");
        settings->Validate("BonfireSettingsSO");
        return std::shared_ptr<const BonfireSettingsSO>(std::move(settings));
    }();
    return asset;
}

void BonfireSettingsSO::Validate(const char* assetName) {
    for (BonfireDifficultyData& row : Settings) {
        if (static_cast<int>(row.FuelValues.size()) >= BonfireDifficultyData::FuelTypeCount) continue;
        engine::Log::Warning("[BonfireSettingsSO] " + std::string(assetName) + " row " +
                             std::string(engine::EnumName(row.Difficulty)) + " has " +
                             std::to_string(row.FuelValues.size()) + " fuel values, the missing ones count as 0");
        // Two values become three with a trailing 0; longer lists are left alone.
        row.FuelValues.resize(BonfireDifficultyData::FuelTypeCount, 0);
    }
}

const BonfireDifficultyData& BonfireSettingsSO::Row(Difficulties difficulty) const {
    // Static because the function returns a reference, which must outlive the call.
    static const BonfireDifficultyData none;
    for (const BonfireDifficultyData& row : Settings)
        if (row.Difficulty == difficulty) return row;
    return Settings.empty() ? none : Settings.front();
}

int BonfireSettingsSO::GetFuelValues(Difficulties difficulty, BonfireFuelTypes fuelNumber) const {
    const std::vector<int>& values = Row(difficulty).FuelValues;
    // A negative enum value turns into a huge index here and so also yields 0.
    const auto index = static_cast<std::size_t>(fuelNumber);
    return index < values.size() ? values[index] : 0;
}
