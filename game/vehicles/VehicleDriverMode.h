#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"

class VehicleDriverMode;

// Where the player is with a vehicle: on foot, climbing in, at the wheel, climbing out.
enum class VehicleDriverModeState { Outside = 0, Entering = 1, Driving = 2, Exiting = 3 };
ENGINE_ENUM_NAMES(VehicleDriverModeState, Outside, Entering, Driving, Exiting)

// Puts a stuck vehicle back on its way: moves it to the nearest recovery point of the scene.
class IVehicleRecoveryService {
public:
    virtual ~IVehicleRecoveryService() = default;
    // True when the vehicle was moved.
    virtual bool MoveToNearestRecoveryPoint(VehicleDriverMode& mode) = 0;
};

// The player's driving mode: getting into a vehicle and out again. The HUD and the pause menu read
// the mode being entered, driven or left through CurrentActiveMode.
class VehicleDriverMode : public engine::Behaviour {
public:
    // Raised when the player is seated, before the camera moves.
    static inline engine::Event<VehicleDriverMode&> OnVehicleEnterStarted;
    // Raised when the exit has completed.
    static inline engine::Event<VehicleDriverMode&> OnVehicleExited;

    // The mode of the vehicle being entered, driven or left; null on foot.
    static VehicleDriverMode* CurrentActiveMode();

    VehicleDriverModeState State() const { return _state; }
    // True when the last exit was forced by the player's death; cleared by a revive.
    bool IsExitDueToPlayerDeath() const { return _isExitDueToPlayerDeath; }
    void ClearExitDueToPlayerDeath() { _isExitDueToPlayerDeath = false; }

    // Refused while a large screen (inventory, shops, skills, pause) is open; true when the enter
    // sequence started.
    bool TryEnterVehicle();
    // Seated: the enter sequence has ended and the player drives.
    void FinishEntering();
    void ExitVehicle(bool isDueToPlayerDeath);
    bool IsDriving() const { return _state == VehicleDriverModeState::Entering || _state == VehicleDriverModeState::Driving; }

    // Only while entering or driving and with a recovery service: the player's collisions stay off
    // while the vehicle is moved to the nearest recovery point. True on success; a failed move
    // leaves everything where it was.
    bool TryRecoverFromStuck();
    void SetRecoveryService(IVehicleRecoveryService* service) { _recovery = service; }
    bool ArePlayerCollisionsOff() const { return _playerCollisionsOff; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    void Forget();

    VehicleDriverModeState _state = VehicleDriverModeState::Outside;
    bool _isExitDueToPlayerDeath = false;
    bool _playerCollisionsOff = false;
    IVehicleRecoveryService* _recovery = nullptr;
};
