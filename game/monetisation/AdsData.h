#pragma once
#include <limits>

// Advertising state shared by all slots.
class AdsData {
public:
    // Rewarded adverts watched for money in the shop; each raises the next reward.
    int RVMoneyCounter = 0;

    template <class A>
    void Serialize(A& a) {
        a("RVMoneyCounter", RVMoneyCounter);
        a.CheckRange("RVMoneyCounter", RVMoneyCounter, 0, std::numeric_limits<int>::max(), 0);
    }
};
