#pragma once
#include <vector>

#include "engine/core/Vector3.h"

// A mover for animals that have no navmesh agent. The animal movement drives it the way it
// drives an agent: destinations, paths, speed, a teleport, and a test of whether the present
// path is done.
class IMovementComponent {
public:
    virtual ~IMovementComponent() = default;
    virtual bool IsPositionValid() const = 0;
    virtual void ResetPath() = 0;
    virtual engine::Vector3 Destination() const = 0;
    virtual void SetDestination(engine::Vector3 destination) = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual bool ShouldUpdatePath() const = 0;
    virtual bool TryGetClosePosition(engine::Vector3 target, engine::Vector3& point) const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void TeleportToPosition(engine::Vector3 position) = 0;
    virtual bool CalculatePath(engine::Vector3 origin, engine::Vector3 target, std::vector<engine::Vector3>& points) const = 0;
    virtual void SetPath(const std::vector<engine::Vector3>& points) = 0;
    virtual float GetStoppingDistance() const = 0;
};
