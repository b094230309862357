#pragma once
#include <memory>

#include "engine/storage/EnumTraits.h"
#include "game/player/NeedTypes.h"

class Item;

namespace engine {
class Json;
class JsonReader;
class JsonWriter;
}  // namespace engine

// Where a slot sits. Null is no slot at all (a drop on nothing). Values never change.
enum class SlotTypes {
    Null = 0,
    Inventory = 1,
    Hotbar = 2,
    Container = 3,
    Trash = 4,
    Clothes = 5,
};
ENGINE_ENUM_NAMES(SlotTypes, Null, Inventory, Hotbar, Container, Trash, Clothes)

// One cell of item storage: a definition, how many units and their condition. The hotbar, the hand
// and the worn places hold copies that link to the inventory slot storing the stack, so quantity and
// condition change in one place. Slots are shared (std::shared_ptr) because links and views refer
// to them while the inventory may replace a place by a new slot: an old link then keeps a whole
// slot, it just no longer stores anything the inventory shows.
class Slot {
public:
    static constexpr float FullCondition = 100.0f;

    Slot() = default;
    Slot(const ::Item* item, int quantity, float condition);
    // Item, quantity, condition and link.
    Slot(const Slot& copy) = default;
    Slot& operator=(const Slot& copy) = default;
    virtual ~Slot() = default;

    virtual SlotTypes SlotType() const { return SlotTypes::Inventory; }

    const ::Item* Item() const { return _item; }
    int Quantity() const { return _quantity; }
    float Condition() const { return _condition; }
    const std::shared_ptr<Slot>& LinkedSlot() const { return _linkedSlot; }
    // Of all units; 0 when empty.
    float Weight() const;
    bool IsHotbarPlaceable() const;
    bool IsEmpty() const { return _item == nullptr; }

    // No item, no link, no units, full condition.
    void Clear();
    // Empties the slot when no unit is left.
    void ChangeQuantity(int value);
    // Clamped to 0..FullCondition. A broken item stays: the inventory decides what breaking means.
    virtual void ChangeCondition(float value);

    // Fills the slot as a copy of a stored stack. A copy always links to the slot that stores, so
    // linking to a copy links to what it copies.
    void AddLinkedItem(const ::Item* item, int quantity, float condition, const std::shared_ptr<Slot>& linked);
    // Links to `linked` itself, whatever it links to; an empty or missing slot changes nothing.
    void AddLinkedSlot(const std::shared_ptr<Slot>& linked);
    void UpdateConditionFromLinkedSlot();
    void UpdateQuantityFromLinkedSlot();

    // What one unit restores in the running game when the slot holds food; 0 otherwise.
    float GetRestoreValue(NeedTypes need) const;
    float GetRestoreHealthValue() const;

protected:
    const ::Item* _item = nullptr;
    int _quantity = 0;
    std::shared_ptr<Slot> _linkedSlot;
    float _condition = FullCondition;
};

// Authored slots (start presets, predefined containers) name their item by its content name:
// {"_item": "Axe", "_quantity": 1, "_condition": 100}. A name the content lacks, a quantity below 1
// or a condition outside 0..100 is logged; the slot is then empty or the value its default.
engine::Json WriteJsonValue(engine::JsonWriter& w, const Slot& slot);
void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, Slot& slot);
