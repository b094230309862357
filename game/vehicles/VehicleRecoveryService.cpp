/*
 * Moves a vehicle's physics body to a chosen point and judges whether its present pose counts as
 * stuck. A recovery first fills any empty references and checks the point and the body, then frees
 * the body from its pause, teleports it with the handbrake on, and leaves the final handbrake
 * state to a routine that runs after the next physics step. Static events announce the start, the
 * success or the failure reason. Applying a given pose shares the same teleport but raises no
 * events and does not lift a pause. The stuck check only reads state, so callers decide what to do
 * with its answer.
 */
#include "game/vehicles/VehicleRecoveryService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleInputBridge.h"

namespace {

// NaN and both infinities take the fallback, as std::clamp would let a NaN through. With the
// ground check distance, -5 becomes 0.1 but NaN becomes 20.
float Clamped(float v, float min, float max, float fallback) {
    return std::isfinite(v) ? std::clamp(v, min, max) : fallback;
}

// An Euler angle in degrees taken into -180..180.
float Signed(float degrees) {
    // fmod keeps the sign of its input, so both corrections are needed: 350 becomes -10, -350
    // becomes 10, and 725 becomes 5.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

}  // namespace

void VehicleRecoveryService::SetParts(engine::Transform* runtime, engine::Rigidbody* body,
                                      engine::VehicleController* controller) {
    _runtimeTransform = runtime;
    _runtimeRigidbody = body;
    _vehicleController = controller;
    // The pause and the controller are the same object here. A null passed for any part leaves a
    // gap that AssignReferences tries to fill later.
    _rigidbodyPause = controller;
}

void VehicleRecoveryService::SetBasePoint(engine::Transform* point) { _basePoint = point; }
// Replaces the whole list. Null entries may stay in it, since the search skips them.
void VehicleRecoveryService::SetStuckRecoveryPoints(std::vector<engine::Transform*> points) {
    _stuckRecoveryPoints.assign(points.begin(), points.end());
}
void VehicleRecoveryService::SetRecoveryVerticalOffset(float m) {
    _recoveryVerticalOffset = Clamped(m, 0, std::numeric_limits<float>::max(), 2.5f);
}
void VehicleRecoveryService::SetGroundCheckStartHeight(float m) {
    _groundCheckStartHeight = Clamped(m, 0, std::numeric_limits<float>::max(), 2);
}
void VehicleRecoveryService::SetGroundCheckDistance(float m) {
    _groundCheckDistance = Clamped(m, 0.1f, std::numeric_limits<float>::max(), 20);
}
void VehicleRecoveryService::SetMaxAllowedPitch(float d) { _maxAllowedPitch = Clamped(d, 0, 180, 65); }
void VehicleRecoveryService::SetMaxAllowedRoll(float d) { _maxAllowedRoll = Clamped(d, 0, 180, 65); }
void VehicleRecoveryService::SetMaxAllowedHeightAboveGround(float m) {
    _maxAllowedHeightAboveGround = Clamped(m, 0, std::numeric_limits<float>::max(), 6);
}

// Fills only empty references, so parts given through SetParts win and repeated calls are
// harmless. The order matters: the vehicle leads to the controller, the controller to the runtime
// transform, and that transform's own object to the rigid body.
void VehicleRecoveryService::AssignReferences() {
    if (!_vehicle.Get()) _vehicle = GetComponentInParent<::Vehicle>();
    ::Vehicle* vehicle = _vehicle.Get();
    if (!_driverMode.Get() && vehicle) _driverMode = vehicle->DriverMode();
    if (!_inputBridge.Get() && vehicle) _inputBridge = vehicle->gameObject()->GetComponentInChildren<VehicleInputBridge>(true);
    if (!_vehicleController.Get() && vehicle)
        _vehicleController = vehicle->gameObject()->GetComponentInChildren<engine::VehicleController>(true);
    if (!_runtimeTransform.Get())
        if (engine::VehicleController* controller = _vehicleController.Get()) _runtimeTransform = controller->transform();
    if (!_runtimeRigidbody.Get())
        if (engine::Transform* runtime = _runtimeTransform.Get())
            _runtimeRigidbody = runtime->gameObject()->GetComponent<engine::Rigidbody>();
    if (!_rigidbodyPause.Get()) _rigidbodyPause = _vehicleController.Get();
}

void VehicleRecoveryService::Awake() { AssignReferences(); }

// ----- the pose --------------------------------------------------------------------------------

void VehicleRecoveryService::GetCurrentPose(engine::Vector3& position, engine::Quaternion& rotation) const {
    const engine::Transform* t = _runtimeTransform.Get();
    // Without a runtime transform this component's own pose stands in, so both outputs are always
    // written.
    if (!t) t = transform();
    position = t->position();
    rotation = t->rotation();
}

void VehicleRecoveryService::MakeDynamic() {
    if (engine::Rigidbody* body = _runtimeRigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetDetectCollisions(true);
    }
}

// Without a body nothing moves, not even the transform. Both velocities are zeroed so that the
// speed from before the teleport does not carry on at the new place.
void VehicleRecoveryService::SetVehiclePose(engine::Vector3 position, engine::Quaternion rotation) {
    MakeDynamic();
    engine::Rigidbody* body = _runtimeRigidbody.Get();
    if (!body) return;
    body->SetVelocity({});
    body->SetAngularVelocity({});
    // A moved transform is pushed into the body before the next step: that is the teleport.
    if (engine::Transform* runtime = _runtimeTransform.Get()) {
        runtime->SetPosition(position);
        runtime->SetRotation(rotation);
    }
    body->WakeUp();
}

void VehicleRecoveryService::ApplyRuntimePose(engine::Vector3 position, engine::Quaternion rotation,
                                              bool handbrakeApplied) {
    // Both parts must already be set, as references are not looked up here; otherwise the call
    // does nothing and leaves the handbrake alone.
    if (!_runtimeTransform.Get() || !_runtimeRigidbody.Get()) return;
    SetVehiclePose(position, rotation);
    if (VehicleInputBridge* bridge = _inputBridge.Get()) bridge->SetHandbrake(handbrakeApplied);
}

// ----- recovering ------------------------------------------------------------------------------

void VehicleRecoveryService::ReleasePausedState() {
    engine::VehicleController* controller = _vehicleController.Get();
    if (engine::VehicleController* pause = _rigidbodyPause.Get(); pause && pause->IsPaused()) pause->SetPaused(false);
    // Comes after the unpausing so that these body flags have the last word.
    MakeDynamic();
    if (controller)
        for (engine::VehicleWheel* wheel : controller->wheels()) wheel->SetEnabled(true);
}

engine::Transform* VehicleRecoveryService::ClosestStuckRecoveryPoint() const {
    engine::Vector3 from;
    engine::Quaternion unused;
    GetCurrentPose(from, unused);
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : _stuckRecoveryPoints) {
        engine::Transform* point = ref.Get();
        if (!point) continue;
        // Squared distances give the same order without a square root: 3 m and 4 m compare as 9
        // and 16.
        const float d = (point->position() - from).sqrMagnitude();
        if (d < bestDistance) {
            best = point;
            bestDistance = d;
        }
    }
    // Null when the list is empty or holds only null points; TryRecoverToNearestStuckPoint then
    // reports MissingStuckRecoveryPoint.
    return best;
}

bool VehicleRecoveryService::TryRecoverToNearestStuckPoint() {
    return TryRecoverToPoint(ClosestStuckRecoveryPoint(), VehicleRecoveryFailReason::MissingStuckRecoveryPoint);
}

bool VehicleRecoveryService::TryRecoverToBase() {
    return TryRecoverToPoint(_basePoint.Get(), VehicleRecoveryFailReason::MissingBasePoint);
}

bool VehicleRecoveryService::TryRecoverToPoint(engine::Transform* point, VehicleRecoveryFailReason missingPointReason) {
    AssignReferences();
    const auto fail = [this](VehicleRecoveryFailReason reason) {
        OnVehicleRecoveryFailed.Invoke(*this, reason);
        return false;
    };
    // All checks come before the vehicle is touched, so a failed attempt leaves its pose and input
    // as they were and raises no started event. A missing point is reported ahead of a missing
    // body.
    if (!point) return fail(missingPointReason);
    if (!_runtimeTransform.Get()) return fail(VehicleRecoveryFailReason::MissingRuntimeTransform);
    if (!_runtimeRigidbody.Get()) return fail(VehicleRecoveryFailReason::MissingRigidbody);

    // A parked vehicle keeps its handbrake after the recovery. With a driver at the wheel, the
    // input held from before is cleared and the brake is let go once the routine finishes.
    bool keepHandbrake = true;
    VehicleInputBridge* bridge = _inputBridge.Get();
    if (VehicleDriverMode* mode = _driverMode.Get(); mode && mode->IsDriving()) {
        if (bridge) bridge->ClearInputImmediate();
        keepHandbrake = false;
    }
    ReleasePausedState();
    OnVehicleRecoveryStarted.Invoke(*this);
    if (bridge) bridge->SetHandbrake(true);
    // The offset is along world up, not the point's own up: a point at height 4 with the default
    // 2.5 puts the body at 6.5, from where it drops. The point also sets the facing.
    SetVehiclePose(point->position() + engine::Vector3(0, _recoveryVerticalOffset, 0), point->rotation());

    // Released a second time because listeners of the started event have run since the first.
    ReleasePausedState();
    // Only an enabled controller is switched off and on; a disabled one stays disabled.
    if (engine::VehicleController* controller = _vehicleController.Get(); controller && controller->enabled()) {
        controller->SetEnabled(false);
        controller->SetEnabled(true);
    }
    // The routine waits first, so listeners of the recovered event run while the handbrake is
    // still on.
    StartRoutine(FinishRecovery(keepHandbrake));
    OnVehicleRecovered.Invoke(*this);
    return true;
}

// One physics step after the teleport the body is free again; a driven machine drives, a parked
// one stays on its handbrake.
engine::Routine VehicleRecoveryService::FinishRecovery(bool keepHandbrake) {
    co_await engine::WaitForFixedUpdate{};
    MakeDynamic();
    // References are read again after the wait, since the objects may have gone in the meantime.
    if (VehicleInputBridge* bridge = _inputBridge.Get()) bridge->SetHandbrake(keepHandbrake);
    if (engine::Rigidbody* body = _runtimeRigidbody.Get()) body->WakeUp();
}

// ----- the stuck rule --------------------------------------------------------------------------

bool VehicleRecoveryService::IsCurrentPoseValid() const {
    const engine::Transform* runtime = _runtimeTransform.Get();
    if (!runtime) return false;
    // Rejects a vehicle on its side or roof even when the limits are set as wide as 180 degrees,
    // where the angle test below would pass everything.
    if (engine::Vector3::Dot(runtime->up(), engine::Vector3(0, 1, 0)) <= 0) return false;
    const engine::Vector3 euler = runtime->eulerAngles();
    // Yaw plays no part. An angle of 350 counts as 10 degrees of tilt, and exactly the limit still
    // passes.
    if (std::fabs(Signed(euler.x)) > _maxAllowedPitch || std::fabs(Signed(euler.z)) > _maxAllowedRoll) return false;
    const engine::Vector3 start = runtime->position() + engine::Vector3(0, _groundCheckStartHeight, 0);
    // The machine's own parts (and its seated driver) are not the ground under it.
    const engine::Transform* root = _vehicle.Get() ? _vehicle.Get()->transform() : runtime;
    std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(start, engine::Vector3(0, -1, 0), hits, _groundCheckDistance, _groundCheckMask,
                                engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : hits) {
        const engine::Transform* t = hit.collider ? hit.collider->transform() : hit.transform;
        if (t && (t == root || t->IsChildOf(root))) continue;
        // Taking the start height off again gives the height of the pivot: pivot at 10, start at
        // 12 and ground at 3 give 7, which is over the default 6. Ground between the pivot and the
        // start counts as 0.
        const float height = std::max(0.0f, start.y - hit.point.y - _groundCheckStartHeight);
        return height <= _maxAllowedHeightAboveGround;
    }
    // No ground within reach is invalid too. By default the ray ends 18 m below the pivot, as 2 of
    // its 20 m lie above it.
    return false;
}

engine::Transform* VehicleRecoveryService::RuntimeTransform() const { return _runtimeTransform.Get(); }
engine::Rigidbody* VehicleRecoveryService::RuntimeRigidbody() const { return _runtimeRigidbody.Get(); }
engine::VehicleController* VehicleRecoveryService::VehicleController() const { return _vehicleController.Get(); }
engine::VehicleController* VehicleRecoveryService::RigidbodyPause() const { return _rigidbodyPause.Get(); }
engine::Transform* VehicleRecoveryService::BasePoint() const { return _basePoint.Get(); }
::Vehicle* VehicleRecoveryService::Vehicle() const { return _vehicle.Get(); }
VehicleDriverMode* VehicleRecoveryService::DriverMode() const { return _driverMode.Get(); }
