/*
 * Answers counting, presence and food-total questions by scanning the given slots afresh on each
 * call; nothing is cached. Counts and food sums go through ForEachStack, which passes over items
 * that do not stack, while presence checks go through AnyOf, which accepts an item whether it
 * stacks or not. The public methods only supply the item kind and a predicate or value, so a rule
 * about which slots take part belongs in the templates.
 */
#include "game/inventory/ResourceCountHandler.h"

#include "game/inventory/Repair.h"
#include "game/inventory/Slot.h"

namespace {

// The stacking item of exactly that kind in each filled slot (the kinds are final classes, so a
// cast matches the exact class).
template <class T, class F>
void ForEachStack(const ResourceCountHandler::Slots& slots, F&& fn) {
    for (const auto& slot : slots) {
        // A place may be a null pointer or an empty slot; both are skipped here, so the callbacks
        // can use the item and slot without checks.
        if (!slot || !slot->Item() || !slot->Item()->IsStackable) continue;
        if (const auto* item = dynamic_cast<const T*>(slot->Item())) fn(*item, *slot);
    }
}

// Adds up units, not slots: matching stacks of 5 and 7 give 12, and no match gives 0.
template <class T, class Pred>
int CountUnits(const ResourceCountHandler::Slots& slots, Pred&& matches) {
    int count = 0;
    ForEachStack<T>(slots, [&](const T& item, const Slot& slot) {
        if (matches(item)) count += slot.Quantity();
    });
    return count;
}

// Stops at the first match and looks at neither quantity nor condition, so a fully worn item still
// counts as present.
template <class T, class Pred>
bool AnyOf(const ResourceCountHandler::Slots& slots, Pred&& matches) {
    for (const auto& slot : slots) {
        if (!slot || !slot->Item()) continue;
        if (const auto* item = dynamic_cast<const T*>(slot->Item()); item && matches(*item)) return true;
    }
    return false;
}

template <class F>
float SumFood(const ResourceCountHandler::Slots& slots, F&& value) {
    float sum = 0.0f;
    // The value is per unit and is scaled by the stack: 3 units worth 10 and 2 units worth -5 sum
    // to 20.
    ForEachStack<Food>(slots, [&](const Food& food, const Slot& slot) { sum += value(food) * static_cast<float>(slot.Quantity()); });
    return sum;
}

}  // namespace

int ResourceCountHandler::GetConsumableCount(const Slots& slots, ConsumableTypes type) const {
    return CountUnits<Consumable>(slots, [type](const Consumable& c) { return c.Type == type; });
}

int ResourceCountHandler::GetFoodCount(const Slots& slots, FoodTypes type) const {
    return CountUnits<Food>(slots, [type](const Food& f) { return f.Type == type; });
}

int ResourceCountHandler::GetAmmoCount(const Slots& slots, WeaponTypes weaponType) const {
    // The predicate compares types exactly, so without this mapping a compound bow would not find
    // ammunition authored for Bow.
    if (weaponType == WeaponTypes::CompoundBow) weaponType = WeaponTypes::Bow;
    return CountUnits<Weapon>(slots, [weaponType](const Weapon& w) {
        // Ammunition shares the Weapon class and WeaponType with the weapon it feeds; ItemType
        // alone keeps the two apart, here and in HasWeapon.
        return w.ItemType == ItemFilterType::Ammunition && w.WeaponType == weaponType;
    });
}

int ResourceCountHandler::GetMiscCount(const Slots& slots, MiscTypes type) const {
    return CountUnits<Misc>(slots, [type](const Misc& m) { return m.Type == type; });
}

bool ResourceCountHandler::HasWeapon(const Slots& slots, WeaponTypes type) const {
    return AnyOf<Weapon>(slots, [type](const Weapon& w) { return w.ItemType == ItemFilterType::Weapon && w.WeaponType == type; });
}

bool ResourceCountHandler::HasTool(const Slots& slots, ToolTypes type) const {
    return AnyOf<Tool>(slots, [type](const Tool& t) { return t.ItemType == ItemFilterType::Instrument && t.ToolType == type; });
}

bool ResourceCountHandler::HasClothes(const Slots& slots, ClothTypes type) const {
    return AnyOf<Cloth>(slots, [type](const Cloth& c) { return c.Type == type; });
}

bool ResourceCountHandler::HasClothesLevel(const Slots& slots, ClothTypes type, int level) const {
    // The level must be equal: a garment of level 3 does not answer a request for level 2.
    return AnyOf<Cloth>(slots, [type, level](const Cloth& c) { return c.Type == type && c.Level == level; });
}

bool ResourceCountHandler::HasRepairKit(const Slots& slots, ItemFilterType repairsWhat) const {
    return AnyOf<Repair>(slots, [repairsWhat](const Repair& r) { return r.WhatICanRepair == repairsWhat; });
}

float ResourceCountHandler::GetOverallHunger(const Slots& slots) const {
    return SumFood(slots, [](const Food& f) { return f.Hunger; });
}

float ResourceCountHandler::GetOverallThirst(const Slots& slots) const {
    return SumFood(slots, [](const Food& f) { return f.Thirst; });
}

float ResourceCountHandler::GetOverallAid(const Slots& slots) const {
    return SumFood(slots, [](const Food& f) { return f.Health; });
}
