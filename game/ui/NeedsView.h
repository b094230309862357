#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The HUD's needs panel; its rewarded refill gives every need half of its range.
class NeedsView : public engine::Behaviour {
public:
    static inline engine::Event<> OnRefill;
};
