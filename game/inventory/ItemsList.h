#pragma once
#include <utility>
#include <vector>

#include "game/shell/SingletonBehaviour.h"

class Item;

// The ordered list of every item definition of a gameplay scene; an item's index is its saved id,
// so the list only ever grows at its end. The scene's list is the game's content (ItemsContent)
// unless one was set before the component woke.
class ItemsList : public SingletonBehaviour<ItemsList> {
public:
    const std::vector<const Item*>& Items() const { return _itemList; }
    void SetItemList(std::vector<const Item*> items) { _itemList = std::move(items); }

    // The index of the definition, or -1 (logged for a definition the list lacks).
    int GetItemID(const Item* item) const;
    // The definition with that id; nullptr for an id outside the list.
    const Item* GetItem(int id) const;

protected:
    void AfterInit() override;

private:
    std::vector<const Item*> _itemList;
};
