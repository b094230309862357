#include "game/vehicles/VehicleDriverMode.h"

#include "engine/core/Ref.h"
#include "game/shell/windows/UIHandler.h"

namespace {
engine::Ref<VehicleDriverMode> g_currentActiveMode;
}

VehicleDriverMode* VehicleDriverMode::CurrentActiveMode() { return g_currentActiveMode.Get(); }

bool VehicleDriverMode::TryEnterVehicle() {
    if (_state != VehicleDriverModeState::Outside || UIHandler::IsVehicleEnterBlocked()) return false;
    _state = VehicleDriverModeState::Entering;
    _isExitDueToPlayerDeath = false;
    g_currentActiveMode = this;
    OnVehicleEnterStarted.Invoke(*this);
    return true;
}

void VehicleDriverMode::FinishEntering() {
    if (_state == VehicleDriverModeState::Entering) _state = VehicleDriverModeState::Driving;
}

void VehicleDriverMode::ExitVehicle(bool isDueToPlayerDeath) {
    if (!IsDriving()) return;
    // The climb out has no animation yet, so Exiting ends at once.
    _state = VehicleDriverModeState::Exiting;
    _isExitDueToPlayerDeath = isDueToPlayerDeath;
    _playerCollisionsOff = false;
    _state = VehicleDriverModeState::Outside;
    Forget();
    OnVehicleExited.Invoke(*this);
}

bool VehicleDriverMode::TryRecoverFromStuck() {
    if (!IsDriving() || !_recovery) return false;
    const bool wereOff = _playerCollisionsOff;
    _playerCollisionsOff = true;
    if (_recovery->MoveToNearestRecoveryPoint(*this)) return true;
    _playerCollisionsOff = wereOff;
    return false;
}

void VehicleDriverMode::Forget() {
    if (g_currentActiveMode.Get() == this) g_currentActiveMode = nullptr;
}

void VehicleDriverMode::OnDisable() { Forget(); }
void VehicleDriverMode::OnDestroy() { Forget(); }
