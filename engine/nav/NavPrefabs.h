#pragma once

namespace engine {

// Scene-file parts of navigation: the prefab "NavMeshSurface" (the scene's navmesh settings) and
// the value readers "navMeshAgent", "navMeshObstacle" and "navArea" on any prefab.
void RegisterNavPrefabs();

}  // namespace engine
