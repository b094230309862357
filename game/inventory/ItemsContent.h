#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/inventory/Item.h"

namespace engine {
class Json;
}

// The game's item definitions, read from content/items.json: a JSON array in saved order (an
// item's index is its id in every save, so entries are only ever appended). Each entry names its
// kind ("Kind": "Food") and holds the kind's fields under their own names; a weapon names its
// ammunition by the ammunition's "name".
//
// A broken entry is logged and kept as an empty place (nullptr), never dropped, so the ids of the
// entries after it stay what they were. The derived values are computed as each entry is read.
class ItemsContent {
public:
    // Read on first use and kept for the whole process: definitions are never changed or freed
    // while the game runs, so slots may point at them freely.
    static const ItemsContent& Game();

    // `source` names the list in log lines.
    static ItemsContent Parse(const engine::Json& list, std::string_view source);

    ItemsContent() = default;
    ItemsContent(ItemsContent&&) = default;
    ItemsContent& operator=(ItemsContent&&) = default;

    // In saved order; broken entries are nullptr.
    const std::vector<const Item*>& Items() const { return _items; }
    // The first definition of that name, or nullptr.
    const Item* Find(std::string_view name) const;

private:
    std::vector<std::unique_ptr<Item>> _owned;
    std::vector<const Item*> _items;
};
