#include "game/vehicles/VehicleDriverMode.h"

#include "game/shell/windows/UIHandler.h"

bool VehicleDriverMode::TryEnterVehicle() {
    if (_isDriving || UIHandler::IsVehicleEnterBlocked()) return false;
    _isDriving = true;
    _isExitDueToPlayerDeath = false;
    OnVehicleEnterStarted.Invoke(*this);
    return true;
}

void VehicleDriverMode::ExitVehicle(bool isDueToPlayerDeath) {
    if (!_isDriving) return;
    _isDriving = false;
    _isExitDueToPlayerDeath = isDueToPlayerDeath;
    OnVehicleExited.Invoke(*this);
}
