#pragma once
#include "game/shell/difficulty/Difficulties.h"

class DifficultyLevelSettings;

// A slot's play mode and difficulty, and the multipliers the survival systems read from it. The
// multipliers are not the player's choice: they are recomputed from the difficulty table whenever
// the record is made, read from the file or changed, so a retuned table reaches old saves.
class DifficultyData {
public:
    Difficulties Difficulty = Difficulties::Normal;
    float NeedsCoef = 1.0f;
    float TemperatureCoef = 1.0f;
    float HealthCoef = 1.0f;
    float ConditionLossCoef = 1.0f;
    float DamageCoef = 1.0f;
    float VisionCoef = 1.0f;
    float FoodCoef = 1.0f;
    float SkillSystemCoef = 1.0f;
    float CraftCoef = 1.0f;
    bool IsDifficultyChoosen = false;
    Playmodes Playmode = Playmodes::Story;

    // Story mode, Normal, not chosen.
    DifficultyData();
    // Story mode, that difficulty, not chosen.
    explicit DifficultyData(Difficulties difficulty);
    // The other's difficulty, chosen flag and play mode; the multipliers come from the table.
    DifficultyData(const DifficultyData& other);
    DifficultyData& operator=(const DifficultyData& other) = default;

    bool IsStoryMode() const { return Playmode == Playmodes::Story; }
    bool IsFreeMode() const { return Playmode == Playmodes::Free; }

    void SetPlaymode(Playmodes playmode) { Playmode = playmode; }
    // The player's choice: marks the difficulty as chosen.
    void SetDifficulty(Difficulties difficulty);
    void Copy(const DifficultyData& other);
    // Same choice; the multipliers are not compared.
    bool IsEqual(const DifficultyData& other) const;

    void ApplyDifficultySettings();
    void RefreshDifficultySettings() { ApplyDifficultySettings(); }
    // The table's row for Difficulty, or a neutral row when the save system has no table.
    DifficultyLevelSettings GetLevelSettings() const;

    // Whether the missing-table warning has been logged in this process.
    static bool IsMissingConfigWarningShown() { return _isMissingConfigWarningShown; }

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("NeedsCoef", NeedsCoef);
        a("TemperatureCoef", TemperatureCoef);
        a("HealthCoef", HealthCoef);
        a("ConditionLossCoef", ConditionLossCoef);
        a("DamageCoef", DamageCoef);
        a("VisionCoef", VisionCoef);
        a("FoodCoef", FoodCoef);
        a("SkillSystemCoef", SkillSystemCoef);
        a("CraftCoef", CraftCoef);
        a("IsDifficultyChoosen", IsDifficultyChoosen);
        a("Playmode", Playmode);
    }

private:
    static inline bool _isMissingConfigWarningShown = false;
};
