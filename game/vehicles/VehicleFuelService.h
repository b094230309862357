#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class SaveData;
class Vehicle;
class VehicleDriverMode;
class VehicleInputBridge;
class VehicleRecoveryService;

namespace engine {
class Transform;
}

// A vehicle's tank. It burns fuel for every metre the machine is driven across the ground (not
// for height, not for a teleport, not while it only rolls), blocks drive both ways while it is
// empty, and keeps its level in the slot.
class VehicleFuelService : public engine::Behaviour {
public:
    // The level as a fraction of the tank on every change (and when a load sets it).
    engine::Event<float> OnFuelNormalizedChanged;
    // The tank ran dry while driving.
    engine::Event<> OnFuelEnded;

    // Settings, clamped as the editor would.
    void SetMaxFuel(float v);  // not below 0
    void SetBaseConsumptionPerMeter(float v);  // not below 0
    void SetMaxTrackedDistancePerFrame(float v);  // not below 0.1
    void SetEnableFuelConsumptionDebugLog(bool on) { _enableFuelConsumptionDebugLog = on; }
    // The transform whose travel is measured; by default the recovery service's body, else the
    // vehicle physics component's.
    void SetMovementTracker(engine::Transform* tracker);
    float MaxTrackedDistancePerFrame() const { return _maxTrackedDistancePerFrame; }

    float MaxFuel() const { return _maxFuel; }
    float CurrentFuel() const { return _currentFuel; }
    float BaseConsumptionPerMeter() const { return _baseConsumptionPerMeter; }
    bool HasFuel() const { return _currentFuel > 0; }
    bool CanDrive() const { return _currentFuel > 0; }
    // current / max within 0..1; 0 without a capacity.
    float FuelNormalized() const;
    ::Vehicle* Vehicle() const;
    VehicleDriverMode* DriverMode() const;
    VehicleInputBridge* InputBridge() const;
    VehicleRecoveryService* RecoveryService() const;

    // Adds fuel (nothing for 0 or less), up to the tank's size.
    void Refill(float amount);
    void ResetToFull();
    // Whether `amount` is there to burn (0 or less always is).
    bool CanConsume(float amount) const;
    // Burns rate x distance; false when that emptied the tank before the distance was covered.
    bool ConsumeByDistance(float traveledDistance);
    // The frame's work: the drive block, then the travel since the last frame, burnt when driven.
    void Tick();

    // The references from the vehicle's tree (the empty ones), as at creation.
    void AssignReferences();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetCurrentFuelInternal(float target, bool notifyListeners, bool raiseFuelEndedEvent);
    void SyncDriveBlock();
    void ResetTrackedPosition();
    bool IsOwnRecovery(const VehicleRecoveryService& service) const;
    void Bind(bool on);
    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    void OnRecoveryEvent(VehicleRecoveryService& service);
    std::string VehicleName() const;

    engine::Ref<::Vehicle> _vehicle;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<VehicleInputBridge> _inputBridge;
    engine::Ref<VehicleRecoveryService> _recoveryService;
    engine::Ref<engine::Transform> _movementTracker;

    float _maxFuel = 100;
    float _baseConsumptionPerMeter = 0;
    float _maxTrackedDistancePerFrame = 5;
    bool _enableFuelConsumptionDebugLog = false;

    float _currentFuel = 0;
    engine::Vector3 _lastTrackedPosition{};
    bool _hasLastTrackedPosition = false;
    bool _isBound = false;
};
