/*
 * Keeps a fuel level between 0 and the tank size and turns horizontal travel into consumption.
 * Refills, burning and loads all go through SetCurrentFuelInternal, which clamps the level, tells
 * listeners and updates the drive block; SetMaxFuel trims the level directly. Tick measures travel
 * from the last tracked position and hands it to ConsumeByDistance only while the driver is asking
 * for drive. The recovery handlers reset that same position, so a teleport costs nothing. The
 * save, load and recovery handlers are bound only while the component is enabled.
 */
#include "game/vehicles/VehicleFuelService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/VehicleController.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "game/vehicles/VehicleRecoveryService.h"

namespace {

// The tolerance is a millionth of the larger magnitude, about 0.0001 at a level of 100. Against 0
// it shrinks with the other value, so emptying a nearly dry tank still counts as a change.
bool ApproximatelyEqual(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

std::string Fixed3(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
    return buffer;
}

}  // namespace

// Lowering the size trims the level: 80 in a tank of 100 becomes 50 when the size is set to 50.
// Raising it leaves the level alone. No event is raised here.
void VehicleFuelService::SetMaxFuel(float v) {
    if (!std::isfinite(v)) return;
    _maxFuel = std::max(0.0f, v);
    _currentFuel = std::min(_currentFuel, _maxFuel);
}
void VehicleFuelService::SetBaseConsumptionPerMeter(float v) {
    if (std::isfinite(v)) _baseConsumptionPerMeter = std::max(0.0f, v);
}
void VehicleFuelService::SetMaxTrackedDistancePerFrame(float v) {
    if (std::isfinite(v)) _maxTrackedDistancePerFrame = std::max(0.1f, v);
}
void VehicleFuelService::SetMovementTracker(engine::Transform* tracker) {
    _movementTracker = tracker;
    // Without a new starting point, the gap between the old and the new transform would be
    // measured as travel.
    ResetTrackedPosition();
}

float VehicleFuelService::FuelNormalized() const {
    return _maxFuel > 0 ? std::clamp(_currentFuel / _maxFuel, 0.0f, 1.0f) : 0.0f;
}

// Fills only the empty references, so a tracker given through SetMovementTracker is kept. The
// vehicle must come first because the other lookups start from it, and the recovery service must
// precede the tracker, which prefers its transform.
void VehicleFuelService::AssignReferences() {
    if (!_vehicle.Get()) _vehicle = GetComponentInParent<::Vehicle>();
    ::Vehicle* vehicle = _vehicle.Get();
    if (vehicle) vehicle->AssignReferences();
    if (!_driverMode.Get() && vehicle) _driverMode = vehicle->DriverMode();
    if (!_inputBridge.Get() && vehicle) _inputBridge = vehicle->gameObject()->GetComponentInChildren<VehicleInputBridge>(true);
    if (!_recoveryService.Get() && vehicle) _recoveryService = vehicle->RecoveryService();
    if (!_movementTracker.Get()) {
        VehicleRecoveryService* recovery = _recoveryService.Get();
        if (engine::Transform* runtime = recovery ? recovery->RuntimeTransform() : nullptr)
            _movementTracker = runtime;
        else if (auto* controller = vehicle ? vehicle->gameObject()->GetComponentInChildren<engine::VehicleController>(true) : nullptr)
            _movementTracker = controller->transform();
    }
}

void VehicleFuelService::Awake() {
    AssignReferences();
    // The tank starts full at its configured size; a later load replaces this level.
    SetCurrentFuelInternal(_maxFuel, true, false);
    ResetTrackedPosition();
}

void VehicleFuelService::OnEnable() {
    Bind(true);
    SyncDriveBlock();
    ResetTrackedPosition();
}

void VehicleFuelService::OnDisable() { Bind(false); }

void VehicleFuelService::Bind(bool on) {
    // Makes repeated calls harmless, so no handler is added twice or removed without having been
    // added.
    if (_isBound == on) return;
    _isBound = on;
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(VehicleFuelService::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(VehicleFuelService::OnLoadSave));
    BindEvent(on, VehicleRecoveryService::OnVehicleRecoveryStarted, this, ENGINE_METHOD(VehicleFuelService::OnRecoveryEvent));
    BindEvent(on, VehicleRecoveryService::OnVehicleRecovered, this, ENGINE_METHOD(VehicleFuelService::OnRecoveryEvent));
}

// ----- the level -------------------------------------------------------------------------------

void VehicleFuelService::SetCurrentFuelInternal(float target, bool notifyListeners, bool raiseFuelEndedEvent) {
    if (!std::isfinite(target)) return;
    target = std::clamp(target, 0.0f, _maxFuel);
    // An equal level is not stored again, but listeners are still told when asked for. The
    // fuel-ended event cannot fire on this path.
    if (ApproximatelyEqual(target, _currentFuel)) {
        if (notifyListeners) OnFuelNormalizedChanged.Invoke(FuelNormalized());
        SyncDriveBlock();
        return;
    }
    const float before = _currentFuel;
    _currentFuel = target;
    if (notifyListeners) OnFuelNormalizedChanged.Invoke(FuelNormalized());
    SyncDriveBlock();
    // Fires only on the step from above 0 down to 0, after the level is stored and driving is
    // blocked, so handlers see the final state. Refills and loads pass false: loading an empty
    // tank blocks driving without reporting that it ran dry.
    if (before > 0 && raiseFuelEndedEvent && _currentFuel <= 0) OnFuelEnded.Invoke();
}

void VehicleFuelService::SyncDriveBlock() {
    if (VehicleInputBridge* bridge = _inputBridge.Get()) bridge->SetDriveInputBlockedByFuel(!(_currentFuel > 0));
}

void VehicleFuelService::Refill(float amount) {
    // The negated test also turns away NaN, which a plain "amount <= 0" would let through.
    // Overfilling is clamped later: 80 plus 30 in a tank of 100 gives 100.
    if (!(amount > 0)) return;
    SetCurrentFuelInternal(_currentFuel + amount, true, false);
}

void VehicleFuelService::ResetToFull() { SetCurrentFuelInternal(std::max(0.0f, _maxFuel), true, false); }

bool VehicleFuelService::CanConsume(float amount) const { return !(amount > 0) || amount <= _currentFuel; }

bool VehicleFuelService::ConsumeByDistance(float traveledDistance) {
    if (!(traveledDistance > 0) || !(_baseConsumptionPerMeter > 0)) return true;
    const float amount = _baseConsumptionPerMeter * traveledDistance;
    if (!(amount > 0) || amount <= _currentFuel) {
        SetCurrentFuelInternal(_currentFuel - amount, true, true);
        return true;
    }
    SetCurrentFuelInternal(0, true, true);
    return false;
}

// ----- burning ---------------------------------------------------------------------------------

void VehicleFuelService::ResetTrackedPosition() {
    engine::Transform* tracker = _movementTracker.Get();
    _hasLastTrackedPosition = tracker != nullptr;
    if (tracker) _lastTrackedPosition = tracker->position();
}

std::string VehicleFuelService::VehicleName() const {
    const ::Vehicle* vehicle = _vehicle.Get();
    if (vehicle && !vehicle->VehicleId().empty()) return vehicle->VehicleId();
    return name();
}

void VehicleFuelService::Tick() {
    SyncDriveBlock();
    engine::Transform* tracker = _movementTracker.Get();
    if (!tracker) return;
    const engine::Vector3 now = tracker->position();
    // The first sighting only sets the starting point, as there is nothing yet to measure from.
    if (!_hasLastTrackedPosition) {
        _lastTrackedPosition = now;
        _hasLastTrackedPosition = true;
        return;
    }
    // Height is left out: moving 3 along x and 4 along z while rising 10 counts as 5.
    const float dx = now.x - _lastTrackedPosition.x, dz = now.z - _lastTrackedPosition.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // Moved on before the checks below, so travel that is not charged now is dropped and never
    // added to a later frame's distance.
    _lastTrackedPosition = now;
    const VehicleDriverMode* mode = _driverMode.Get();
    const VehicleInputBridge* bridge = _inputBridge.Get();
    // A step over the limit is skipped whole, not shortened: with the default of 5, a step of 5
    // burns fuel and one of 5.1 burns none.
    if (!(distance > 0) || !mode || !mode->IsDriving() || !bridge || !bridge->HasDriveInputRequested() ||
        !(_baseConsumptionPerMeter > 0) || distance > _maxTrackedDistancePerFrame)
        return;
    // Logged before burning, so the fuel shown is the level before this step.
    if (_enableFuelConsumptionDebugLog)
        engine::Log::Info("[VehicleFuelService] Vehicle=" + VehicleName() + " | Distance=" + Fixed3(distance) + "m | " +
                          "Consumption=" + Fixed3(distance * _baseConsumptionPerMeter) + " | Fuel=" + Fixed3(_currentFuel));
    ConsumeByDistance(distance);
}

void VehicleFuelService::Update() { Tick(); }

bool VehicleFuelService::IsOwnRecovery(const VehicleRecoveryService& service) const {
    // The recovery events are shared by all vehicles, so the sender is compared by identity.
    // Without a recovery service of its own, this tank matches no sender.
    return &service == _recoveryService.Get();
}

// A recovery teleport is no drive: the measurement starts again where the machine lands.
void VehicleFuelService::OnRecoveryEvent(VehicleRecoveryService& service) {
    if (IsOwnRecovery(service)) ResetTrackedPosition();
}

// ----- the slot --------------------------------------------------------------------------------

void VehicleFuelService::OnPrepareToSave() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot) return;
    auto record = std::make_shared<VehicleFuelSaveData>();
    record->HasSavedFuel = true;
    record->CurrentFuel = _currentFuel;
    record->MaxFuel = _maxFuel;
    slot->VehicleFuel = std::move(record);
}

void VehicleFuelService::OnLoadSave(SaveData& data) {
    // Holding the slot here keeps it alive while the raw record pointer below is in use.
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    const VehicleFuelSaveData* record = slot ? slot->VehicleFuel.get() : nullptr;
    if (!record || !record->HasSavedFuel) {
        SetCurrentFuelInternal(_maxFuel, true, false);
        return;
    }
    // A level or size that is no number tells nothing of the tank: a full tank of its own size.
    if (!record->IsCurrentFuelNumber || !record->IsMaxFuelNumber) {
        ReportSaveRepair("VehicleFuelService", "VehicleFuel of " + VehicleName() +
                                                   " holds no number for its " +
                                                   (!record->IsCurrentFuelNumber ? "level" : "size") +
                                                   ": a full tank of " + Fixed3(_maxFuel));
        SetCurrentFuelInternal(_maxFuel, true, false);
        return;
    }
    // The saved size replaces the configured one before the level is checked. A save of 120 out of
    // 150 therefore stays 120 in a tank configured for 100. A saved size of 0 or less keeps the
    // configured size.
    if (record->MaxFuel > 0) _maxFuel = record->MaxFuel;
    float level = record->CurrentFuel;
    if (level < 0 || level > _maxFuel) {
        // With a size of 150, a level of 170 is held at 150 and one of -5 at 0.
        const float held = std::clamp(level, 0.0f, _maxFuel);
        ReportSaveRepair("VehicleFuelService", "VehicleFuel of " + VehicleName() + " holds the level " + Fixed3(level) +
                                                   " outside 0.." + Fixed3(_maxFuel) + ": held at " + Fixed3(held));
        level = held;
    }
    // Set directly so listeners hear of it even when the level equals the one at creation.
    SetCurrentFuelInternal(level, true, false);
}

::Vehicle* VehicleFuelService::Vehicle() const { return _vehicle.Get(); }
VehicleDriverMode* VehicleFuelService::DriverMode() const { return _driverMode.Get(); }
VehicleInputBridge* VehicleFuelService::InputBridge() const { return _inputBridge.Get(); }
VehicleRecoveryService* VehicleFuelService::RecoveryService() const { return _recoveryService.Get(); }
