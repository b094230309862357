#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/inventory/Consumable.h"

// The fishing visit at an ice hole. So far only the event that a landed fish raises once it is
// written into the slot's fishing record; no scene has a hole to fish at yet.
class FishingMiniGame : public engine::Behaviour {
public:
    static inline engine::Event<ConsumableTypes> OnFishCaught;
};
