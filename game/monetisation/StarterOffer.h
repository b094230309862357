#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"

// The starter offers, also the index into their saved flags.
enum class StartOfferTypes {
    First = 0,
    Extra = 1,
};
ENGINE_ENUM_NAMES(StartOfferTypes, First, Extra)

// The starter offer. Money in it goes to the global wallet.
class StarterOffer : public engine::Behaviour {
public:
    static inline engine::Event<int> OnAddInAppMoney;
    // Its window opened, and closed again.
    static inline engine::Event<StartOfferTypes> OnStartShowOffer;
    static inline engine::Event<> OnFinishShowOffer;
};
