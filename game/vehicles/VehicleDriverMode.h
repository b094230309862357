#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/storage/EnumTraits.h"
#include "engine/time/Routine.h"

class SaveData;
class Vehicle;
class VehicleDrivingUI;
class VehicleFuelService;
class VehicleInputBridge;
class VehicleOrbitCameraController;
class VehicleRecoveryService;
enum class DamageType;

namespace engine {
class GameObject;
class Transform;
class VirtualCamera;
}

// Where the player is with a vehicle: on foot, climbing in, at the wheel, climbing out.
enum class VehicleDrivingState { Outside = 0, Entering = 1, Driving = 2, Exiting = 3 };
ENGINE_ENUM_NAMES(VehicleDrivingState, Outside, Entering, Driving, Exiting)

// The driver's seat of a vehicle: moves the player from walking into the seat and back, hands the
// drive controls and the driving camera over with a timed transition, keeps the player on the
// seat, tells the rest of the game through six static events, and keeps a vehicle the player has
// not unlocked frozen where it stands. One vehicle is in use at a time: CurrentActiveMode.
class VehicleDriverMode : public engine::Behaviour {
public:
    // In the order one trip raises them; each carries the driver mode that raises it.
    static inline engine::Event<VehicleDriverMode&> OnVehicleEnterRequested;
    static inline engine::Event<VehicleDriverMode&> OnVehicleEnterStarted;
    static inline engine::Event<VehicleDriverMode&> OnVehicleControlEnabled;
    // Not raised when the driving state is restored after a load.
    static inline engine::Event<VehicleDriverMode&> OnVehicleControlEnabledByPlayer;
    static inline engine::Event<VehicleDriverMode&> OnVehicleExitStarted;
    static inline engine::Event<VehicleDriverMode&> OnVehicleExited;

    // The mode being entered, driven or left; null on foot.
    static VehicleDriverMode* CurrentActiveMode();

    // Editor data of the vehicle's tree.
    struct Parts {
        Vehicle* vehicle = nullptr;
        VehicleInputBridge* inputBridge = nullptr;
        engine::Transform* enterPoint = nullptr;
        engine::Transform* seatPoint = nullptr;
        engine::Transform* exitPoint = nullptr;
        engine::Transform* cameraFollowTarget = nullptr;
        engine::Transform* cameraLookTarget = nullptr;
        engine::VirtualCamera* drivingCamera = nullptr;
        VehicleOrbitCameraController* orbitCameraController = nullptr;
        // Makes the driving screen the first time the player climbs in.
        std::function<engine::GameObject*()> drivingUITemplate;
    };
    void SetParts(Parts parts);
    void SetCameraTransitionDuration(float seconds);  // not below 0
    float CameraTransitionDuration() const { return _cameraTransitionDuration; }

    VehicleDrivingState State() const { return _state; }
    const std::string& VehicleId() const;
    ::Vehicle* Vehicle() const;
    VehicleInputBridge* InputBridge() const;
    bool IsControlGranted() const { return _state == VehicleDrivingState::Driving; }
    bool IsDriving() const { return _state == VehicleDrivingState::Entering || _state == VehicleDrivingState::Driving; }
    VehicleRecoveryService* RecoveryService() const;
    VehicleOrbitCameraController* OrbitCameraController() const;
    VehicleFuelService* FuelService() const;
    engine::Transform* EnterPoint() const;
    engine::Transform* SeatPoint() const;
    engine::Transform* ExitPoint() const;
    engine::Transform* CameraFollowTarget() const;
    engine::Transform* CameraLookTarget() const;
    VehicleDrivingUI* DrivingUI() const;
    bool IsLockedUntilVehicleUnlock() const { return _isLockedUntilVehicleUnlock; }

    // True when the last exit was forced by the player's death; a revive clears it.
    bool IsExitDueToPlayerDeath = false;

    // Refused (false) without a vehicle, input bridge, seat or exit point, outside Outside, while
    // another vehicle is in use, while a large screen is open or without a player.
    bool CanEnterVehicle() const;
    bool TryEnterVehicle();
    // After a load in which the player was driving: the same checks but the screens'.
    bool TryRestoreDrivingState();
    // Only while Driving: the exit sequence.
    bool TryExitVehicle();
    // Thrown out at death: at once, without the transition; the HUD stays hidden.
    bool ForceExitVehicleOnPlayerDeath();
    // Only while entering or driving and with a recovery service.
    bool TryRecoverFromStuck();
    void EnsurePlayerCollisionsDisabledWhileDriving();

    // Unlocked as the slot says: released, else frozen (kinematic, still, system handbrake on).
    void RefreshUnlockLock();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Bind(bool on);
    void AssignReferences();
    bool PassesEnterChecks() const;
    bool IsVehicleUnlocked() const;
    void ApplyUnlockLock();
    void ReleaseUnlockLock();
    void BeginEnterSequence(bool isRestoringDrivingState);
    engine::Routine EnterRoutine();
    engine::Routine ExitRoutine();
    void StopTransition();
    void PreparePlayer();
    void PrepareVehicle();
    void ShowDrivingUI();
    void GrantControl();
    void PrepareVehicleExit();
    void CompleteVehicleExit();
    void SwitchPlayerCollisionsOff();
    void RestorePlayerWorldScale(engine::Transform* player);
    void KeepPlayerSeated();
    void SetCameraBlend();
    void Forget();

    void OnLoadSave(SaveData&);
    void OnVehicleUnlocked(VehicleFuelService& fuel);
    void OnDie(DamageType);
    void OnRevive();
    void OnEnterPause();
    void OnExitPause();

    engine::Ref<::Vehicle> _vehicle;
    engine::Ref<VehicleInputBridge> _inputBridge;
    engine::Ref<VehicleRecoveryService> _recoveryService;
    engine::Ref<VehicleFuelService> _fuelService;
    engine::Ref<engine::Transform> _enterPoint, _seatPoint, _exitPoint, _cameraFollowTarget, _cameraLookTarget;
    engine::Ref<engine::VirtualCamera> _drivingCamera;
    engine::Ref<VehicleOrbitCameraController> _orbitCameraController;
    float _cameraTransitionDuration = 1.0f;
    std::function<engine::GameObject*()> _drivingUITemplate;

    engine::Ref<VehicleDrivingUI> _drivingUI;
    engine::RoutineHandle _transitionRoutine;
    VehicleDrivingState _state = VehicleDrivingState::Outside;
    engine::Vector3 _cachedPlayerWorldScale{1, 1, 1};
    bool _hasCachedPlayerWorldScale = false;
    bool _cachedPlayerDetectCollisions = true;
    bool _hasCachedPlayerDetectCollisions = false;
    bool _cachedPlayerFootstepsEnabled = true;
    bool _hasCachedPlayerFootstepsEnabled = false;
    bool _isRestoringDrivingState = false;
    bool _isLockedUntilVehicleUnlock = false;
    bool _isInputPausedByPauseMenu = false;
    bool _referencesAssigned = false;
    mutable bool _missingReported = false;
};
