#pragma once
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/EnumTraits.h"
#include "game/monetisation/AdPlacementTypes.h"

// Counters kept for the analytics reports and the shop, shared by all slots. Nothing here saves:
// the counters reach the file with the next save of the game.
class AnalyticsData {
public:
    // Seconds of play time, counted in steps of 5 while the analytics service runs.
    int Playtime = 0;
    int Death = 0;
    int Level = 0;
    // The last day number the clock announced.
    int Day = 0;
    // Numbers of the last completed quest and task.
    int Quest = 0;
    int Task = 0;
    int Craft = 0;
    int ContructionBuilded = 0;
    int InterstitialCount = 0;
    int RewardedCount = 0;
    // Rewarded adverts shown per placement.
    std::map<RewardedPlacementTypes, int> RV;
    // Real-money purchases; the shop tells payers (above 0) from non-payers by it.
    int IAPCount = 0;
    // Purchases per product, keyed by the product's name (the name is also how the file stores it).
    std::map<std::string, int> IAP;
    int BannerCount = 0;
    // Game hours played when the tutorial was completed.
    int HourOfFinishTutorial = 0;
    // The last hour number the hours-played report sent.
    int LastAnalyticHour = 0;
    // The player has rated the game.
    bool RateDone = false;
    // Part of the stored record, which older files carry; the game itself leaves them alone.
    int SessionCount = 0;
    int MoneyEarned = 0;
    int MoneySpend = 0;
    int BowShots = 0;
    int PistolShots = 0;
    int ShotgunShots = 0;
    int RifleShots = 0;
    int WoodChops = 0;
    int StoneChops = 0;
    int SkillPointsUsed = 0;
    bool IsInitialEventSend = false;

    // After a successful purchase of that product.
    void AddIAP(std::string_view product) {
        ++IAP[std::string(product)];
        ++IAPCount;
    }
    template <class E>
        requires std::is_enum_v<E>
    void AddIAP(E product) {
        AddIAP(engine::EnumName(product));
    }
    int GetIAP(std::string_view product) const {
        auto it = IAP.find(std::string(product));
        return it == IAP.end() ? 0 : it->second;
    }
    template <class E>
        requires std::is_enum_v<E>
    int GetIAP(E product) const {
        return GetIAP(engine::EnumName(product));
    }

    void AddRewarded(RewardedPlacementTypes placement) {
        ++RewardedCount;
        ++RV[placement];
    }
    int GetRewarded(RewardedPlacementTypes placement) const {
        auto it = RV.find(placement);
        return it == RV.end() ? 0 : it->second;
    }

    template <class A>
    void Serialize(A& a) {
        constexpr int kMax = std::numeric_limits<int>::max();
        auto count = [&](const char* name, int& value) {
            a(name, value);
            a.CheckRange(name, value, 0, kMax, 0);
        };
        count("Playtime", Playtime);
        count("Death", Death);
        count("Level", Level);
        a("Day", Day);
        a("Quest", Quest);
        a("Task", Task);
        count("Craft", Craft);
        count("ContructionBuilded", ContructionBuilded);
        count("InterstitialCount", InterstitialCount);
        count("RewardedCount", RewardedCount);
        a("RV", RV);
        count("IAPCount", IAPCount);
        a("IAP", IAP);
        count("BannerCount", BannerCount);
        a("HourOfFinishTutorial", HourOfFinishTutorial);
        a("LastAnalyticHour", LastAnalyticHour);
        a("RateDone", RateDone);
        a("SessionCount", SessionCount);
        a("MoneyEarned", MoneyEarned);
        a("MoneySpend", MoneySpend);
        a("BowShots", BowShots);
        a("PistolShots", PistolShots);
        a("ShotgunShots", ShotgunShots);
        a("RifleShots", RifleShots);
        a("WoodChops", WoodChops);
        a("StoneChops", StoneChops);
        a("SkillPointsUsed", SkillPointsUsed);
        a("IsInitialEventSend", IsInitialEventSend);
    }
};
