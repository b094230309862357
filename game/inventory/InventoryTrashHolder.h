#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/inventory/Item.h"
#include "game/inventory/Slot.h"

// What the player throws away, gathered until the inventory screen closes. The bag that then falls
// into the world comes with the dropped-items bag; until then the thrown stacks are kept here.
class InventoryTrashHolder : public engine::Behaviour {
public:
    // False for nothing to throw; a stack of an item already thrown joins it when the item stacks.
    bool TryToAddItem(const std::shared_ptr<Slot>& slot) {
        if (!slot || !slot->Item()) return false;
        if (slot->Item()->IsStackable) {
            for (auto& thrown : _trashItems) {
                if (thrown->Item() != slot->Item()) continue;
                thrown->ChangeQuantity(slot->Quantity());
                return true;
            }
        }
        _trashItems.push_back(slot);
        return true;
    }
    void OnCloseInventory() {}

    const std::vector<std::shared_ptr<Slot>>& TrashItems() const { return _trashItems; }

private:
    std::vector<std::shared_ptr<Slot>> _trashItems;
};
