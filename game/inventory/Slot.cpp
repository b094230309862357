/*
 * Keeps the item, quantity, condition and link of one storage cell, and converts a cell to and
 * from authored JSON. Links are pulled, not pushed: a change in the storing slot reaches a linked
 * copy only when that copy's Update methods run. The item is a plain pointer to a definition the
 * slot does not own, so the definition must outlive it.
 */
#include "game/inventory/Slot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/storage/Serial.h"
#include "game/inventory/Food.h"
#include "game/inventory/ItemsContent.h"

// Stores the values as given, without clamping, and starts with no link.
Slot::Slot(const ::Item* item, int quantity, float condition) : _item(item), _quantity(quantity), _condition(condition) {}

float Slot::Weight() const { return _item ? _item->Weight * static_cast<float>(_quantity) : 0.0f; }

bool Slot::IsHotbarPlaceable() const { return _item && _item->IsHotbarPlaceable; }

void Slot::Clear() {
    _item = nullptr;
    _linkedSlot.reset();
    _quantity = 0;
    _condition = FullCondition;
}

void Slot::ChangeQuantity(int value) {
    // Summed wide: a corrupt count must not overflow into a large positive stack.
    const std::int64_t sum = static_cast<std::int64_t>(_quantity) + value;
    // Running out also drops the link and resets the condition: 3 units changed by -5 sum to -2
    // and clear the slot.
    if (sum <= 0) {
        Clear();
        return;
    }
    _quantity = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

void Slot::ChangeCondition(float value) {
    // A NaN would pass through the clamp and then survive every later addition, so it is dropped
    // before it reaches the condition.
    if (std::isnan(value)) return;
    _condition = std::clamp(_condition + value, 0.0f, FullCondition);
}

void Slot::AddLinkedItem(const ::Item* item, int quantity, float condition, const std::shared_ptr<Slot>& linked) {
    _item = item;
    _quantity = quantity;
    _condition = condition;
    // When the given slot is itself a copy, its target is taken instead, so this slot does not
    // depend on the copy in between.
    if (!linked)
        _linkedSlot.reset();
    else
        _linkedSlot = linked->_linkedSlot ? linked->_linkedSlot : linked;
}

void Slot::AddLinkedSlot(const std::shared_ptr<Slot>& linked) {
    if (!linked || linked->IsEmpty()) return;
    // Only the link is set; item, quantity and condition keep their values until they are updated
    // separately.
    _linkedSlot = linked;
}

void Slot::UpdateConditionFromLinkedSlot() {
    if (_linkedSlot) _condition = _linkedSlot->_condition;
}

void Slot::UpdateQuantityFromLinkedSlot() {
    if (_linkedSlot) _quantity = _linkedSlot->_quantity;
}

float Slot::GetRestoreValue(NeedTypes need) const {
    // Casting a null item gives null, so an empty slot takes the same 0 path as an item that is
    // not food.
    const auto* food = dynamic_cast<const Food*>(_item);
    return food ? food->GetValue(need) : 0.0f;
}

float Slot::GetRestoreHealthValue() const {
    const auto* food = dynamic_cast<const Food*>(_item);
    return food ? food->GetHealthValue() : 0.0f;
}

namespace {

// The authored form of a slot, read with the engine's checks before the name is resolved.
struct AuthoredSlot {
    std::optional<std::string> _item;
    int _quantity = 1;
    float _condition = Slot::FullCondition;

    template <class A>
    void Serialize(A& a) {
        a("_item", _item);
        a("_quantity", _quantity);
        a("_condition", _condition);
        a.CheckRange("_quantity", _quantity, 1, std::numeric_limits<int>::max(), 1);
        a.CheckRange("_condition", _condition, 0.0f, Slot::FullCondition, Slot::FullCondition);
    }
};

}  // namespace

engine::Json WriteJsonValue(engine::JsonWriter& w, const Slot& slot) {
    AuthoredSlot authored;
    // An empty slot leaves the name unset, which reading turns back into an empty slot. The link
    // is not written.
    if (slot.Item()) authored._item = slot.Item()->name;
    authored._quantity = slot.Quantity();
    authored._condition = slot.Condition();
    return w.Value(authored);
}

void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, Slot& slot) {
    AuthoredSlot authored;
    r.ReadInto(json, authored);
    // Cleared before the name is checked, so both early returns leave an empty slot instead of its
    // previous contents.
    slot.Clear();
    if (!authored._item) return;
    const ::Item* item = ItemsContent::Game().Find(*authored._item);
    if (!item) {
        r.Warn(r.Here() + ": no item named \"" + *authored._item + "\", the slot stays empty");
        return;
    }
    slot = Slot(item, authored._quantity, authored._condition);
}
