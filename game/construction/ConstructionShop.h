#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The shop of construction kits, reached from the construction mode.
class ConstructionShop : public engine::Behaviour {
public:
    static inline engine::Event<> OnOpenConstructionShop;
    static inline engine::Event<> OnCloseConstructionShop;
};
