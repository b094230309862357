#pragma once

#include "game/inventory/InventorySettingsSO.h"
#include "game/inventory/StartInventoryItemsSettings.h"

namespace engine {
class GameObject;
class PrefabContext;
}
class InventoryManager;

// The prefabs of the inventory (the scene's item list, containers filled in the scene, the
// player's inventory).
void RegisterInventoryPrefabs();

// How many cells each part of the inventory screen has: the stores are as large as their views.
struct InventoryLayout {
    int InventoryCells = 32;
    int HotbarCells = 5;
    int ContainerCells = 24;
    // The player's carry weight before bonuses, in kg.
    float MaxWeight = 30.0f;
};

// The layout from a prefab's values (all optional): "inventoryCells", "hotbarCells",
// "containerCells", "maxWeight" (kg).
InventoryLayout InventoryLayoutFrom(engine::PrefabContext& ctx);

// The player's inventory on `owner`: the manager and the parts it works with, and one child object
// per cell view. Run inside a construction scope (a scene or prefab build) so that everything is
// wired before the manager wakes.
InventoryManager* BuildPlayerInventory(engine::GameObject* owner, const InventoryLayout& layout,
                                       InventorySettingsSO config, StartInventoryItemsPresets presets);
// The same with the default layout and the game's settings and start presets.
InventoryManager* BuildPlayerInventory(engine::GameObject* owner);
