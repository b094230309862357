#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The carry weight lent for watching an advert. Until the offer is built, only its two
// announcements exist.
class AdditionalWeightBonus : public engine::Behaviour {
public:
    // The advert was rewarded: the whole running bonus in kg.
    static inline engine::Event<float> OnAddAdditionalWeight;
    // The bonus ran out.
    static inline engine::Event<> OnRemoveAdditionalWeight;
};
