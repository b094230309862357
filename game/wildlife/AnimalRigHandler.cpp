/*
 * Replaces the stored points as a whole and leaves the nearest-point search to the engine's
 * helper.
 */
#include "game/wildlife/AnimalRigHandler.h"

#include "engine/core/NearestTransform.h"

void AnimalRigHandler::SetRigPoints(std::vector<engine::Transform*> points) {
    _rigPoints.clear();
    for (engine::Transform* point : points) _rigPoints.emplace_back(point);
}

engine::Transform* AnimalRigHandler::GetClosestPoint(engine::Vector3 position) const {
    return engine::NearestTransform(_rigPoints, position);
}
