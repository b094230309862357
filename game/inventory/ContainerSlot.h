#pragma once
#include "game/inventory/Slot.h"

// A cell of a world container. Containers store their own stacks, so a copy takes no link.
class ContainerSlot : public Slot {
public:
    ContainerSlot() = default;
    ContainerSlot(const ::Item* item, int quantity, float condition) : Slot(item, quantity, condition) {}
    explicit ContainerSlot(const Slot& copy) : Slot(copy.Item(), copy.Quantity(), copy.Condition()) {}

    SlotTypes SlotType() const override { return SlotTypes::Container; }
};
