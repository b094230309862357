#pragma once
#include <cstddef>
#include <vector>

class InventoryManager;
class Item;

// What one craft of a recipe uses, before the crafting skill lowers it: entry i asks for Counts[i]
// units of Items[i]. The two lists are index-aligned; content that breaks the alignment never
// becomes a recipe (ReceiptsContent).
class ReceiptResource {
public:
    std::vector<const Item*> Items;
    std::vector<int> Counts;

    std::size_t Size() const { return Items.size(); }
    bool IsEmpty() const { return Items.empty(); }

    // Units of entry i the inventory holds, whatever the item's kind: a tool or a bow asked for as
    // a resource counts one per unit it stores, as a stack of wood does.
    int HeldUnits(const InventoryManager& inventory, std::size_t i) const;
};
