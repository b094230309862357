#include "game/wildlife/AnimalRigHandler.h"

#include "engine/core/Transform.h"

void AnimalRigHandler::SetRigPoints(std::vector<engine::Transform*> points) {
    _rigPoints.clear();
    for (engine::Transform* point : points) _rigPoints.emplace_back(point);
}

engine::Transform* AnimalRigHandler::GetClosestPoint(engine::Vector3 position) const {
    engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : _rigPoints) {
        engine::Transform* point = ref.Get();
        if (!point) continue;
        const float distance = (point->position() - position).sqrMagnitude();
        if (!best || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}
