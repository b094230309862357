/*
 * Translates between definitions and ids by their position in one list, which AfterInit fills from
 * the game's content only if it is still empty.
 */
#include "game/inventory/ItemsList.h"

#include "engine/core/Log.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsContent.h"

void ItemsList::AfterInit() {
    if (_itemList.empty()) _itemList = ItemsContent::Game().Items();
}

int ItemsList::GetItemID(const Item* item) const {
    if (!item) return -1;
    // Matches by address, so a separate copy of a definition is not found.
    for (std::size_t i = 0; i < _itemList.size(); ++i)
        if (_itemList[i] == item) return static_cast<int>(i);
    engine::Log::Warning("[ItemsList] Добавьте предмет " + item->LocalizationName + " в ItemsList!");
    return -1;
}

const Item* ItemsList::GetItem(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= _itemList.size()) return nullptr;
    return _itemList[static_cast<std::size_t>(id)];
}
