#pragma once
#include "engine/core/Event.h"

// The first-launch subscription offer. No offer is built yet, so none is on screen and none is
// pending.
class SubscriptionOffer {
public:
    static inline bool HasActiveInstance = false;
    static inline bool IsInitialAcquisitionCompleted = true;
    static inline engine::Event<> OnInitialAcquisitionCompleted;
};
