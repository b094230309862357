#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"

class Container;

// The kinds of special offer, also the index into their saved flags.
enum class SpecialOfferType {
    RemoveAds = 0,
    Weight = 1,
    Clothes = 2,
    Hunter = 3,
    Food = 4,
    Premium = 5,
};
ENGINE_ENUM_NAMES(SpecialOfferType, RemoveAds, Weight, Clothes, Hunter, Food, Premium)

// The special offers. Money in a bought offer goes to the global wallet.
class SpecialOffers : public engine::Behaviour {
public:
    static inline engine::Event<int> OnAddInAppMoney;
    static inline engine::Event<SpecialOfferType> OnStartShowOffer;
    // The offer that opened with OnStartShowOffer closed.
    static inline engine::Event<> OnFinishShowOffer;
    // A bought offer's goods wait in a container the inventory screen opens on.
    static inline engine::Event<Container*> OnOpenContainerEvent;
};
