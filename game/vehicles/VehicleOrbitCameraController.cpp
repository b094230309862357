/*
 * Turns a driving camera around its vehicle by rotating a pivot that the camera follows. Look
 * input changes two clamped angles, and ApplyPivotRotation writes them to the pivot on top of the
 * rest rotation recorded in Awake. Each Update lets Recenter bring the angles back to 0 once the
 * look input has paused, the vehicle is moving fast enough and the steering is nearly straight.
 * Speed and steering come from the input bridge, and without it the view stays where it was
 * turned.
 */
#include "game/vehicles/VehicleOrbitCameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleInputBridge.h"

namespace {

// A non-finite value has no sensible nearest bound, so the caller's fallback takes its place.
float NotBelow(float v, float min, float fallback) { return std::isfinite(v) ? std::max(min, v) : fallback; }

float Towards(float value, float target, float step) {
    if (std::fabs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

// The tolerance scales with the larger value: 30 and 30.00001 are the same, as 0.00001 is below
// 0.00003. Against 0 it shrinks along with the other value, so the last small step to the centre
// still counts as a change.
bool Same(float a, float b) {
    return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

}  // namespace

void VehicleOrbitCameraController::SetSwipeSensitivity(float horizontal, float vertical) {
    _horizontalSwipeSensitivity = NotBelow(horizontal, 0, 0.02f);
    _verticalSwipeSensitivity = NotBelow(vertical, 0, 0.02f);
}

void VehicleOrbitCameraController::SetInvert(bool horizontal, bool vertical) {
    _invertHorizontal = horizontal;
    _invertVertical = vertical;
}

void VehicleOrbitCameraController::SetHorizontalLimits(float min, float max) {
    // One bad bound rejects the pair, so a new minimum is never combined with an old maximum. A
    // maximum below the minimum is raised to it.
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    _minHorizontalAngle = min;
    _maxHorizontalAngle = std::max(min, max);
}

void VehicleOrbitCameraController::SetVerticalLimits(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    _minVerticalAngle = min;
    _maxVerticalAngle = std::max(min, max);
}

void VehicleOrbitCameraController::SetRecenter(float waitTime, float duration, float minSpeed, float steeringThreshold) {
    _recenterWaitTime = NotBelow(waitTime, 0, 1.2f);
    _recenterDuration = NotBelow(duration, 0.01f, 2);
    _recenterMinSpeed = NotBelow(minSpeed, 0, 1);
    _recenterSteeringThreshold = std::isfinite(steeringThreshold) ? std::clamp(steeringThreshold, 0.0f, 1.0f) : 0.08f;
}

// Just stores the references. Awake records the pivot's rest rotation and configures the camera,
// so parts that are to take part in that have to be set before it.
void VehicleOrbitCameraController::SetParts(engine::VirtualCamera* camera, engine::Transform* lookPivot,
                                            VehicleInputBridge* bridge) {
    _drivingCamera = camera;
    _lookPivot = lookPivot;
    _inputBridge = bridge;
}

engine::Transform* VehicleOrbitCameraController::LookPivot() const { return _lookPivot.Get(); }

void VehicleOrbitCameraController::AssignReferences() {
    engine::GameObject* self = gameObject();
    if (!_drivingCamera.Get()) _drivingCamera = self->GetComponentInChildren<engine::VirtualCamera>(true);
    // The pivot is the driver mode's follow target, looked for on this object first and then among
    // its children.
    if (!_lookPivot.Get()) {
        VehicleDriverMode* mode = self->GetComponent<VehicleDriverMode>();
        if (!mode) mode = self->GetComponentInChildren<VehicleDriverMode>(true);
        if (mode) _lookPivot = mode->CameraFollowTarget();
    }
    if (!_inputBridge.Get()) _inputBridge = self->GetComponentInChildren<VehicleInputBridge>(true);
}

void VehicleOrbitCameraController::ConfigureCamera() {
    engine::VirtualCamera* camera = _drivingCamera.Get();
    if (!camera) return;
    // Our rig's stages have no damping and no collision extension: locked to the pivot's place,
    // aimed as the pivot, is all there is to set.
    camera->SetFollow(_lookPivot.Get());
    camera->SetLookAt(nullptr);
    camera->SetBody(engine::CameraBody::HardLockToTarget);
    camera->SetAim(engine::CameraAim::SameAsFollowTarget);
}

void VehicleOrbitCameraController::Awake() {
    AssignReferences();
    // The rest rotation has to be read before ApplyPivotRotation first writes to the pivot;
    // afterwards it would already contain the view angles.
    if (engine::Transform* pivot = _lookPivot.Get()) {
        _defaultLocalRotation = pivot->localRotation();
        _hasDefaultLocalRotation = true;
    }
    ConfigureCamera();
    _currentHorizontalAngle = _currentVerticalAngle = 0;
    _lastLookInputTime = engine::Time::time();
    ApplyPivotRotation();
}

void VehicleOrbitCameraController::ApplyPivotRotation() {
    engine::Transform* pivot = _lookPivot.Get();
    if (!pivot) return;
    // Built afresh from the rest rotation each time instead of turning the pivot further, so
    // rounding errors don't pile up. Angles of 20 vertical and 45 horizontal give Euler(-20, 45,
    // 0).
    pivot->SetLocalRotation(_defaultLocalRotation *
                            engine::Quaternion::Euler(-_currentVerticalAngle, _currentHorizontalAngle, 0));
}

void VehicleOrbitCameraController::ResetToDefaultPoseImmediate() {
    _currentHorizontalAngle = _currentVerticalAngle = 0;
    // Restarts the waiting time as if the player had just looked around.
    _lastLookInputTime = engine::Time::time();
    ApplyPivotRotation();
}

void VehicleOrbitCameraController::ApplyHorizontalInput(float dx) {
    if (!std::isfinite(dx)) return;
    // The input is a distance, not a rate, so no frame time enters: at a sensitivity of 0.02 a dx
    // of 100 adds 2, or takes 2 away when inverted.
    const float delta = dx * _horizontalSwipeSensitivity * (_invertHorizontal ? -1.0f : 1.0f);
    _currentHorizontalAngle = std::clamp(_currentHorizontalAngle + delta, _minHorizontalAngle, _maxHorizontalAngle);
}

void VehicleOrbitCameraController::ApplyVerticalInput(float dy) {
    if (!std::isfinite(dy)) return;
    const float delta = dy * _verticalSwipeSensitivity * (_invertVertical ? -1.0f : 1.0f);
    _currentVerticalAngle = std::clamp(_currentVerticalAngle + delta, _minVerticalAngle, _maxVerticalAngle);
}

void VehicleOrbitCameraController::SetLookInput(float dx, float dy) {
    if (!_isInputEnabled || !std::isfinite(dx) || !std::isfinite(dy)) return;
    // A trembling finger is no look around: it neither turns nor holds off the recentring.
    if (!(dx * dx + dy * dy > 1e-4f)) return;
    // Stamped even if the angles are already at their limits, so a finger still pushing there
    // holds off the recentring too.
    _lastLookInputTime = engine::Time::time();
    ApplyHorizontalInput(dx);
    ApplyVerticalInput(dy);
    ApplyPivotRotation();
}

bool VehicleOrbitCameraController::IsRecenterAllowed() const {
    const VehicleInputBridge* bridge = _inputBridge.Get();
    const std::optional<float> speed = bridge ? bridge->ForwardSpeed() : std::nullopt;
    if (!speed) return false;
    // The speed is taken without its sign, so driving backwards recentres as well. The steering is
    // the bridge's ramped value, which lags behind the player's input.
    return std::fabs(*speed) >= _recenterMinSpeed && std::fabs(bridge->CurrentSteeringInput()) <= _recenterSteeringThreshold;
}

void VehicleOrbitCameraController::Recenter(float dt) {
    if (!_isInputEnabled || !IsRecenterAllowed()) return;
    if (engine::Time::time() - _lastLookInputTime < _recenterWaitTime) return;
    const float duration = std::max(_recenterDuration, 0.01f);
    // The rate is set by the wider limit, so the duration is the time from that limit: with limits
    // of -90 and 90 and 2 s it is 45 per second, and a view turned by 30 is back in about 0.67 s.
    const float horizontalSpeed = std::max(std::fabs(_minHorizontalAngle), std::fabs(_maxHorizontalAngle)) / duration;
    const float verticalSpeed = std::max(std::fabs(_minVerticalAngle), std::fabs(_maxVerticalAngle)) / duration;
    const float horizontal = Towards(_currentHorizontalAngle, 0, horizontalSpeed * dt);
    const float vertical = Towards(_currentVerticalAngle, 0, verticalSpeed * dt);
    // Leaves the pivot unwritten while the view already rests at the centre.
    if (Same(horizontal, _currentHorizontalAngle) && Same(vertical, _currentVerticalAngle)) return;
    _currentHorizontalAngle = horizontal;
    _currentVerticalAngle = vertical;
    ApplyPivotRotation();
}

void VehicleOrbitCameraController::Update() { Recenter(engine::Time::deltaTime()); }
