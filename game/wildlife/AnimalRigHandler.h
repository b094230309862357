#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

// The bones of an animal that arrows stick in.
class AnimalRigHandler : public engine::Behaviour {
public:
    // The point nearest to the position, the first in list order on ties; none without points.
    engine::Transform* GetClosestPoint(engine::Vector3 position) const;
    void SetRigPoints(std::vector<engine::Transform*> points);
    std::size_t PointCount() const { return _rigPoints.size(); }

private:
    std::vector<engine::Ref<engine::Transform>> _rigPoints;
};
