#pragma once

// The prefabs of the game controller, the clock, scene moves and the loading screen.
void RegisterControllerPrefabs();
