#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/shell/difficulty/Difficulties.h"
#include "game/shell/save/SharedRecordSerial.h"

// One row of the difficulty table: the multipliers the survival systems apply to their own
// numbers at this difficulty. A new row is neutral (Normal, every multiplier 1).
class DifficultyLevelSettings {
public:
    Difficulties Difficulty = Difficulties::Normal;
    float NeedsCoefficient = 1.0f;
    float TemperatureCoefficient = 1.0f;
    float HealthCoefficient = 1.0f;
    float ConditionLossCoefficient = 1.0f;
    float DamageCoefficient = 1.0f;
    float VisionCoefficient = 1.0f;
    float FoodCoefficient = 1.0f;
    float SkillSystemCoefficient = 1.0f;
    float CraftCoefficient = 1.0f;

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("NeedsCoefficient", NeedsCoefficient);
        a("TemperatureCoefficient", TemperatureCoefficient);
        a("HealthCoefficient", HealthCoefficient);
        a("ConditionLossCoefficient", ConditionLossCoefficient);
        a("DamageCoefficient", DamageCoefficient);
        a("VisionCoefficient", VisionCoefficient);
        a("FoodCoefficient", FoodCoefficient);
        a("SkillSystemCoefficient", SkillSystemCoefficient);
        a("CraftCoefficient", CraftCoefficient);
    }
};

// The difficulty table, content/settings/DifficultySettingsSO.json. Rows may be missing or null
// (a half-edited file); a difficulty without a row plays with neutral multipliers.
class DifficultySettingsSO {
public:
    std::vector<std::shared_ptr<DifficultyLevelSettings>> Levels;

    // The first row for the difficulty, or a neutral one (not added to the table).
    DifficultyLevelSettings GetSettings(Difficulties difficulty) const;
    static DifficultyLevelSettings CreateDefaultSettings(Difficulties difficulty);

    // Reads the table from content; a missing or unreadable file is logged and gives an empty
    // table (so every difficulty is neutral).
    static std::shared_ptr<DifficultySettingsSO> Load(std::string_view name = "DifficultySettingsSO");

    template <class A>
    void Serialize(A& a) {
        a("Levels", Levels);
    }
};
