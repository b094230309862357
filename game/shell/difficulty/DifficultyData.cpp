/*
 * Keeps the multipliers in step with the chosen difficulty. The constructors, SetDifficulty and
 * Copy store the choice first, then call ApplyDifficultySettings, which copies in the row found by
 * GetLevelSettings. That row comes from the save system's table or, failing that, from neutral
 * defaults.
 */
#include "game/shell/difficulty/DifficultyData.h"

#include "engine/core/Log.h"
#include "game/shell/difficulty/DifficultySettingsSO.h"
#include "game/shell/save/SaveSystem.h"

DifficultyData::DifficultyData() { ApplyDifficultySettings(); }

DifficultyData::DifficultyData(Difficulties difficulty) : Difficulty(difficulty) { ApplyDifficultySettings(); }

DifficultyData::DifficultyData(const DifficultyData& other)
    : Difficulty(other.Difficulty), IsDifficultyChoosen(other.IsDifficultyChoosen), Playmode(other.Playmode) {
    ApplyDifficultySettings();
}

void DifficultyData::SetDifficulty(Difficulties difficulty) {
    Difficulty = difficulty;
    IsDifficultyChoosen = true;
    ApplyDifficultySettings();
}

// Unlike the defaulted assignment, which takes over the other record's multipliers as they stand,
// this looks them up again.
void DifficultyData::Copy(const DifficultyData& other) {
    Difficulty = other.Difficulty;
    IsDifficultyChoosen = other.IsDifficultyChoosen;
    Playmode = other.Playmode;
    ApplyDifficultySettings();
}

bool DifficultyData::IsEqual(const DifficultyData& other) const {
    return Difficulty == other.Difficulty && IsDifficultyChoosen == other.IsDifficultyChoosen &&
           Playmode == other.Playmode;
}

DifficultyLevelSettings DifficultyData::GetLevelSettings() const {
    if (SaveSystem* saveSystem = SaveSystem::Instance()) {
        // A table that lacks a row for this difficulty also yields neutral values, but without the
        // warning below.
        if (const DifficultySettingsSO* settings = saveSystem->DifficultySettings())
            return settings->GetSettings(Difficulty);
        // The flag is static, so one warning serves all records in the process. Without a save
        // system nothing is logged and the flag stays clear.
        if (!_isMissingConfigWarningShown) {
            _isMissingConfigWarningShown = true;
            engine::Log::Warning(
                "[DifficultyData] DifficultySettingsSO is not assigned on SaveSystem. Default coefficients will be "
                "used.");
        }
    }
    return DifficultySettingsSO::CreateDefaultSettings(Difficulty);
}

void DifficultyData::ApplyDifficultySettings() {
    const DifficultyLevelSettings row = GetLevelSettings();
    NeedsCoef = row.NeedsCoefficient;
    TemperatureCoef = row.TemperatureCoefficient;
    HealthCoef = row.HealthCoefficient;
    ConditionLossCoef = row.ConditionLossCoefficient;
    DamageCoef = row.DamageCoefficient;
    VisionCoef = row.VisionCoefficient;
    FoodCoef = row.FoodCoefficient;
    SkillSystemCoef = row.SkillSystemCoefficient;
    CraftCoef = row.CraftCoefficient;
}
