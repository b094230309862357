#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

// The scene's safe points for a player who reports being stuck.
class StuckedTeleport : public engine::Behaviour {
public:
    // The point nearest to `position` (squared distance; the earlier point wins a tie), or nullptr
    // when the scene has none.
    engine::Transform* GetClosestPoint(engine::Vector3 position) const;

    void SetTeleportPoints(std::vector<engine::Ref<engine::Transform>> points) { _teleportPoints = std::move(points); }

private:
    std::vector<engine::Ref<engine::Transform>> _teleportPoints;
};
