#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

// A patrol route: the children of its object are its points, walked in child order and from the
// last back to the first. Their positions are taken once and again only when the number of
// children changes, so a point nudged at run time keeps its old place until then.
class AIRoute : public engine::Behaviour {
public:
    int Length();
    void FillPositions();
    // The index is clamped into the route; a route without points gives its own position.
    engine::Vector3 GetPosition(int index);

private:
    std::vector<engine::Ref<engine::Transform>> _children;
    std::vector<engine::Vector3> _positions;
    int _length = 0;
    bool _collected = false;
};
