#pragma once
#include <limits>
#include <memory>

#include "game/inventory/Slot.h"

class Item;

// One saved stack: the item's id (its index in ItemsList, -1 for none), its units and condition.
class ItemSaveData {
public:
    int ID = -1;
    int Amount = 0;
    float Condition = 0.0f;

    ItemSaveData() = default;
    ItemSaveData(int id, int quantity, float condition) : ID(id), Amount(quantity), Condition(condition) {}
    // An item the scene's list lacks is stored as -1 (and logged).
    ItemSaveData(const Item* item, int quantity, float condition);

    // The definition this record names in the scene's list; nullptr for none. An id the list lacks
    // and a stack without units are logged and read as nothing.
    const Item* ResolveItem() const;

    // A slot of that place holding the stack, or an empty one when the record holds nothing usable.
    template <class TSlot>
    std::shared_ptr<TSlot> CreateSlot() const {
        const Item* item = ResolveItem();
        return item ? std::make_shared<TSlot>(item, Amount, Condition) : std::make_shared<TSlot>();
    }

    template <class A>
    void Serialize(A& a) {
        a("ID", ID);
        a("Amount", Amount);
        a("Condition", Condition);
        a.CheckRange("ID", ID, -1, std::numeric_limits<int>::max(), -1);
        a.CheckRange("Amount", Amount, 0, std::numeric_limits<int>::max(), 0);
        // Out of range the condition is unknown; full is the condition of a new stack.
        a.CheckRange("Condition", Condition, 0.0f, Slot::FullCondition, Slot::FullCondition);
    }
};
