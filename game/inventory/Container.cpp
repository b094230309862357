#include "game/inventory/Container.h"

#include <algorithm>

#include "game/inventory/Item.h"
#include "game/shell/GlobalConstants.h"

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

void Container::RemoveSlot(const Slot& removedSlot) {
    const Item* item = removedSlot.Item();
    if (!item) return;
    if (item->IsStackable) {
        for (const auto& slot : _slots)
            if (slot->Item() == item) slot->ChangeQuantity(-removedSlot.Quantity());
    } else {
        for (const auto& slot : _slots) {
            if (slot->Item() != item || slot->Condition() != removedSlot.Condition()) continue;
            slot->Clear();
            break;
        }
    }
    RemoveEmptySlots();
}

void Container::RemoveExactSlot(const Slot* slot) {
    std::erase_if(_slots, [slot](const std::shared_ptr<ContainerSlot>& held) { return held.get() == slot; });
}

float Container::GetMaxWeight() const {
    switch (_containerType) {
        case ContainerTypes::Craft_Small: return GlobalConstants::CraftedMaxWeight;
        case ContainerTypes::Craft_Large: return GlobalConstants::LargeCraftedMaxWeight;
        case ContainerTypes::Construction_Small: return GlobalConstants::ConstructionSmallMaxWeight;
        case ContainerTypes::Construction_Large: return GlobalConstants::ConstructionLargeMaxWeight;
        default: return GlobalConstants::PredefinedMaxWeight;
    }
}

float Container::GetCurrentWeight() const {
    float weight = 0.0f;
    for (const auto& slot : _slots) weight += slot->Weight();
    return weight;
}

bool Container::CheckAvailableWeight(float addedWeight) const { return GetMaxWeight() >= GetCurrentWeight() + addedWeight; }

void Container::RemoveEmptySlots() {
    std::erase_if(_slots, [](const std::shared_ptr<ContainerSlot>& slot) { return !slot || slot->Quantity() <= 0; });
}
