#pragma once
#include "engine/core/Vector3.h"

// What places an animal: the controller's load and the route assigner move it through this, so
// the mover under it (navmesh agent or flight) is warped along with the object.
class IMovementController {
public:
    virtual ~IMovementController() = default;
    virtual void SetPosition(engine::Vector3 position) = 0;
};
