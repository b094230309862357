/*
 * Poses the steering pivots from the physics steer angle. SetSteeringPivots records the rest
 * rotations, and LateUpdate passes the controller's angle to Apply, which scales, limits and adds
 * it to those rotations. Without a controller or pivots the pose is left alone.
 */
#include "game/vehicles/VehicleSteeringVisual.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/VehicleController.h"

void VehicleSteeringVisual::SetVehicleController(engine::VehicleController* controller) { _vehicleController = controller; }

// The two lists run in parallel by index, so a null pivot still gets an identity rotation to keep
// the later ones aligned.
void VehicleSteeringVisual::SetSteeringPivots(std::vector<engine::Transform*> pivots) {
    _steeringPivots.clear();
    _initialLocalRotations.clear();
    for (engine::Transform* pivot : pivots) {
        _steeringPivots.emplace_back(pivot);
        _initialLocalRotations.push_back(pivot ? pivot->localRotation() : engine::Quaternion::identity());
    }
}

void VehicleSteeringVisual::SetSteerAngleMultiplier(float multiplier) {
    _steerAngleMultiplier = std::isfinite(multiplier) ? multiplier : 1.0f;
}

// A negative limit becomes 0, which holds the pivots straight; a value that is not finite becomes
// 45.
void VehicleSteeringVisual::SetMaxVisualSteerAngle(float degrees) {
    _maxVisualSteerAngle = std::isfinite(degrees) ? std::max(0.0f, degrees) : 45.0f;
}

void VehicleSteeringVisual::Awake() {
    if (!_vehicleController.Get()) _vehicleController = GetComponentInParent<engine::VehicleController>(true);
    if (!_vehicleController.Get()) _vehicleController = GetComponentInChildren<engine::VehicleController>(true);
}

void VehicleSteeringVisual::Apply(float physicsSteerAngle) {
    const float max = std::max(0.0f, _maxVisualSteerAngle);
    // The limit applies after the multiplier: with multiplier 2 and limit 45, 30 becomes 60 and is
    // cut to 45, while -10 gives -20. An angle that is not finite steers straight.
    const float angle = std::isfinite(physicsSteerAngle) ? std::clamp(physicsSteerAngle * _steerAngleMultiplier, -max, max) : 0.0f;
    _visualSteerAngle = angle;
    const size_t n = std::min(_steeringPivots.size(), _initialLocalRotations.size());
    // Each turn starts from the stored rest rotation, not the current one, so angles do not add up
    // from frame to frame.
    for (size_t i = 0; i < n; ++i)
        if (engine::Transform* pivot = _steeringPivots[i].Get())
            pivot->SetLocalRotation(_initialLocalRotations[i] * engine::Quaternion::AngleAxis(angle, engine::Vector3::up()));
}

void VehicleSteeringVisual::LateUpdate() {
    const engine::VehicleController* controller = _vehicleController.Get();
    if (!controller || _steeringPivots.empty()) {
        // Warns once, but the test runs every frame, so steering begins as soon as both parts are
        // there.
        if (!_reported) {
            _reported = true;
            engine::Log::Warning("[VehicleSteeringVisual] " + gameObject()->name + " has " +
                                 (controller ? "no steering pivot" : "no vehicle physics component") +
                                 ": its handlebars stay straight");
        }
        return;
    }
    Apply(controller->SteeringAngle());
}
