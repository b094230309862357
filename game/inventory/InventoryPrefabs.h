#pragma once

// The prefabs of the inventory (the scene's item list, containers filled in the scene).
void RegisterInventoryPrefabs();
