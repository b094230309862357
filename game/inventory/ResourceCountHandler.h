#pragma once
#include <memory>
#include <vector>

#include "game/inventory/Cloth.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Food.h"
#include "game/inventory/Misc.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"

class Slot;

// Questions about what a row of slots holds. Hotbar and worn places only link to inventory
// slots, so asking about the inventory counts every unit once.
class ResourceCountHandler {
public:
    using Slots = std::vector<std::shared_ptr<Slot>>;

    // Units of stacking items of that kind.
    int GetConsumableCount(const Slots& slots, ConsumableTypes type) const;
    int GetFoodCount(const Slots& slots, FoodTypes type) const;
    // Both bows shoot arrows: a compound bow asks for Bow ammunition.
    int GetAmmoCount(const Slots& slots, WeaponTypes weaponType) const;
    int GetMiscCount(const Slots& slots, MiscTypes type) const;

    bool HasWeapon(const Slots& slots, WeaponTypes type) const;
    bool HasTool(const Slots& slots, ToolTypes type) const;
    bool HasClothes(const Slots& slots, ClothTypes type) const;
    bool HasClothesLevel(const Slots& slots, ClothTypes type, int level) const;
    bool HasRepairKit(const Slots& slots, ItemFilterType repairsWhat) const;

    // What the carried food holds in all: every unit counts, at the food asset's own value (not
    // scaled by the difficulty), so the offers and chests judge what the player really carries.
    float GetOverallHunger(const Slots& slots) const;
    float GetOverallThirst(const Slots& slots) const;
    float GetOverallAid(const Slots& slots) const;
};
