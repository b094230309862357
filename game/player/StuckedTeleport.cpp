#include "game/player/StuckedTeleport.h"

#include "engine/core/Transform.h"

engine::Transform* StuckedTeleport::GetClosestPoint(engine::Vector3 position) const {
    engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : _teleportPoints) {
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
