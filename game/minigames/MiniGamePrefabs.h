#pragma once

// The mini games' overlays and what scene dumps show of the games and the quest-gated objects.
void RegisterMiniGamePrefabs();

// The padlock and the battery box as scene objects.
void RegisterMiniGameScenePrefabs();

// The code safe as a scene object.
void RegisterSafePrefabs();

// The mine's entrance, fuses, powder store door, winch holder, cage, panels and winding engine as
// scene objects, and what scene dumps show of them.
void RegisterMineScenePrefabs();
// The cable board (the transformer cabinet) as a scene object.
void RegisterCableBoardPrefabs();
// The story's works (the winding engine's ice, the checkpoint gate) as scene objects, and what
// scene dumps show of them.
void RegisterStoryObjectPrefabs();
