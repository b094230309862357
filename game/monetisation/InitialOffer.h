#pragma once
#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"

// The initial offers, also the index into their saved flags.
enum class InitialOfferType {
    Premium = 0,
};
ENGINE_ENUM_NAMES(InitialOfferType, Premium)

// The first-launch premium offer. No offer is built yet, so none is on screen and none is pending:
// whoever waits for the offer step to be over may go on at once.
class InitialOffer {
public:
    static inline bool HasActiveInstance = false;
    static inline bool IsInitialAcquisitionCompleted = true;
    // The offer step is over (raised once, by the offer when it exists).
    static inline engine::Event<> OnInitialAcquisitionCompleted;
};
