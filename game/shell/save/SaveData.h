#pragma once
#include <cstdint>
#include <limits>
#include <memory>

#include "game/shell/save/SaveSlotTypes.h"

class SettingsData;
class SaveSlotsData;
class SaveSlotData;
class PlayerMoneySaveData;
class AnalyticsData;
class InAppData;
class AdsData;
class SkipAdsSaveData;
class DailyRewardData;
class AchievementsSaveData;

// The root of the save tree: what all slots share, the five slots and which one is played.
// Records are shared_ptr because a file may leave any of them out or null; EnsureInitialized puts
// them back. The field order is the order in the file.
class SaveData {
public:
    static constexpr int CurrentVersion = 5;

    // 0 in a fresh tree; the save system stamps CurrentVersion on every write and load.
    int SaveVersion = 0;
    std::shared_ptr<SettingsData> Settings;
    std::shared_ptr<SaveSlotsData> SaveSlots;
    std::shared_ptr<PlayerMoneySaveData> Money;
    std::shared_ptr<AnalyticsData> Analytics;
    std::shared_ptr<InAppData> IAP;
    std::shared_ptr<AdsData> Ads;
    std::shared_ptr<SkipAdsSaveData> SkipAds;
    std::shared_ptr<DailyRewardData> DailyRewards;
    std::shared_ptr<AchievementsSaveData> Achievements;
    std::int64_t BestSurvivalLeaderboardScore = 0;
    bool IsLeaderboardScorePending = false;
    SaveSlotTypes ActiveSlotType = SaveSlotTypes::Slot1;

    SaveData();

    // Every global record new (five fresh slots); the plain values keep what they hold.
    void CreateClasses();
    // Puts back every missing record, completes the slots and the records that complete
    // themselves, and makes a slot type that is no slot Slot1.
    void EnsureInitialized();
    // Completes the slots first, so every access leaves all five complete. nullptr (logged) for a
    // value that is no slot.
    std::shared_ptr<SaveSlotData> GetSlot(SaveSlotTypes type);
    std::shared_ptr<SaveSlotData> ActiveSlot() { return GetSlot(ActiveSlotType); }

    template <class A>
    void Serialize(A& a) {
        a("SaveVersion", SaveVersion);
        // Migrations pick their steps by version; a negative one would run steps for no file.
        a.CheckRange("SaveVersion", SaveVersion, 0, std::numeric_limits<int>::max(), 0);
        a("Settings", Settings);
        a("SaveSlots", SaveSlots);
        a("Money", Money);
        a("Analytics", Analytics);
        a("IAP", IAP);
        a("Ads", Ads);
        a("SkipAds", SkipAds);
        a("DailyRewards", DailyRewards);
        a("Achievements", Achievements);
        a("BestSurvivalLeaderboardScore", BestSurvivalLeaderboardScore);
        // A score below 0 was never reached; it would block nothing but must never be reported.
        a.CheckRange("BestSurvivalLeaderboardScore", BestSurvivalLeaderboardScore, 0,
                     std::numeric_limits<std::int64_t>::max(), 0);
        a("IsLeaderboardScorePending", IsLeaderboardScorePending);
        a("ActiveSlotType", ActiveSlotType);
    }
};
