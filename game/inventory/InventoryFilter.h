#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/inventory/Slot.h"

// The group buttons of the inventory screen. Until they exist no group is chosen, so every stack
// is shown.
class InventoryFilter : public engine::Behaviour {
public:
    engine::Event<> OnFilterChange;

    // The grid as shown: the same length, stacks of the chosen group in their places and a fresh
    // empty slot everywhere else.
    std::vector<std::shared_ptr<Slot>> GetFilteredItems(const std::vector<std::shared_ptr<Slot>>& items) const {
        return items;
    }
};
