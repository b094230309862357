#pragma once
#include <vector>

// The bought special offers and the lasting effects they give.
class SpecialOffersData {
public:
    static constexpr int OffersCount = 6;

    // Multiplies the hunger and thirst change per minute; 1 without the offer.
    float HungerSpeedKoef = 1.0f;
    // Multiplies the wear of worn clothes; 1 without the offer.
    float ClothesConditionKoef = 1.0f;
    // One flag per SpecialOfferType. A file may hold fewer (written before an offer existed) or more
    // (by a newer build): it is read as it stands and regrown, never shortened, before a flag is set.
    std::vector<bool> BuyingOffers = std::vector<bool>(OffersCount, false);
    // Carry weight in kg added by the permanent-weight offer.
    float PermanentWeightSize = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("HungerSpeedKoef", HungerSpeedKoef);
        a("ClothesConditionKoef", ClothesConditionKoef);
        a("BuyingOffers", BuyingOffers);
        a("PermanentWeightSize", PermanentWeightSize);
    }
};
