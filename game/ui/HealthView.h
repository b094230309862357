#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The HUD's health bar; its rewarded refill gives 50 health points.
class HealthView : public engine::Behaviour {
public:
    static inline engine::Event<> OnRVRefillHealth;
};
