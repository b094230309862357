#pragma once
#include "game/monetisation/SpecialOffersData.h"
#include "game/monetisation/StartOffersData.h"

// Purchase and offer state, shared by all slots.
class InAppData {
public:
    // Carry weight in kg bought through the purchase chests in the world.
    float NativeWeightBonus = 0.0f;
    SpecialOffersData SpecialOffers;
    StartOffersData StarterOffers;

    template <class A>
    void Serialize(A& a) {
        a("NativeWeightBonus", NativeWeightBonus);
        a("SpecialOffers", SpecialOffers);
        a("StarterOffers", StarterOffers);
    }
};
