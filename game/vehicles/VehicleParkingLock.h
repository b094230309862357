#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class Vehicle;
class VehicleDriverMode;
class VehicleInputBridge;
class VehicleRecoveryService;

namespace engine {
class Rigidbody;
}

// Holds a parked vehicle still: shortly after the driver has got out the body turns kinematic with
// the handbrake on, so nothing slides it away or pushes it; getting in or a recovery frees it.
class VehicleParkingLock : public engine::Behaviour {
public:
    void SetParkingLockDelay(float seconds);  // not below 0
    float ParkingLockDelay() const { return _parkingLockDelay; }
    bool IsParkingLocked() const { return _isParkingLocked; }
    bool IsLockPending() const { return static_cast<bool>(_parkingLockRoutine); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AssignReferences();
    void Bind(bool on);
    void OnVehicleExitStarted(VehicleDriverMode& mode);
    void OnVehicleEnterRequested(VehicleDriverMode& mode);
    void OnVehicleRecoveryStarted(VehicleRecoveryService& service);
    engine::Routine LockAfterDelay();
    void StopPending();
    void ApplyLock();
    void ReleaseLock();

    engine::Ref<Vehicle> _vehicle;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<VehicleRecoveryService> _recoveryService;
    engine::Ref<VehicleInputBridge> _inputBridge;
    float _parkingLockDelay = 0.75f;
    engine::RoutineHandle _parkingLockRoutine;
    engine::Ref<engine::Rigidbody> _runtimeRigidbody;
    bool _isParkingLocked = false;
};
