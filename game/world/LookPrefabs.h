#pragma once

// Prefabs of the world's look: "CameraEffects" (a camera's image effects and sky controller, by
// the camera's path), "Water" (an animated water surface), "DecalSpawner" with its "Decal".
void RegisterLookPrefabs();
