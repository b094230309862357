#pragma once

// The player's prefabs: "Player" (the character with its cameras and the control panel) and
// "StuckedTeleport" (a scene's safe points).
void RegisterPlayerPrefabs();
