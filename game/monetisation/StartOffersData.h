#pragma once
#include <vector>

#include "engine/storage/Serial.h"

// The bought starter offers and how often each was shown.
class StartOffersData {
public:
    static constexpr int OffersCount = 2;

    // One flag per StartOfferTypes; read as the file holds it, regrown (never shortened) before a
    // flag is set.
    std::vector<bool> BuyingOffers = std::vector<bool>(OffersCount, false);
    // Carry weight in kg added by the extra starter offer.
    float PermanentWeightSize = 0.0f;
    // Times each starter offer has been shown, per StartOfferTypes.
    std::vector<int> ShowCounts = std::vector<int>(OffersCount, 0);

    template <class A>
    void Serialize(A& a) {
        a("BuyingOffers", BuyingOffers);
        a("PermanentWeightSize", PermanentWeightSize);
        a("ShowCounts", ShowCounts);
        if constexpr (A::IsReading) {
            for (size_t i = 0; i < ShowCounts.size(); ++i) {
                const std::string field = "ShowCounts[" + std::to_string(i) + "]";
                int count = ShowCounts[i];
                // A count below 0 was never shown: 0.
                if (!a.Check(field.c_str(), count, [](int v) { return v >= 0; }, 0)) ShowCounts[i] = count;
            }
        }
    }
};
