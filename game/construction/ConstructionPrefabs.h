#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The building mode's ghosts and blocker zones ("BuildingBlockerZone" and the four ghosts), the
// construction pieces and the scene's construction save (ConstructionPieces.h), and what scene
// dumps show of them.
void RegisterConstructionPrefabs();

// The building mode's on-screen control on the HUD's canvas: a cancel and a held rotate button.
void BuildBuildingControl(engine::World& world, engine::GameObject* canvas);
