#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The starter offer. Money in it goes to the global wallet.
class StarterOffer : public engine::Behaviour {
public:
    static inline engine::Event<int> OnAddInAppMoney;
};
