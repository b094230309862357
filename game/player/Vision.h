#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// What the player looks at. Money picked up by looking at it counts as money found in play.
class Vision : public engine::Behaviour {
public:
    static inline engine::Event<int> OnGettingMoney;
};
