#pragma once
#include <vector>

// The bought starter offers.
class StartOffersData {
public:
    // One flag per StartOfferTypes; readers check the length, since files may predate an offer.
    std::vector<bool> BuyingOffers;
    // Carry weight in kg added by the extra starter offer.
    float PermanentWeightSize = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("BuyingOffers", BuyingOffers);
        a("PermanentWeightSize", PermanentWeightSize);
    }
};
