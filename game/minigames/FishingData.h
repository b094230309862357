#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/inventory/Consumable.h"
#include "game/minigames/FishingFish.h"
#include "game/shell/save/SaveRepair.h"

// The slot's ice fishing over its whole life: missed chases and failed reels, and every fish landed
// in order (repeats kept). The achievements read both the count and the list.
class FishingData {
public:
    int FailedAttempts = 0;
    int CatchedFishCount = 0;
    std::vector<ConsumableTypes> CatchedFishes;

    void AddFailedAttempt() { ++FailedAttempts; }
    void AddCatchedFish(ConsumableTypes fishType) {
        ++CatchedFishCount;
        CatchedFishes.push_back(fishType);
    }
    int GetCatchedFishCount(ConsumableTypes fishType) const {
        int n = 0;
        for (ConsumableTypes t : CatchedFishes)
            if (t == fishType) ++n;
        return n;
    }
    bool HasAnyCatchedFish() const { return CatchedFishCount > 0; }

    template <class A>
    void Serialize(A& a) {
        constexpr int kMax = 2147483647;
        a("FailedAttempts", FailedAttempts);
        a.CheckRange("FailedAttempts", FailedAttempts, 0, kMax, 0);
        a("CatchedFishCount", CatchedFishCount);
        a.CheckRange("CatchedFishCount", CatchedFishCount, 0, kMax, 0);
        a("CatchedFishes", CatchedFishes);
        if constexpr (A::IsReading) {
            // Another consumable in the list would count as a catch of something never caught.
            std::vector<ConsumableTypes> fish;
            for (ConsumableTypes t : CatchedFishes) {
                if (IsFishType(t))
                    fish.push_back(t);
                else
                    ReportSaveRepair("FishingData", std::string("CatchedFishes holds ") +
                                                        std::string(engine::EnumName(t)) + ", no fish: left out");
            }
            CatchedFishes = std::move(fish);
            // Kept as read: the count and the list are each what an achievement reads.
            if (CatchedFishCount < static_cast<int>(CatchedFishes.size()))
                engine::Log::Warning("[FishingData] " + SaveRepairScope::Path() + ": CatchedFishCount " +
                                     std::to_string(CatchedFishCount) + " is below the " +
                                     std::to_string(CatchedFishes.size()) + " fish listed; both are kept");
        }
    }
};
