#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

namespace engine {

// The live transform of `points` nearest to `position` by squared distance; the earlier one wins
// a tie, and nullptr stands for a list with none alive. Spawn, safe and attachment points of a
// scene are all picked this way.
inline Transform* NearestTransform(const std::vector<Ref<Transform>>& points, Vector3 position) {
    Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& ref : points) {
        Transform* point = ref.Get();
        if (!point) continue;
        const float distance = (point->position() - position).sqrMagnitude();
        if (!best || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace engine
