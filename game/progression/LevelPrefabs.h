#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The level's screens of the HUD prefab: the level bar on the HUD's canvas (`hudCanvas`), and the
// level-up window and the skills window, each on a canvas of its own above the HUD and the
// inventory.
void BuildLevelViews(engine::World& world, engine::GameObject* hudCanvas);
