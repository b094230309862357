#pragma once
#include "engine/core/Behaviour.h"

// Level design: spreads this object's children evenly on a horizontal circle around it, the first
// straight ahead of the object, the others turning clockwise seen from above.
class ChildCirclePlacementHelper : public engine::Behaviour {
public:
    static constexpr float DefaultRadius = 5.0f;

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    void AlignChildrenToCircle();

private:
    float _radius = DefaultRadius;
};
