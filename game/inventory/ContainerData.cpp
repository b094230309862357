/*
 * Flattens live slots into save records: both constructors pass their non-null slots to AddSlot,
 * which skips empty ones and decides how many records a slot becomes.
 */
#include "game/inventory/ContainerData.h"

#include "game/inventory/Item.h"
#include "game/inventory/Slot.h"

ContainerData::ContainerData(const std::vector<std::shared_ptr<Slot>>& slots) {
    for (const auto& slot : slots)
        if (slot) AddSlot(*slot);
}

ContainerData::ContainerData(const std::vector<std::shared_ptr<Slot>>& slots, const engine::Vector3& position,
                             const engine::Vector3& angle, ContainerTypes type)
    : Position(position), Angle(angle), Type(type) {
    for (const auto& slot : slots)
        if (slot) AddSlot(*slot);
}

void ContainerData::AddSlot(const Slot& slot) {
    const Item* item = slot.Item();
    if (!item || slot.Quantity() <= 0) return;
    if (item->IsStackable) {
        Items.emplace_back(item, slot.Quantity(), slot.Condition());
        return;
    }
    ItemSaveData unit(item, 1, slot.Condition());
    // A non-stacking slot of 3 gives three records of quantity 1. The early return above keeps the
    // quantity positive, so the cast cannot wrap.
    Items.insert(Items.end(), static_cast<std::size_t>(slot.Quantity()), unit);
}
