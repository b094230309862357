#pragma once
#include "engine/core/Event.h"

// What a bought offer grants. Until purchases are built, only the carry-weight grants' announcements
// exist.
class KelvaroIapRewardHandler {
public:
    KelvaroIapRewardHandler() = delete;

    // The permanent-weight special offer was granted: the kg it adds.
    static inline engine::Event<float> OnPermanentWeightBonus;
    // The extra starter offer was granted: the kg it adds.
    static inline engine::Event<float> OnFirstOfferPermanentWeightBonus;
    // The premium offer was granted (slower hunger and thirst among its gifts).
    static inline engine::Event<> OnPremiumBonus;
};
