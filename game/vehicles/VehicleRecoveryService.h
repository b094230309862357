#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
class VehicleController;
}

// Brings a stuck vehicle back to its way. In this form it only holds the vehicle's moving parts
// (its root transform, body, and the physics component that also freezes it), which the unlock
// lock reads; it brings nothing back yet.
class VehicleRecoveryService : public engine::Behaviour {
public:
    engine::Transform* RuntimeTransform() const;
    engine::Rigidbody* RuntimeRigidbody() const;
    engine::VehicleController* VehicleController() const;
    // The pause of the body (the physics component's SetPaused).
    engine::VehicleController* RigidbodyPause() const;

    void SetParts(engine::Transform* runtime, engine::Rigidbody* body, engine::VehicleController* controller);

    // True when the vehicle was moved to the nearest stuck point; there are none yet.
    virtual bool TryRecoverToNearestStuckPoint() { return false; }

private:
    engine::Ref<engine::Transform> _runtimeTransform;
    engine::Ref<engine::Rigidbody> _runtimeRigidbody;
    engine::Ref<engine::VehicleController> _vehicleController;
    engine::Ref<engine::VehicleController> _rigidbodyPause;
};
