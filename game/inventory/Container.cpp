/*
 * Keeps a container's item stacks in one ordered list and measures their weight against a limit
 * chosen by type. Putting in and taking out both end by sweeping out empty slots, so an empty list
 * means an empty container. Adding does not check the weight limit; a caller that cares asks
 * CheckAvailableWeight first. Taking the container apart hands the contents to the player's
 * inventory before the object goes.
 */
#include "game/inventory/Container.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/player/PlayerManager.h"
#include "game/shell/GlobalConstants.h"

std::string Container::Name() const { return engine::Localization::Current().Get(_containerName); }

void Container::Load(const std::vector<Slot>& slots, int spawnHour) {
    _slots.clear();
    _spawnHour = spawnHour;
    AddSlots(slots);
}

void Container::Restore(const std::vector<Slot>& slots, int spawnHour) {
    _slots.clear();
    _spawnHour = spawnHour;
    // Empty records are skipped here because this path does not end in RemoveEmptySlots.
    for (const Slot& slot : slots)
        if (slot.Item() && slot.Quantity() > 0)
            _slots.push_back(std::make_shared<ContainerSlot>(slot.Item(), slot.Quantity(), slot.Condition()));
}

void Container::AddSlots(const std::vector<Slot>& addedSlots) {
    for (const Slot& slot : addedSlots) AddSlot(slot);
}

void Container::AddSlot(const Slot& addedSlot) {
    int left = addedSlot.Quantity();
    if (addedSlot.Item() && addedSlot.Item()->IsStackable && left > 0) {
        // Only the first stack: adding to every stack of the item would multiply what was put in.
        // A stack holds at most the largest count; what would overflow it stays a stack of its
        // own rather than being lost.
        for (const auto& slot : _slots) {
            // Condition plays no part in the match: the held stack receives only the count, not
            // the added slot's condition.
            if (slot->Item() != addedSlot.Item() || slot->Quantity() <= 0) continue;
            // Subtracting from the maximum avoids overflowing the sum. A stack 5 short of the
            // maximum that is offered 8 takes 5, and the other 3 go on to a new slot.
            const int room = std::numeric_limits<int>::max() - slot->Quantity();
            const int joined = std::min(left, room);
            slot->ChangeQuantity(joined);
            left -= joined;
            break;
        }
        if (left == 0) {
            RemoveEmptySlots();
            return;
        }
    }
    // Reached by items that do not stack, by the first stack of an item and by an overflow
    // remainder. A quantity of zero is also pushed, then removed by the sweep.
    _slots.push_back(std::make_shared<ContainerSlot>(addedSlot.Item(), left, addedSlot.Condition()));
    RemoveEmptySlots();
}

void Container::RemoveSlot(const Slot& removedSlot) {
    const Item* item = removedSlot.Item();
    if (!item) return;
    if (item->IsStackable) {
        // Taken from the stacks in order until the slot's quantity is taken, never more.
        int left = removedSlot.Quantity();
        // With stacks of 5 and 4, removing 7 takes 5 from the first and 2 from the second, leaving
        // 2. Asking for more than is held empties the stacks and ignores the rest.
        for (const auto& slot : _slots) {
            if (left <= 0) break;
            if (slot->Item() != item) continue;
            const int taken = std::min(left, slot->Quantity());
            slot->ChangeQuantity(-taken);
            left -= taken;
        }
    } else {
        for (const auto& slot : _slots) {
            // The condition must match exactly; when no slot matches, nothing is removed.
            if (slot->Item() != item || slot->Condition() != removedSlot.Condition()) continue;
            slot->Clear();
            break;
        }
    }
    RemoveEmptySlots();
}

void Container::RemoveExactSlot(const Slot* slot) {
    // Compared by address, so an equal stack elsewhere in the list stays, and an unknown pointer
    // removes nothing.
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

void Container::Destroy() {
    // Copied out first, so the contents outlive the clearing of the list below.
    std::vector<Slot> held;
    for (const auto& slot : _slots)
        if (slot && slot->Item() && slot->Quantity() > 0) held.emplace_back(slot->Item(), slot->Quantity(), slot->Condition());
    const PlayerManager* hub = PlayerManager::Instance();
    if (InventoryManager* inventory = hub ? hub->Inventory() : nullptr)
        inventory->AddOrDrop(held);
    else if (!held.empty())
        engine::Log::Error("[Container] " + gameObject()->name + " taken apart with no player inventory: its items are lost");
    _slots.clear();
    gameObject()->SetActive(false);
    // Listeners receive a container that is already empty and inactive, but whose object has not
    // yet been passed to engine::Destroy.
    OnDestroyContainer.Invoke(this);
    engine::Destroy(gameObject());
}

void Container::CloseContainer() { CheckToDeleteTrashContainer(); }

void Container::CheckToDeleteTrashContainer() {
    if (_containerType == ContainerTypes::Trash && IsEmpty()) Destroy();
}

void Container::RemoveEmptySlots() {
    std::erase_if(_slots, [](const std::shared_ptr<ContainerSlot>& slot) { return !slot || slot->Quantity() <= 0; });
}
