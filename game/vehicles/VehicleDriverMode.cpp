/*
 * Moves the player from walking to driving one vehicle and back, through the states Outside,
 * Entering, Driving and Exiting. Entering claims a global slot for the active vehicle, remembers
 * the player's scale, collision and footstep settings, seats the player, waits out the camera
 * blend and then grants control; leaving restores those settings at once and frees the slot after
 * the blend. While driving, LateUpdate holds the player to the seat. Apart from this, a lock keeps
 * the vehicle's body kinematic until it is unlocked, and events for saves, death and pause steer
 * the same steps.
 */
#include "game/vehicles/VehicleDriverMode.h"

#include <cmath>
#include <limits>

#include "engine/character/CharacterMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/PauseUI.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDrivingUI.h"
#include "game/vehicles/VehicleFuelService.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "game/vehicles/VehicleOrbitCameraController.h"
#include "game/vehicles/VehicleRecoveryService.h"
#include "game/vehicles/VehicleRefuelInteractable.h"

namespace {
// One slot for all vehicles: EnterRoutine fills it and Forget empties it. While it is held,
// PassesEnterChecks turns the other vehicles down.
engine::Ref<VehicleDriverMode> g_currentActiveMode;

// Approximately zero for a scale axis, as a float comparison with zero would read it.
bool NearZero(float parent, float remembered) {
    // The limit scales with the remembered size: for 1 it is 1e-6, so a parent axis of 1e-7 counts
    // as zero and 0.001 does not. The second term keeps the limit above zero when the remembered
    // size is 0.
    return std::fabs(parent) <= std::max(1e-6f * std::fabs(remembered), 8 * std::numeric_limits<float>::min());
}

// Only the heading is taken, so a seat or exit point tilted with the vehicle does not tilt the
// walking body.
float Yaw(const engine::Transform* t) { return t->eulerAngles().y; }
}  // namespace

VehicleDriverMode* VehicleDriverMode::CurrentActiveMode() { return g_currentActiveMode.Get(); }

// Overwrites each of these parts, with null too. The recovery and fuel services are not among
// them; AssignReferences takes those from the vehicle.
void VehicleDriverMode::SetParts(Parts parts) {
    _vehicle = parts.vehicle;
    _inputBridge = parts.inputBridge;
    _enterPoint = parts.enterPoint;
    _seatPoint = parts.seatPoint;
    _exitPoint = parts.exitPoint;
    _cameraFollowTarget = parts.cameraFollowTarget;
    _cameraLookTarget = parts.cameraLookTarget;
    _drivingCamera = parts.drivingCamera;
    _orbitCameraController = parts.orbitCameraController;
    _drivingUITemplate = std::move(parts.drivingUITemplate);
}

void VehicleDriverMode::SetCameraTransitionDuration(float seconds) {
    // With 0 both routines skip their wait; NaN or infinity falls back to 1 second.
    _cameraTransitionDuration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 1.0f;
}

const std::string& VehicleDriverMode::VehicleId() const {
    // The result is a reference, so the empty answer needs storage that outlives the call.
    static const std::string none;
    const ::Vehicle* v = _vehicle.Get();
    return v ? v->VehicleId() : none;
}

engine::Transform* VehicleDriverMode::CameraLookTarget() const {
    if (engine::Transform* look = _cameraLookTarget.Get()) return look;
    return _cameraFollowTarget.Get();
}

// Fills only what is still empty, so parts given through SetParts are kept and repeated calls do
// no harm to them. The vehicle is looked up first because both services come from it; its orbit
// camera is used only when no child has one.
void VehicleDriverMode::AssignReferences() {
    if (!_vehicle.Get()) _vehicle = GetComponentInParent<::Vehicle>();
    if (!_inputBridge.Get()) _inputBridge = GetComponentInChildren<VehicleInputBridge>(true);
    if (!_orbitCameraController.Get()) _orbitCameraController = GetComponentInChildren<VehicleOrbitCameraController>(true);
    if (::Vehicle* v = _vehicle.Get()) {
        v->AssignReferences();
        if (!_recoveryService.Get()) _recoveryService = v->RecoveryService();
        if (!_fuelService.Get()) _fuelService = v->FuelService();
        if (!_orbitCameraController.Get()) _orbitCameraController = v->OrbitCameraController();
    }
}

void VehicleDriverMode::Awake() {
    // Has to come before RefreshUnlockLock, which reaches the body through the recovery service
    // found here.
    AssignReferences();
    if (engine::VirtualCamera* camera = _drivingCamera.Get()) {
        camera->SetFollow(_cameraFollowTarget.Get());
        camera->SetLookAt(nullptr);
        camera->SetEnabled(false);
    }
    _state = VehicleDrivingState::Outside;
    RefreshUnlockLock();
}

void VehicleDriverMode::OnEnable() { Bind(true); }
void VehicleDriverMode::OnDisable() {
    Bind(false);
    // A disabled vehicle that kept the slot would stop the player from entering another one.
    Forget();
}
void VehicleDriverMode::OnDestroy() { Forget(); }

// One list serves both directions, so an event added here is also released when the component is
// disabled.
void VehicleDriverMode::Bind(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(VehicleDriverMode::OnLoadSave));
    BindEvent(on, VehicleRefuelInteractable::OnVehicleUnlocked, this, ENGINE_METHOD(VehicleDriverMode::OnVehicleUnlocked));
    BindEvent(on, HealthController::OnDie, this, ENGINE_METHOD(VehicleDriverMode::OnDie));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(VehicleDriverMode::OnRevive));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(VehicleDriverMode::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(VehicleDriverMode::OnExitPause));
}

void VehicleDriverMode::Forget() {
    // Checked first, so that disabling a parked vehicle does not clear the slot of the one being
    // driven.
    if (g_currentActiveMode.Get() == this) g_currentActiveMode = nullptr;
}

// ----- entering --------------------------------------------------------------------------------

bool VehicleDriverMode::PassesEnterChecks() const {
    // Names the first gap in this order: with neither seat nor exit point, the warning says "seat
    // point".
    const char* missing = !_vehicle.Get()       ? "vehicle"
                          : !_inputBridge.Get() ? "input bridge"
                          : !_seatPoint.Get()   ? "seat point"
                          : !_exitPoint.Get()   ? "exit point"
                                                : nullptr;
    if (missing) {
        // The check may be asked again and again, so the flag holds the warning to one.
        if (!_missingReported) engine::Log::Warning("[VehicleDriverMode] " + name() + " has no " + missing + ": it cannot be entered");
        _missingReported = true;
        return false;
    }
    // Refuses a second entry while the first is still blending in, and during an exit.
    if (_state != VehicleDrivingState::Outside) return false;
    VehicleDriverMode* current = CurrentActiveMode();
    return !current || current == this;
}

bool VehicleDriverMode::CanEnterVehicle() const {
    // The UI block applies to entry by the player only; TryRestoreDrivingState goes past it.
    if (!PassesEnterChecks() || UIHandler::IsVehicleEnterBlocked()) return false;
    return PlayerManager::Instance() != nullptr;
}

bool VehicleDriverMode::TryEnterVehicle() {
    if (!CanEnterVehicle()) return false;
    BeginEnterSequence(false);
    return true;
}

bool VehicleDriverMode::TryRestoreDrivingState() {
    if (!PassesEnterChecks() || !PlayerManager::Instance()) return false;
    BeginEnterSequence(true);
    return true;
}

void VehicleDriverMode::StopTransition() {
    if (_transitionRoutine) StopRoutine(_transitionRoutine);
    _transitionRoutine.Clear();
}

// An earlier transition is stopped first, so two routines do not work on the same state. The lock
// is released so the body is no longer kinematic when control comes, and the restoring flag is
// kept for GrantControl to read after the wait.
void VehicleDriverMode::BeginEnterSequence(bool isRestoringDrivingState) {
    StopTransition();
    ReleaseUnlockLock();
    _isRestoringDrivingState = isRestoringDrivingState;
    IsExitDueToPlayerDeath = false;
    _transitionRoutine = StartRoutine(EnterRoutine());
}

engine::Routine VehicleDriverMode::EnterRoutine() {
    // State and slot are set before the first event, so its listeners already see this vehicle as
    // the active one.
    _state = VehicleDrivingState::Entering;
    g_currentActiveMode = this;
    OnVehicleEnterRequested.Invoke(*this);
    PreparePlayer();
    PrepareVehicle();
    ShowDrivingUI();
    // Sent once the player is seated; this is the event on which the cargo lid swings shut. Input
    // stays locked until the wait is over.
    OnVehicleEnterStarted.Invoke(*this);
    if (_cameraTransitionDuration > 0) co_await engine::WaitForSeconds{_cameraTransitionDuration};
    GrantControl();
}

void VehicleDriverMode::SwitchPlayerCollisionsOff() {
    PlayerManager* player = PlayerManager::Instance();
    MobileController* controller = player ? player->Controller() : nullptr;
    engine::CharacterMovement* movement = controller ? controller->Controller() : nullptr;
    if (!movement) return;
    // Remembered only the first time. This method runs again on recovery and after a pause; by
    // then collisions are already off, and caching that value would leave the player without them
    // after the exit.
    if (!_hasCachedPlayerDetectCollisions) {
        _cachedPlayerDetectCollisions = movement->collisionEnabled();
        _hasCachedPlayerDetectCollisions = true;
    }
    movement->SetCollisionEnabled(false);
}

void VehicleDriverMode::PreparePlayer() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) return;
    engine::Transform* body = player->transform();
    // Read before the player is parented to the seat, as the seat's scale would otherwise be mixed
    // in.
    _cachedPlayerWorldScale = body->lossyScale();
    _hasCachedPlayerWorldScale = true;
    SwitchPlayerCollisionsOff();
    MobileController* controller = player->Controller();
    FirstPersonCharacter* character = controller ? controller->Character() : nullptr;
    // Same rule as for collisions: the value from before the ride must not be replaced by the
    // "off" set below.
    if (character && !_hasCachedPlayerFootstepsEnabled) {
        _cachedPlayerFootstepsEnabled = character->AreFootstepsEnabled();
        _hasCachedPlayerFootstepsEnabled = true;
    }
    if (character) character->SetFootstepsEnabled(false);
    if (engine::Transform* seat = _seatPoint.Get()) {
        // The local pose is kept on parenting and then zeroed, which puts the player exactly on
        // the seat. The seat's scale now multiplies the player's, so the world scale has to be
        // restored afterwards.
        body->SetParent(seat, false);
        body->SetLocalPosition({});
        body->SetLocalRotation(engine::Quaternion::identity());
        RestorePlayerWorldScale(body);
        if (engine::CharacterMovement* movement = controller ? controller->Controller() : nullptr)
            movement->transform()->SetRotation(engine::Quaternion::Euler(0, Yaw(seat), 0));
    }
    if (character) character->SetPitch(0);
}

void VehicleDriverMode::SetCameraBlend() {
    engine::Camera* main = engine::Camera::main();
    // Uses the same duration as the routines' wait, so the camera blend and the handover of
    // control take equally long.
    if (engine::CameraBrain* brain = main ? main->GetComponent<engine::CameraBrain>() : nullptr)
        brain->SetDefaultBlend(_cameraTransitionDuration);
}

// Readies the vehicle for the blend: its camera goes live, while driving and orbit input are off
// and the handbrake holds it. Leftover input is cleared so that it does not act once control is
// granted.
void VehicleDriverMode::PrepareVehicle() {
    if (engine::VirtualCamera* camera = _drivingCamera.Get()) {
        SetCameraBlend();
        camera->SetFollow(_cameraFollowTarget.Get());
        camera->SetLookAt(nullptr);
        camera->SetEnabled(true);
    }
    if (VehicleOrbitCameraController* orbit = _orbitCameraController.Get()) {
        orbit->SetInputEnabled(false);
        orbit->ClearInputImmediate();
        orbit->ResetToDefaultPoseImmediate();
    }
    if (VehicleInputBridge* bridge = _inputBridge.Get()) {
        bridge->ClearInputImmediate();
        bridge->SetInputEnabled(false);
        bridge->SetHandbrake(true);
    }
}

void VehicleDriverMode::ShowDrivingUI() {
    // The interface is made on the first ride and reused on later ones. With no template, or one
    // that makes nothing, the ride goes on without it.
    if (!_drivingUI.Get() && _drivingUITemplate) {
        if (engine::GameObject* made = _drivingUITemplate()) {
            _drivingUI = made->GetComponentInChildren<VehicleDrivingUI>(true);
            if (VehicleDrivingUI* ui = _drivingUI.Get()) ui->Initialize(this, _inputBridge.Get());
        }
    }
    if (VehicleDrivingUI* ui = _drivingUI.Get()) {
        ui->Show();
        // Visible during the blend, but locked and without an exit until GrantControl.
        ui->SetInputLocked(true);
        ui->SetExitAvailable(false);
    }
}

void VehicleDriverMode::GrantControl() {
    if (VehicleInputBridge* bridge = _inputBridge.Get()) {
        bridge->SetHandbrake(false);
        bridge->SetInputEnabled(true);
    }
    if (VehicleOrbitCameraController* orbit = _orbitCameraController.Get()) orbit->SetInputEnabled(true);
    if (VehicleDrivingUI* ui = _drivingUI.Get()) {
        ui->SetInputLocked(false);
        ui->SetExitAvailable(true);
    }
    // Cleared before the events: a listener that leaves at once makes TryExitVehicle store a new
    // routine, and clearing later would lose that handle.
    _transitionRoutine.Clear();
    // Set before the events, since TryExitVehicle accepts only this state.
    _state = VehicleDrivingState::Driving;
    OnVehicleControlEnabled.Invoke(*this);
    // A ride resumed by TryRestoreDrivingState sends only the general event, so listeners can tell
    // it from one the player began.
    if (!_isRestoringDrivingState) OnVehicleControlEnabledByPlayer.Invoke(*this);
    _isRestoringDrivingState = false;
}

// ----- seated ----------------------------------------------------------------------------------

void VehicleDriverMode::RestorePlayerWorldScale(engine::Transform* player) {
    // Without a remembered scale, which is the case outside a ride, the player is left as is.
    if (!_hasCachedPlayerWorldScale || !player) return;
    const engine::Transform* parent = player->parent();
    const engine::Vector3 p = parent ? parent->lossyScale() : engine::Vector3(1, 1, 1);
    const engine::Vector3 w = _cachedPlayerWorldScale;
    auto axis = [](float parentAxis, float remembered) {
        // World scale is parent times local, so a remembered 1 under a parent axis of 2 needs a
        // local 0.5. A parent axis near zero would give a huge or infinite result, so the
        // remembered value is used as it is. With no parent the divisor is 1.
        return NearZero(parentAxis, remembered) ? remembered : remembered / parentAxis;
    };
    player->SetLocalScale({axis(p.x, w.x), axis(p.y, w.y), axis(p.z, w.z)});
}

void VehicleDriverMode::KeepPlayerSeated() {
    PlayerManager* player = PlayerManager::Instance();
    engine::Transform* seat = _seatPoint.Get();
    if (!player || !seat) return;
    engine::Transform* body = player->transform();
    // Puts the player back if something else has changed the parent during the ride; the scale
    // needs mending only then.
    if (body->parent() != seat) {
        body->SetParent(seat, false);
        RestorePlayerWorldScale(body);
    }
    body->SetLocalPosition({});
    body->SetLocalRotation(engine::Quaternion::identity());
    MobileController* controller = player->Controller();
    if (engine::CharacterMovement* movement = controller ? controller->Controller() : nullptr) {
        // The movement component is set to the seat as well, and gets the heading alone, so it
        // stays upright on a slope.
        movement->SetPosition(seat->position(), false);
        movement->transform()->SetRotation(engine::Quaternion::Euler(0, Yaw(seat), 0));
        // Nothing carries over into the walk after the ride: a seated body gathers no fall.
        movement->SetVelocity({});
    }
}

void VehicleDriverMode::LateUpdate() {
    // Runs late in the frame, so the seat has the last word over movement made in the ordinary
    // updates.
    if (IsDriving()) KeepPlayerSeated();
}

// ----- leaving ---------------------------------------------------------------------------------

bool VehicleDriverMode::TryExitVehicle() {
    // Leaving is possible only with full control: a request during the entry blend is refused, not
    // queued.
    if (_state != VehicleDrivingState::Driving) return false;
    StopTransition();
    _transitionRoutine = StartRoutine(ExitRoutine());
    return true;
}

// The player is already out when the wait begins. The slot stays taken until it ends, so no other
// vehicle can be entered during the blend.
engine::Routine VehicleDriverMode::ExitRoutine() {
    PrepareVehicleExit();
    if (_cameraTransitionDuration > 0) co_await engine::WaitForSeconds{_cameraTransitionDuration};
    CompleteVehicleExit();
}

void VehicleDriverMode::PrepareVehicleExit() {
    _state = VehicleDrivingState::Exiting;
    // Sent while the player is still in the seat and input is still on; the cargo lid opens on it.
    OnVehicleExitStarted.Invoke(*this);
    if (VehicleDrivingUI* ui = _drivingUI.Get()) {
        ui->SetInputLocked(true);
        ui->SetExitAvailable(false);
    }
    if (VehicleInputBridge* bridge = _inputBridge.Get()) {
        bridge->ClearInputImmediate();
        bridge->SetInputEnabled(false);
        bridge->SetHandbrake(true);
    }
    if (VehicleOrbitCameraController* orbit = _orbitCameraController.Get()) {
        orbit->SetInputEnabled(false);
        orbit->ClearInputImmediate();
        orbit->ResetToDefaultPoseImmediate();
    }
    PlayerManager* player = PlayerManager::Instance();
    MobileController* controller = player ? player->Controller() : nullptr;
    engine::CharacterMovement* movement = controller ? controller->Controller() : nullptr;
    FirstPersonCharacter* character = controller ? controller->Character() : nullptr;
    if (player) {
        engine::Transform* body = player->transform();
        // Detached with the world pose kept, so the player does not jump before being placed at
        // the exit point. Without an exit point or movement component the player stays where the
        // seat was.
        body->SetParent(nullptr, true);
        RestorePlayerWorldScale(body);
        if (engine::Transform* exit = _exitPoint.Get(); exit && movement) {
            movement->SetPosition(exit->position(), false);
            movement->SetVelocity({});
            movement->transform()->SetRotation(engine::Quaternion::Euler(0, Yaw(exit), 0));
            if (character) character->SetPitch(0);
        }
    }
    // Collisions return only after the move, as the player would otherwise be solid while still
    // inside the vehicle.
    if (movement && _hasCachedPlayerDetectCollisions) movement->SetCollisionEnabled(_cachedPlayerDetectCollisions);
    if (character && _hasCachedPlayerFootstepsEnabled) character->SetFootstepsEnabled(_cachedPlayerFootstepsEnabled);
    // Emptied so the next ride remembers fresh values. The scale goes last because
    // RestorePlayerWorldScale above needs it.
    _hasCachedPlayerDetectCollisions = _hasCachedPlayerFootstepsEnabled = false;
    _hasCachedPlayerWorldScale = false;
    if (engine::VirtualCamera* camera = _drivingCamera.Get()) {
        SetCameraBlend();
        // With the driving camera off, the view blends away over the duration just set.
        camera->SetEnabled(false);
    }
    if (VehicleDrivingUI* ui = _drivingUI.Get()) ui->Hide();
}

void VehicleDriverMode::CompleteVehicleExit() {
    _transitionRoutine.Clear();
    // State and slot are both free before the event, so a listener may enter a vehicle straight
    // away.
    _state = VehicleDrivingState::Outside;
    Forget();
    OnVehicleExited.Invoke(*this);
}

// Runs both halves of the exit back to back, with no wait for the camera. Returns false unless
// this is the active vehicle and it is being driven.
bool VehicleDriverMode::ForceExitVehicleOnPlayerDeath() {
    if (CurrentActiveMode() != this || !IsDriving()) return false;
    StopTransition();
    // Set before the exit events, so their listeners can tell a death from an ordinary exit.
    IsExitDueToPlayerDeath = true;
    PrepareVehicleExit();
    CompleteVehicleExit();
    return true;
}

bool VehicleDriverMode::TryRecoverFromStuck() {
    VehicleRecoveryService* recovery = _recoveryService.Get();
    if (!IsDriving() || !recovery) return false;
    // Switched off before the recovery and once more after it, so they are off whatever the
    // recovery changed. The remembered value is not touched by the repeat.
    SwitchPlayerCollisionsOff();
    if (!recovery->TryRecoverToNearestStuckPoint()) return false;
    SwitchPlayerCollisionsOff();
    return true;
}

void VehicleDriverMode::EnsurePlayerCollisionsDisabledWhileDriving() {
    if (IsDriving()) SwitchPlayerCollisionsOff();
}

// ----- the unlock lock -------------------------------------------------------------------------

bool VehicleDriverMode::IsVehicleUnlocked() const {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    // A missing save system, slot or unlock record counts as locked.
    return slot && slot->VehicleUnlock && slot->VehicleUnlock->VehicleUnlocked;
}

void VehicleDriverMode::RefreshUnlockLock() {
    // Works both ways: loading a save in which the vehicle is still locked applies the lock again.
    if (IsVehicleUnlocked()) ReleaseUnlockLock();
    else ApplyUnlockLock();
}

void VehicleDriverMode::ApplyUnlockLock() {
    VehicleRecoveryService* recovery = _recoveryService.Get();
    engine::Rigidbody* body = recovery ? recovery->RuntimeRigidbody() : nullptr;
    // Without a body nothing is marked as locked, and a later refresh can try again.
    if (!body) return;
    if (VehicleInputBridge* bridge = _inputBridge.Get()) {
        bridge->ClearInputImmediate();
        bridge->SetHandbrake(true);
    }
    // Motion is removed before the body turns kinematic, so the vehicle stands still under the
    // lock.
    body->SetVelocity({});
    body->SetAngularVelocity({});
    body->SetIsKinematic(true);
    _isLockedUntilVehicleUnlock = true;
}

void VehicleDriverMode::ReleaseUnlockLock() {
    VehicleRecoveryService* recovery = _recoveryService.Get();
    engine::Rigidbody* body = recovery ? recovery->RuntimeRigidbody() : nullptr;
    // Undoes only a lock made by ApplyUnlockLock, so a body made kinematic for another reason is
    // not freed. If the body is not there the flag stays, and a later call can finish the job.
    if (!_isLockedUntilVehicleUnlock || !body) return;
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->SetDetectCollisions(true);
    // A sleeping body would not react to gravity until something disturbed it. The handbrake stays
    // on here; GrantControl lets it go.
    body->WakeUp();
    _isLockedUntilVehicleUnlock = false;
}

// ----- events ----------------------------------------------------------------------------------

void VehicleDriverMode::OnLoadSave(SaveData&) { RefreshUnlockLock(); }

void VehicleDriverMode::OnVehicleUnlocked(VehicleFuelService& fuel) {
    // The event is shared by all vehicles, and the fuel service tells whose it is.
    if (&fuel == _fuelService.Get()) ReleaseUnlockLock();
}

void VehicleDriverMode::OnDie(DamageType) {
    if (CurrentActiveMode() == this && IsDriving()) ForceExitVehicleOnPlayerDeath();
}

// The mark of a death lasts until the revive, or until the next entry clears it.
void VehicleDriverMode::OnRevive() { IsExitDueToPlayerDeath = false; }

void VehicleDriverMode::OnEnterPause() {
    if (!IsDriving()) return;
    // Records that this pause took the input away, so OnExitPause gives back only what was taken.
    // The driving state itself does not change, and no enter or exit event is sent.
    _isInputPausedByPauseMenu = true;
    if (VehicleInputBridge* bridge = _inputBridge.Get()) {
        bridge->ClearInputImmediate();
        bridge->SetInputEnabled(false);
    }
    if (VehicleOrbitCameraController* orbit = _orbitCameraController.Get()) {
        orbit->SetInputEnabled(false);
        orbit->ClearInputImmediate();
    }
    if (VehicleDrivingUI* ui = _drivingUI.Get()) ui->Hide();
}

void VehicleDriverMode::OnExitPause() {
    if (!_isInputPausedByPauseMenu || !IsDriving()) return;
    _isInputPausedByPauseMenu = false;
    if (VehicleInputBridge* bridge = _inputBridge.Get()) {
        // Cleared before input is enabled, so nothing gathered during the pause reaches the
        // vehicle.
        bridge->ClearInputImmediate();
        bridge->SetInputEnabled(true);
    }
    if (VehicleOrbitCameraController* orbit = _orbitCameraController.Get()) orbit->SetInputEnabled(true);
    SwitchPlayerCollisionsOff();
    if (VehicleDrivingUI* ui = _drivingUI.Get()) {
        ui->Show();
        ui->SetInputLocked(false);
        ui->SetExitAvailable(true);
    }
}

::Vehicle* VehicleDriverMode::Vehicle() const { return _vehicle.Get(); }
// These getters give null for a part that was neither set nor found, so callers have to check.
VehicleInputBridge* VehicleDriverMode::InputBridge() const { return _inputBridge.Get(); }
VehicleRecoveryService* VehicleDriverMode::RecoveryService() const { return _recoveryService.Get(); }
VehicleOrbitCameraController* VehicleDriverMode::OrbitCameraController() const { return _orbitCameraController.Get(); }
VehicleFuelService* VehicleDriverMode::FuelService() const { return _fuelService.Get(); }
engine::Transform* VehicleDriverMode::EnterPoint() const { return _enterPoint.Get(); }
engine::Transform* VehicleDriverMode::SeatPoint() const { return _seatPoint.Get(); }
engine::Transform* VehicleDriverMode::ExitPoint() const { return _exitPoint.Get(); }
engine::Transform* VehicleDriverMode::CameraFollowTarget() const { return _cameraFollowTarget.Get(); }
VehicleDrivingUI* VehicleDriverMode::DrivingUI() const { return _drivingUI.Get(); }
