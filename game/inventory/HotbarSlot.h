#pragma once
#include "game/inventory/Slot.h"

// A hotbar cell: a linked copy of an inventory stack.
class HotbarSlot : public Slot {
public:
    HotbarSlot() = default;
    HotbarSlot(const ::Item* item, int quantity, float condition) : Slot(item, quantity, condition) {}

    SlotTypes SlotType() const override { return SlotTypes::Hotbar; }
};
