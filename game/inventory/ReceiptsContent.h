#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/inventory/Receipt.h"

class ItemsContent;

namespace engine {
class Json;
}

// The game's recipes, read from content/recipes.json: a JSON array in the craft panel's display
// order. An entry names its crafted item and its resources by the items' content names:
//
//     {"Category": "Tools", "CraftedItem": "Torch", "CraftMinutes": 10,
//      "Resources": {"Items": ["Branch", "TinderFungus"], "Counts": [2, 1]}}
//
// Recipes are never saved, so a broken entry is logged and left out: a recipe whose item, or one
// of whose resources, the item list lacks, or whose resource lists do not line up, would make or
// charge the wrong thing.
class ReceiptsContent {
public:
    // Read on first use against the game's items and kept for the whole process.
    static const ReceiptsContent& Game();

    // `source` names the list in log lines.
    static ReceiptsContent Parse(const engine::Json& list, std::string_view source, const ItemsContent& items);

    ReceiptsContent() = default;
    ReceiptsContent(ReceiptsContent&&) = default;
    ReceiptsContent& operator=(ReceiptsContent&&) = default;

    // In display order.
    const std::vector<const Receipt*>& Receipts() const { return _receipts; }

private:
    std::vector<std::unique_ptr<Receipt>> _owned;
    std::vector<const Receipt*> _receipts;
};
