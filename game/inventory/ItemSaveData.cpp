/*
 * Turns an item into the id a save can hold and back again, both through the scene's ItemsList.
 * Saving maps an item the list lacks to -1. Loading runs ResolveItem first, whose nullptr makes
 * CreateSlot build an empty slot, and only a usable record goes on to have its units corrected.
 */
#include "game/inventory/ItemSaveData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsList.h"
#include "game/shell/save/SaveRepair.h"

ItemSaveData::ItemSaveData(const Item* item, int quantity, float condition) : Amount(quantity), Condition(condition) {
    if (!item) return;
    if (ItemsList* list = ItemsList::Instance())
        ID = list->GetItemID(item);
    else
        engine::Log::Warning("[ItemSaveData] no ItemsList in the scene: " + item->name + " is saved as nothing");
}

const Item* ItemSaveData::ResolveItem() const {
    if (ID == -1) return nullptr;
    ItemsList* list = ItemsList::Instance();
    const Item* item = list ? list->GetItem(ID) : nullptr;
    if (!item) {
        ReportSaveRepair("ItemSaveData", "no item with ID " + std::to_string(ID) + ", loading an empty place");
        return nullptr;
    }
    if (Amount <= 0) {
        ReportSaveRepair("ItemSaveData", item->name + " saved without units, loading an empty place");
        return nullptr;
    }
    return item;
}

int ItemSaveData::UnitsPerPlace(const Item& item) const {
    // An Amount of 1 or less passes unchanged, since ResolveItem has already turned away zero and
    // below on the CreateSlot path. An Amount of 5 gives 5 for a stackable item and 1 for any
    // other.
    if (item.IsStackable || Amount <= 1) return Amount;
    ReportSaveRepair("ItemSaveData", item.name + " does not stack but is saved as " + std::to_string(Amount) +
                                         " units in one place, loading one");
    return 1;
}

void ItemSaveData::ReportEmptyRecord() const {
    ReportSaveRepair("ItemSaveData", "a saved stack of " + std::to_string(Amount) + " units names no item, loading an empty place");
}
