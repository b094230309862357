#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The special offers. Money in a bought offer goes to the global wallet.
class SpecialOffers : public engine::Behaviour {
public:
    static inline engine::Event<int> OnAddInAppMoney;
};
