#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The player's driving mode: getting into a vehicle and out again.
class VehicleDriverMode : public engine::Behaviour {
public:
    static inline engine::Event<VehicleDriverMode&> OnVehicleEnterStarted;
    static inline engine::Event<VehicleDriverMode&> OnVehicleExited;

    // True when the last exit was forced by the player's death.
    bool IsExitDueToPlayerDeath() const { return _isExitDueToPlayerDeath; }

    // Refused while a large screen (inventory, shops, skills, pause) is open; true when the enter
    // sequence started.
    bool TryEnterVehicle();
    void ExitVehicle(bool isDueToPlayerDeath);
    bool IsDriving() const { return _isDriving; }

private:
    bool _isDriving = false;
    bool _isExitDueToPlayerDeath = false;
};
