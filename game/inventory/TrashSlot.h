#pragma once
#include "game/inventory/Slot.h"

// The drop target that throws items away into the bag.
class TrashSlot : public Slot {
public:
    TrashSlot() = default;

    SlotTypes SlotType() const override { return SlotTypes::Trash; }
};
