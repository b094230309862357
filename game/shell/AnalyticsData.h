#pragma once
#include <limits>

// Counters kept for the analytics reports and the shop, shared by all slots.
class AnalyticsData {
public:
    // Real-money purchases; the shop tells payers (above 0) from non-payers by it.
    int IAPCount = 0;
    int BannerCount = 0;
    // Game hours played when the tutorial was completed.
    int HourOfFinishTutorial = 0;
    // The player has rated the game.
    bool RateDone = false;

    template <class A>
    void Serialize(A& a) {
        constexpr int kMax = std::numeric_limits<int>::max();
        a("IAPCount", IAPCount);
        a.CheckRange("IAPCount", IAPCount, 0, kMax, 0);
        a("BannerCount", BannerCount);
        a.CheckRange("BannerCount", BannerCount, 0, kMax, 0);
        a("HourOfFinishTutorial", HourOfFinishTutorial);
        a("RateDone", RateDone);
    }
};
