/*
 * Keeps the obstacle registered with its world's NavWorld while enabled; OnDisable looks one up
 * with Find and skips null.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavWorld.h"

namespace engine {

NavMeshObstacle::~NavMeshObstacle() = default;

void NavMeshObstacle::OnEnable() { NavWorld::Of(gameObject()->world()).AddObstacle(this); }

void NavMeshObstacle::OnDisable() {
    if (auto* n = NavWorld::Find(gameObject()->world())) n->RemoveObstacle(this);
}

}  // namespace engine
