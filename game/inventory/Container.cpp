#include "game/inventory/Container.h"

#include <algorithm>

#include "game/inventory/Item.h"

void Container::Load(const std::vector<Slot>& slots, int spawnHour) {
    _slots.clear();
    _spawnHour = spawnHour;
    AddSlots(slots);
}

void Container::AddSlots(const std::vector<Slot>& addedSlots) {
    for (const Slot& slot : addedSlots) AddSlot(slot);
}

void Container::AddSlot(const Slot& addedSlot) {
    bool joined = false;
    if (addedSlot.Item() && addedSlot.Item()->IsStackable) {
        for (const auto& slot : _slots) {
            if (slot->Item() != addedSlot.Item()) continue;
            slot->ChangeQuantity(addedSlot.Quantity());
            joined = true;
        }
    }
    if (!joined) _slots.push_back(std::make_shared<ContainerSlot>(addedSlot));
    RemoveEmptySlots();
}

void Container::RemoveEmptySlots() {
    std::erase_if(_slots, [](const std::shared_ptr<ContainerSlot>& slot) { return !slot || slot->Quantity() <= 0; });
}
