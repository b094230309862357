#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/shell/difficulty/Difficulties.h"

// One difficulty's bed bonus: the speed factor of energy recovery in the bed.
struct BedDifficultyData {
    Difficulties Difficulty = Difficulties::Normal;
    float BedBonus = 1.0f;

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("BedBonus", BedBonus);
    }
};

// content/settings/BedSettingsSO.json: a kind of bed's bonus per difficulty.
struct BedSettingsSO {
    // Descriptive only.
    int Level = 0;
    std::vector<BedDifficultyData> BedSleepBonus;

    // The named asset from content/settings, read once; an asset that cannot be read has one row of 1.
    static std::shared_ptr<const BedSettingsSO> Load(const std::string& name);

    // The first row of the difficulty; without one, a log line naming the asset and the difficulty
    // and the first row (1 without rows).
    float GetBedBonus(Difficulties difficulty, const std::string& assetName = "BedSettingsSO") const;

    template <class A>
    void Serialize(A& a) {
        a("Level", Level);
        a("BedSleepBonus", BedSleepBonus);
    }
};
