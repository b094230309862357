/*
 * Writes one record into the active save slot when a save is prepared, and reads it back in two
 * passes after a load. OnLoadSave checks the record, registers a load operation and applies the
 * pose at once; a routine applies it again at the end of the frame and then reseats the driver.
 * CompleteOperation closes the registered operation, whether the routine finishes, is replaced by
 * a newer load or is cut off by OnDisable.
 */
#include "game/vehicles/VehiclePersistence.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "game/player/MobileController.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/LoadRestoreStep.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "game/vehicles/VehicleRecoveryService.h"

namespace {

// An empty optional counts as not finite, so a true result also means that the value may be
// dereferenced.
bool Finite(const std::optional<LightVector3>& v) {
    return v && std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z);
}

float Degrees0To360(float a) {
    // fmod keeps the sign: 725 gives 5, while -30 stays -30 and becomes 330 on the next line.
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360;
    // A tiny negative such as -0.000001 plus 360 rounds to exactly 360 in a float; it is turned
    // into 0 to keep the range half open.
    return a >= 360 ? 0 : a;
}

std::string Describe(const LightVector3& v) {
    char buffer[96];
    // Three floats near the largest value would need more than 120 characters; snprintf cuts the
    // text to fit and still terminates it.
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

}  // namespace

void VehiclePersistence::AssignReferences() {
    if (!_vehicle.Get()) _vehicle = GetComponent<Vehicle>();
    Vehicle* vehicle = _vehicle.Get();
    if (!vehicle) return;
    vehicle->AssignReferences();
    if (!_driverMode.Get()) _driverMode = vehicle->DriverMode();
    if (!_recoveryService.Get()) _recoveryService = vehicle->RecoveryService();
    if (!_inputBridge.Get()) _inputBridge = vehicle->gameObject()->GetComponentInChildren<VehicleInputBridge>(true);
}

void VehiclePersistence::Awake() { AssignReferences(); }
void VehiclePersistence::OnEnable() { Bind(true); }

void VehiclePersistence::OnDisable() {
    Bind(false);
    if (_restoreRoutine) StopRoutine(_restoreRoutine);
    _restoreRoutine.Clear();
    // A restore cut short here must still close its operation, or the load would stay open.
    CompleteOperation();
}

void VehiclePersistence::Bind(bool on) {
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(VehiclePersistence::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(VehiclePersistence::OnLoadSave));
}

std::string VehiclePersistence::SaveId() const {
    const Vehicle* vehicle = _vehicle.Get();
    if (!vehicle) return {};
    if (!vehicle->VehicleId().empty()) return vehicle->VehicleId();
    const VehicleDefinition* definition = vehicle->Definition();
    return definition ? definition->Id : std::string();
}

// ----- saving ----------------------------------------------------------------------------------

void VehiclePersistence::OnPrepareToSave() {
    SaveSystem* saves = SaveSystem::Instance();
    VehicleRecoveryService* recovery = _recoveryService.Get();
    GameController* controller = GameController::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    // Without a slot, recovery service or controller nothing is written, and a record already in
    // the slot stays.
    if (!slot || !recovery || !controller) return;
    engine::Vector3 position;
    engine::Quaternion rotation;
    recovery->GetCurrentPose(position, rotation);
    const engine::Vector3 euler = rotation.eulerAngles();
    auto record = std::make_shared<VehicleRuntimeSaveData>();
    record->HasSavedState = true;
    record->VehicleId = SaveId();
    record->Scene = controller->Scene();
    record->Position = LightVector3(position);
    record->EulerAngles = LightVector3(Degrees0To360(euler.x), Degrees0To360(euler.y), Degrees0To360(euler.z));
    const VehicleInputBridge* bridge = _inputBridge.Get();
    record->IsHandbrakeApplied = bridge && bridge->IsHandbrakeApplied();
    const VehicleDriverMode* mode = _driverMode.Get();
    record->WasDriving = mode && mode->IsDriving();
    slot->VehicleRuntime = std::move(record);
}

// ----- restoring -------------------------------------------------------------------------------

bool VehiclePersistence::CanRestore(const VehicleRuntimeSaveData* record, bool logRefusal) const {
    const GameController* controller = GameController::Instance();
    if (!record || !record->HasSavedState || !_recoveryService.Get() || !controller) return false;
    if (record->Scene != controller->Scene() || record->VehicleId != SaveId()) return false;
    // This has to come before the position is dereferenced below, since both fields are optional.
    if (!Finite(record->Position) || !Finite(record->EulerAngles)) return false;
    // A damaged file must not drop the machine, and the player seated on it, out of the world.
    if (!MobileController::IsPlaceable(record->Position->ToVector3())) {
        // OnLoadSave asks for the warning and the end-of-frame pass does not, so one bad record is
        // not reported by both.
        if (logRefusal)
            engine::Log::Warning("[VehiclePersistence] " + SaveId() + " is saved at " + Describe(*record->Position) +
                                 ", where nothing could stand: it stays where the scene put it");
        return false;
    }
    return true;
}

const VehicleRuntimeSaveData* VehiclePersistence::ActiveRecord() const {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    return slot ? slot->VehicleRuntime.get() : nullptr;
}

void VehiclePersistence::ApplySavedPose(const VehicleRuntimeSaveData& record) {
    VehicleRecoveryService* recovery = _recoveryService.Get();
    if (!recovery) return;
    if (VehicleInputBridge* bridge = _inputBridge.Get()) bridge->ClearInputImmediate();
    recovery->ApplyRuntimePose(record.Position->ToVector3(), engine::Quaternion::Euler(record.EulerAngles->ToVector3()),
                               record.IsHandbrakeApplied);
    // A machine still waiting for its first fill stays frozen where it was put.
    if (VehicleDriverMode* mode = _driverMode.Get()) mode->RefreshUnlockLock();
}

void VehiclePersistence::OnLoadSave(SaveData& data) {
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    const VehicleRuntimeSaveData* record = slot ? slot->VehicleRuntime.get() : nullptr;
    // A refused record returns before the block below, so a restore already running is not
    // disturbed by it.
    if (!CanRestore(record, true)) return;
    // A second load before the first has finished: both use the same source name, so the old
    // operation is closed before the new one is registered.
    if (_restoreRoutine) {
        StopRoutine(_restoreRoutine);
        _restoreRoutine.Clear();
        CompleteOperation();
    }
    SaveSystem* saves = SaveSystem::Instance();
    // The result is kept so that CompleteOperation closes only an operation that was really
    // accepted.
    _isLoadRestoreRegistered = saves && saves->RegisterLoadRestoreOperation(LoadRestoreSource);
    ApplySavedPose(*record);
    _restoreRoutine = StartRoutine(RestoreAtEndOfFrame());
}

// The player's own placement comes after the load's handlers: the seat takes him back only once
// the frame is over.
engine::Routine VehiclePersistence::RestoreAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    RunLoadRestoreStep(LoadRestoreSource, [this] {
        // The record is looked up and checked again because the slot may hold another one, or
        // none, after the wait; no pointer is kept across it.
        const VehicleRuntimeSaveData* record = ActiveRecord();
        if (!CanRestore(record, false)) return;
        ApplySavedPose(*record);
        if (record->WasDriving)
            if (VehicleDriverMode* mode = _driverMode.Get()) mode->TryRestoreDrivingState();
    });
    _restoreRoutine.Clear();
    CompleteOperation();
}

void VehiclePersistence::CompleteOperation() {
    if (!_isLoadRestoreRegistered) return;
    // Cleared before the call, so a repeated or nested CompleteOperation finds nothing left to
    // close.
    _isLoadRestoreRegistered = false;
    if (SaveSystem* saves = SaveSystem::Instance()) saves->CompleteLoadRestoreOperation(LoadRestoreSource);
}
