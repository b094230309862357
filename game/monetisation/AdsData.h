#pragma once
#include <cmath>
#include <limits>

// Advertising state shared by all slots (`SaveData.Ads`). The field names are the file's.
class AdsData {
public:
    // False once the removal of ads was granted: no interstitial and no banner from then on.
    bool IsAdsEnabled = true;
    // Part of the stored record; nothing reads or writes it.
    bool IsDoneSomePurchase = false;
    // A rewarded carry-weight bonus is running, its game hours left and its size.
    bool IsExtraWeightBonusEnabled = false;
    int ExtraWeightBonusTimeLeft = 0;
    int ExtraWeightBonusSize = 0;
    // Part of the stored record; nothing reads it.
    float AdsTimerCoefficient = 1.0f;
    // Rewarded adverts watched for money in the shop; each raises the next reward.
    int RVMoneyCounter = 0;

    template <class A>
    void Serialize(A& a) {
        constexpr int kMax = std::numeric_limits<int>::max();
        if constexpr (A::IsReading) {
            // A record without the switch would otherwise keep the default silently; the missing
            // field is named, so a file that lost it is not taken for one that was bought free.
            if (!a.HoldsField("IsAdsEnabled")) a.Warn(a.PathTo("IsAdsEnabled") + ": missing, using true");
        }
        a("IsAdsEnabled", IsAdsEnabled);
        a("IsDoneSomePurchase", IsDoneSomePurchase);
        a("IsExtraWeightBonusEnabled", IsExtraWeightBonusEnabled);
        a("ExtraWeightBonusTimeLeft", ExtraWeightBonusTimeLeft);
        a.CheckRange("ExtraWeightBonusTimeLeft", ExtraWeightBonusTimeLeft, 0, kMax, 0);
        a("ExtraWeightBonusSize", ExtraWeightBonusSize);
        a.CheckRange("ExtraWeightBonusSize", ExtraWeightBonusSize, 0, kMax, 0);
        a("AdsTimerCoefficient", AdsTimerCoefficient);
        a.Check("AdsTimerCoefficient", AdsTimerCoefficient, [](float v) { return !std::isnan(v); }, 1.0f);
        a("RVMoneyCounter", RVMoneyCounter);
        a.CheckRange("RVMoneyCounter", RVMoneyCounter, 0, kMax, 0);
    }
};
