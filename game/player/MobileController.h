#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Feeds the touch sticks into the player's movement. Its object is the player's character: where
// it stands and which way it faces.
class MobileController : public engine::Behaviour {
public:
    // Puts the character at the scene's start point (position only, no ground update): the way
    // back from outside the level, and the arrival from a scene without a matching spawn point.
    void ReturnToStartPoint();

    // Wiring: the scene's start point.
    void SetStartPoint(engine::Transform* point) { _startPoint = point; }
    engine::Transform* StartPoint() const { return _startPoint.Get(); }

private:
    engine::Ref<engine::Transform> _startPoint;
};
