/*
 * Static events shared by all vehicles drive the lock, so each handler first compares the sender
 * with its own reference. A started exit schedules a routine that freezes the body after the
 * delay. An enter request or a recovery cancels that routine and undoes the freeze.
 * _isParkingLocked records that the freeze was made here, and release acts only while it is set.
 */
#include "game/vehicles/VehicleParkingLock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/EventBinding.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "game/vehicles/VehicleRecoveryService.h"

void VehicleParkingLock::SetParkingLockDelay(float seconds) {
    // NaN and infinity leave the old delay in place; -1 becomes 0.
    if (std::isfinite(seconds)) _parkingLockDelay = std::max(0.0f, seconds);
}

void VehicleParkingLock::AssignReferences() {
    if (!_vehicle.Get()) _vehicle = GetComponent<Vehicle>();
    Vehicle* vehicle = _vehicle.Get();
    if (!vehicle) return;
    vehicle->AssignReferences();
    if (!_driverMode.Get()) _driverMode = vehicle->DriverMode();
    if (!_recoveryService.Get()) _recoveryService = vehicle->RecoveryService();
    if (!_inputBridge.Get()) _inputBridge = vehicle->gameObject()->GetComponentInChildren<VehicleInputBridge>(true);
    // The body is known only through the recovery service, so ApplyLock calls this again in case
    // it was not there yet at Awake.
    if (!_runtimeRigidbody.Get())
        if (VehicleRecoveryService* recovery = _recoveryService.Get()) _runtimeRigidbody = recovery->RuntimeRigidbody();
}

void VehicleParkingLock::Awake() { AssignReferences(); }

void VehicleParkingLock::OnEnable() { Bind(true); }

void VehicleParkingLock::OnDisable() {
    Bind(false);
    StopPending();
}

void VehicleParkingLock::Bind(bool on) {
    BindEvent(on, VehicleDriverMode::OnVehicleExitStarted, this, ENGINE_METHOD(VehicleParkingLock::OnVehicleExitStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterRequested, this, ENGINE_METHOD(VehicleParkingLock::OnVehicleEnterRequested));
    BindEvent(on, VehicleRecoveryService::OnVehicleRecoveryStarted, this,
              ENGINE_METHOD(VehicleParkingLock::OnVehicleRecoveryStarted));
}

void VehicleParkingLock::StopPending() {
    if (_parkingLockRoutine) StopRoutine(_parkingLockRoutine);
    _parkingLockRoutine.Clear();
}

void VehicleParkingLock::OnVehicleExitStarted(VehicleDriverMode& mode) {
    if (&mode != _driverMode.Get()) return;
    StopPending();
    _parkingLockRoutine = StartRoutine(LockAfterDelay());
}

engine::Routine VehicleParkingLock::LockAfterDelay() {
    if (_parkingLockDelay > 0) co_await engine::WaitForSeconds{_parkingLockDelay};
    // Back at the wheel meanwhile: nothing to hold.
    if (VehicleDriverMode* mode = _driverMode.Get(); mode && !mode->IsDriving()) ApplyLock();
    // An empty handle is what makes IsLockPending false again.
    _parkingLockRoutine.Clear();
}

void VehicleParkingLock::ApplyLock() {
    AssignReferences();
    engine::Rigidbody* body = _runtimeRigidbody.Get();
    if (!body) return;
    if (VehicleInputBridge* bridge = _inputBridge.Get()) {
        bridge->ClearInputImmediate();
        bridge->SetHandbrake(true);
    }
    // Motion is zeroed while the body is still dynamic, and the kinematic switch comes after it.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->SetIsKinematic(true);
    _isParkingLocked = true;
}

void VehicleParkingLock::ReleaseLock() {
    engine::Rigidbody* body = _runtimeRigidbody.Get();
    // A body that was not locked here is left as it is, so a kinematic state set elsewhere
    // survives. The handbrake is not touched by the release.
    if (!_isParkingLocked || !body) return;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetDetectCollisions(true);
    body->WakeUp();
    _isParkingLocked = false;
}

void VehicleParkingLock::OnVehicleEnterRequested(VehicleDriverMode& mode) {
    if (&mode != _driverMode.Get()) return;
    StopPending();
    ReleaseLock();
}

void VehicleParkingLock::OnVehicleRecoveryStarted(VehicleRecoveryService& service) {
    if (&service != _recoveryService.Get()) return;
    StopPending();
    ReleaseLock();
}
