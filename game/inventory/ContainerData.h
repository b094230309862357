#pragma once
#include <memory>
#include <vector>

#include "game/inventory/ItemSaveData.h"

class Slot;

// The saved form of a row of slots: a world container, and the inventory's grid, hotbar and shop
// delivery. Only filled slots are recorded, in order, so the stacks come back in consecutive places.
class ContainerData {
public:
    std::vector<ItemSaveData> Items;

    ContainerData() = default;
    explicit ContainerData(const std::vector<std::shared_ptr<Slot>>& slots);

    // A stack is one record; an item that does not stack gives one record per unit, since each
    // unit takes a place of its own.
    void AddSlot(const Slot& slot);

    template <class A>
    void Serialize(A& a) {
        a("Items", Items);
    }
};
