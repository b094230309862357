#pragma once
#include <algorithm>
#include <vector>

#include "game/inventory/Consumable.h"

// The slot's ice fishing: what the hole has given over the slot's life. The field order is the
// order in the file.
class FishingData {
public:
    // Missed chases plus failed reels.
    int FailedAttempts = 0;
    int CatchedFishCount = 0;
    // The kind of every fish landed, in order, repeats kept.
    std::vector<ConsumableTypes> CatchedFishes;

    void AddFailedAttempt() { ++FailedAttempts; }
    void AddCatchedFish(ConsumableTypes fishType) {
        ++CatchedFishCount;
        CatchedFishes.push_back(fishType);
    }
    int GetCatchedFishCount(ConsumableTypes fishType) const {
        return static_cast<int>(std::count(CatchedFishes.begin(), CatchedFishes.end(), fishType));
    }
    bool HasAnyCatchedFish() const { return CatchedFishCount > 0; }

    template <class A>
    void Serialize(A& a) {
        a("FailedAttempts", FailedAttempts);
        a("CatchedFishCount", CatchedFishCount);
        a("CatchedFishes", CatchedFishes);
    }
};
