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
    // Where every unit of an item that does not stack has a place and a record of its own (the
    // inventory's rows), `unitPerPlace` loads such a record as one unit: a file claiming more would
    // otherwise come back as one place that saves as that many records.
    // Such rows record filled places only, so a record there naming no item (its `ID` lost) is a
    // stack the load drops, and is reported.
    template <class TSlot>
    std::shared_ptr<TSlot> CreateSlot(bool unitPerPlace = false) const {
        if (unitPerPlace && ID == -1) ReportEmptyRecord();
        const Item* item = ResolveItem();
        if (!item) return std::make_shared<TSlot>();
        return std::make_shared<TSlot>(item, unitPerPlace ? UnitsPerPlace(*item) : Amount, Condition);
    }

    // Amount, or 1 (logged) for more units of an item that does not stack.
    int UnitsPerPlace(const Item& item) const;
    void ReportEmptyRecord() const;

    template <class A>
    void Serialize(A& a) {
        a("ID", ID);
        a("Amount", Amount);
        if constexpr (A::IsWriting) {
            a("Condition", Condition);
        } else {
            // Read wide, so a condition past either end (even past a float) is held at that end.
            // A NaN is written as null: that condition is unknown, and full is the condition of a
            // new stack.
            double condition = a.HoldsNull("Condition") ? std::numeric_limits<double>::quiet_NaN() : Condition;
            a("Condition", condition);
            a.CheckClamp("Condition", condition, 0.0, Slot::FullCondition, Slot::FullCondition);
            Condition = static_cast<float>(condition);
        }
        a.CheckRange("ID", ID, -1, std::numeric_limits<int>::max(), -1);
        a.CheckRange("Amount", Amount, 0, std::numeric_limits<int>::max(), 0);
    }
};
