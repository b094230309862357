/*
 * Swings a cargo lid between two local rotations when the driver of its own vehicle starts to
 * enter or leave. The enter and exit events lead to Close and Open, which record a start and a
 * target rotation in StartRotation; Step then blends between them on each physics step until the
 * target is reached. Start puts the lid in its first pose once, and StartRotation calls it early
 * if a swing is asked for before that.
 */
#include "game/vehicles/VehicleCargoDoorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/shell/EventBinding.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"

void VehicleCargoDoorController::SetVehicle(Vehicle* vehicle) { _vehicle = vehicle; }
void VehicleCargoDoorController::SetDriverMode(VehicleDriverMode* mode) { _driverMode = mode; }
void VehicleCargoDoorController::SetDoorTransform(engine::Transform* door) { _doorTransform = door; }

// Affects later swings only: a swing under way keeps the target it copied, and a resting lid is
// not moved.
void VehicleCargoDoorController::SetAngles(engine::Vector3 opened, engine::Vector3 closed) {
    _openedLocalEulerAngles = opened;
    _closedLocalEulerAngles = closed;
    _openedLocalRotation = engine::Quaternion::Euler(opened);
    _closedLocalRotation = engine::Quaternion::Euler(closed);
}

void VehicleCargoDoorController::SetRotationDuration(float seconds) {
    _rotationDuration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.35f;
}

engine::Transform* VehicleCargoDoorController::Door() const {
    if (engine::Transform* door = _doorTransform.Get()) return door;
    return gameObject() ? transform() : nullptr;
}

void VehicleCargoDoorController::Awake() {
    if (!_vehicle.Get()) _vehicle = GetComponentInParent<Vehicle>(true);
    // Without a driver mode the event handlers match nothing, and only direct calls to Open or
    // Close move the lid.
    if (!_driverMode.Get())
        if (Vehicle* vehicle = _vehicle.Get()) {
            vehicle->AssignReferences();
            _driverMode = vehicle->DriverMode();
        }
    if (!_driverMode.Get())
        engine::Log::Warning("[VehicleCargoDoorController] " + gameObject()->name +
                             " belongs to no vehicle's seat: its lid never moves by itself");
}

void VehicleCargoDoorController::Start() {
    // StartRotation may have run this already; placing the lid again would cancel the swing it
    // began.
    if (_placed) return;
    _placed = true;
    ApplyRotationImmediate(_startOpened ? _openedLocalRotation : _closedLocalRotation);
    _isOpen = _startOpened;
}

void VehicleCargoDoorController::OnEnable() {
    BindEvent(true, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(VehicleCargoDoorController::OnEnterStarted));
    BindEvent(true, VehicleDriverMode::OnVehicleExitStarted, this, ENGINE_METHOD(VehicleCargoDoorController::OnExitStarted));
}

void VehicleCargoDoorController::OnDisable() {
    BindEvent(false, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(VehicleCargoDoorController::OnEnterStarted));
    BindEvent(false, VehicleDriverMode::OnVehicleExitStarted, this, ENGINE_METHOD(VehicleCargoDoorController::OnExitStarted));
}

void VehicleCargoDoorController::OnEnterStarted(VehicleDriverMode& mode) {
    // The event is shared by all vehicles, so the sender is compared with this lid's own driver
    // mode.
    if (&mode == _driverMode.Get()) Close();
}

void VehicleCargoDoorController::OnExitStarted(VehicleDriverMode& mode) {
    if (&mode == _driverMode.Get()) Open();
}

void VehicleCargoDoorController::Open() { StartRotation(true); }
void VehicleCargoDoorController::Close() { StartRotation(false); }

void VehicleCargoDoorController::StartRotation(bool open) {
    // A driver climbing in before the first frame still finds the lid where it starts.
    if (!_placed) Start();
    engine::Transform* door = Door();
    // A lid at rest in the wanted state is left alone. One in motion starts afresh from its
    // current pose and takes the full duration again, so a reversal halfway does not jump.
    if (!door || (_isOpen == open && !_isAnimating)) return;
    _startLocalRotation = door->localRotation();
    _targetLocalRotation = open ? _openedLocalRotation : _closedLocalRotation;
    _rotationTime = 0;
    _isAnimating = true;
    // Set as the swing begins, so IsOpen tells where the lid is heading, not whether it has
    // arrived.
    _isOpen = open;
}

void VehicleCargoDoorController::CompleteRotation() {
    if (engine::Transform* door = Door()) door->SetLocalRotation(_targetLocalRotation);
    _isAnimating = false;
}

void VehicleCargoDoorController::ApplyRotationImmediate(engine::Quaternion rotation) {
    if (engine::Transform* door = Door()) door->SetLocalRotation(rotation);
    // The target follows the pose, so a later CompleteRotation does not throw the lid elsewhere.
    // The open flag is left to the caller.
    _targetLocalRotation = rotation;
    _isAnimating = false;
}

void VehicleCargoDoorController::Step(float dt) {
    if (!_isAnimating) return;
    engine::Transform* door = Door();
    if (!door) {
        _isAnimating = false;
        return;
    }
    // Also keeps the division below away from zero; the lid reaches its target in a single step.
    if (_rotationDuration <= 0) {
        CompleteRotation();
        return;
    }
    _rotationTime += dt;
    // With a duration of 0.35, 0.07 seconds gives t = 0.2; a step past the end is clamped to 1.
    const float t = std::clamp(_rotationTime / _rotationDuration, 0.0f, 1.0f);
    door->SetLocalRotation(engine::Quaternion::Slerp(_startLocalRotation, _targetLocalRotation, t));
    if (t >= 1) CompleteRotation();
}

void VehicleCargoDoorController::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }
