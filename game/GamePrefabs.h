#pragma once

// Registers every prefab of the game with the engine's prefab registry. Called once at start-up,
// before the first scene loads.
void RegisterGamePrefabs();
