#pragma once

// The breakables a scene places: "Pine" (a tree whose trunk falls from its stump), "Boulder" (a
// rock that bursts into pieces) and "LootCrate" (a crate of boards over a loot container).
void RegisterBreakablePrefabs();
