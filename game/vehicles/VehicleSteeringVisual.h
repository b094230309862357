#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
class VehicleController;
}

// Turns the steering parts of the model (the handlebars) with the physics steer angle, after every
// other update of the frame, so they never lag a frame behind the machine.
class VehicleSteeringVisual : public engine::Behaviour {
public:
    // Found in the parents, else the children, when not given.
    void SetVehicleController(engine::VehicleController* controller);
    // Each pivot's pose at this call is the straight-ahead one.
    void SetSteeringPivots(std::vector<engine::Transform*> pivots);
    void SetSteerAngleMultiplier(float multiplier);
    void SetMaxVisualSteerAngle(float degrees);  // not below 0
    float MaxVisualSteerAngle() const { return _maxVisualSteerAngle; }
    // The angle the pivots were turned to last (degrees, positive to the right).
    float VisualSteerAngle() const { return _visualSteerAngle; }

    // The pose of the pivots for a physics steer angle.
    void Apply(float physicsSteerAngle);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::VehicleController> _vehicleController;
    std::vector<engine::Ref<engine::Transform>> _steeringPivots;
    float _steerAngleMultiplier = 1;
    float _maxVisualSteerAngle = 45;
    std::vector<engine::Quaternion> _initialLocalRotations;
    float _visualSteerAngle = 0;
    bool _reported = false;
};
