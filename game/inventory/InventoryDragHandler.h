#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Drag and drop between the inventory's places. Money dropped into the inventory is counted as
// money found in play.
class InventoryDragHandler : public engine::Behaviour {
public:
    // Money moved into the inventory by dragging, in coins.
    static inline engine::Event<int> OnGettingMoney;
};
