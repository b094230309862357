#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/shell/difficulty/Difficulties.h"

// One difficulty's shelter wear: condition points lost per game hour, and per hour while the player
// sleeps in that very shelter.
struct ShelterDifficultyData {
    Difficulties Difficulty = Difficulties::Normal;
    float ConditionLossPerHour = 0.0f;
    float ConditionLossPerHourOnSleep = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("Difficulty", Difficulty);
        a("ConditionLossPerHour", ConditionLossPerHour);
        a("ConditionLossPerHourOnSleep", ConditionLossPerHourOnSleep);
    }
};

// content/settings/ShelterSettingsSO.json: a kind of shelter's wear per difficulty.
struct ShelterSettingsSO {
    std::vector<ShelterDifficultyData> ConditionLoss;

    // The named asset from content/settings, read once; an asset that cannot be read has no rows.
    static std::shared_ptr<const ShelterSettingsSO> Load(const std::string& name);

    // The first row of the difficulty; without one no wear, and a log line (once per asset and
    // difficulty, the question comes every hour) naming both.
    float GetConditionLoss(Difficulties difficulty, bool isSleepActive,
                           const std::string& assetName = "ShelterSettingsSO") const;

    template <class A>
    void Serialize(A& a) {
        a("ConditionLoss", ConditionLoss);
    }
};
