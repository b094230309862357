#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The player's inventory. Money that arrives in it (taken from a container) counts as money found
// in play.
class InventoryManager : public engine::Behaviour {
public:
    static inline engine::Event<int> OnGettingMoney;
};
