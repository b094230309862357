#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class SaveData;
class Vehicle;
class VehicleDriverMode;
class VehicleInputBridge;
class VehicleRecoveryService;
class VehicleRuntimeSaveData;

// Keeps the vehicle where it was left: its pose, handbrake and whether the player was at the wheel
// go into the slot at every save, and after a load the machine is put back and, when the player was
// driving, the player is seated again one frame later. The load stays open ("VehiclePersistence")
// until that is done.
class VehiclePersistence : public engine::Behaviour {
public:
    static constexpr const char* LoadRestoreSource = "VehiclePersistence";

    // The vehicle's VehicleId, else its definition's Id, else empty.
    std::string SaveId() const;
    // A record this vehicle may take: saved, of the running scene, of this vehicle, finite, and
    // where the player would be allowed to stand (logged when that last check refuses it).
    bool CanRestore(const VehicleRuntimeSaveData* record, bool logRefusal) const;
    bool IsRestoring() const { return static_cast<bool>(_restoreRoutine); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AssignReferences();
    void Bind(bool on);
    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    void ApplySavedPose(const VehicleRuntimeSaveData& record);
    engine::Routine RestoreAtEndOfFrame();
    void CompleteOperation();
    const VehicleRuntimeSaveData* ActiveRecord() const;

    engine::Ref<Vehicle> _vehicle;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<VehicleRecoveryService> _recoveryService;
    engine::Ref<VehicleInputBridge> _inputBridge;
    engine::RoutineHandle _restoreRoutine;
    bool _isLoadRestoreRegistered = false;
};
