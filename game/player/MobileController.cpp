/*
 * Feeds the on-screen sticks to the player's look and move input each frame, and sets the
 * character's walk speed and jump impulse from settings, carried weight and stance. Game events
 * arrive through Bind; many of them show or hide the sticks, with _isActive deciding whether
 * Update passes input on. Speed changes are stored as separate coefficients, which UpdateSpeed
 * multiplies into the maximum walk speed, so a changed coefficient has no effect until it runs.
 * While a vehicle is driven ShowJoysticks does nothing, so closing a menu at the wheel leaves the
 * sticks hidden.
 */
#include "game/player/MobileController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/character/CharacterMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/ui/OnScreenJoystick.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/player/ControlSettings.h"
#include "game/player/ControlUI.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/FirstPersonCharacterLookInput.h"
#include "game/player/PlayerManager.h"
#include "game/player/StuckedTeleport.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/shell/services/SettingsData.h"
#include "game/ui/PauseUI.h"
#include "game/ui/ShootPanelUI.h"
#include "game/ui/GameOverUI.h"
#include "game/vehicles/VehicleDriverMode.h"

float MobileController::WeightCoefficient(float weightLoad, const ControlSettings& settings) {
    // A load that is no number reads as the heaviest: it can only come from a store that may carry
    // nothing.
    const float t = std::isnan(weightLoad) ? 1.0f : engine::Mathf::Clamp01(weightLoad - 0.5f);
    const engine::Vector2 range = settings.WeightCoefficientRange;
    const float w = range.x + t * (range.y - range.x);
    return std::max(0.0f, std::min(w, settings.MaxWeightSpeedBonus));
}

float MobileController::JumpImpulse(float defaultImpulse, float currentWeight, float maxWeight,
                                    const ControlSettings& settings) {
    // Keeps the divisor below at 0.01 or more, so a setting of 1 or less cannot divide by zero or
    // turn the slope round.
    const float w = std::max(settings.WeightLoadForMinimumJumpImpulse, 1.01f);
    const float t = engine::Mathf::Clamp01((currentWeight / maxWeight - 1.0f) / (w - 1.0f));
    const float m = engine::Mathf::Clamp01(settings.MinOverweightJumpImpulseMultiplier);
    return defaultImpulse + t * (defaultImpulse * m - defaultImpulse);
}

void MobileController::SetParts(const Parts& parts) {
    _controller = parts.controller;
    _playerManager = parts.playerManager;
    _combatCollider = parts.combatCollider;
    _character = parts.character;
    _lookInput = parts.lookInput;
    _moveInput = parts.moveInput;
    _camera = parts.camera;
    _moveJoystick = parts.moveJoystick;
    _touchField = parts.touchField;
    _teleport = parts.teleport;
}

engine::CharacterMovement* MobileController::Controller() const { return _controller.Get(); }
FirstPersonCharacter* MobileController::Character() const { return _character.Get(); }
FirstPersonCharacterLookInput* MobileController::LookInput() const { return _lookInput.Get(); }
engine::Transform* MobileController::StartPoint() const { return _startPoint.Get(); }

void MobileController::SetStartPoint(engine::Transform* point) { _startPoint = point; }

void MobileController::SetTeleport(StuckedTeleport* teleport) { _teleport = teleport; }

void MobileController::Awake() {
    // A negative default means the character's own impulse has not been read yet. It is read once,
    // before any scaling, because a later reading would take an already lowered impulse as the
    // base.
    if (_defaultJumpImpulse < 0.0f) {
        if (FirstPersonCharacter* character = _character.Get()) _defaultJumpImpulse = character->jumpImpulse();
    }
}

void MobileController::OnEnable() {
    Bind(true);
    // Weight changes are not heard while the component is disabled, so the impulse is worked out
    // afresh from the current weight.
    UpdateJumpImpulseFromWeight();
}

void MobileController::OnDisable() { Bind(false); }

// One list serves both subscribing and unsubscribing, so a handler added here is also removed on
// disable.
void MobileController::Bind(bool on) {
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(MobileController::HideJoysticks));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(MobileController::ShowJoysticks));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(MobileController::HideJoysticks));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(MobileController::ShowJoysticks));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(MobileController::OnMiniGameStarted));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(MobileController::OnMiniGameFinished));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(MobileController::OnVehicleEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleExited, this, ENGINE_METHOD(MobileController::OnVehicleExited));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(MobileController::OnReviveAfterVehicle));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(MobileController::OnStartTutorialOrCutscene));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(MobileController::OnStartTutorialOrCutscene));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(MobileController::OnTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(MobileController::OnFinishTutorial));
    BindEvent(on, ShootPanelUI::OnStartAimPressed, this, ENGINE_METHOD(MobileController::OnStartAim));
    BindEvent(on, ShootPanelUI::OnFinishAimPressed, this, ENGINE_METHOD(MobileController::OnFinishAim));
    BindEvent(on, ControlUI::OnCrawlButtonClick, this, ENGINE_METHOD(MobileController::OnCrawl));
    BindEvent(on, InventoryWeightHandler::OnChangeInventoryWeight, this, ENGINE_METHOD(MobileController::UpdateJumpImpulse));
    BindEvent(on, SceneTransitor::OnStartTransite, this, ENGINE_METHOD(MobileController::OnStartTransite));
    BindEvent(on, PauseUI::OnChangeJoystick, this, ENGINE_METHOD(MobileController::ApplyJoystickMode));
    BindEvent(on, PauseUI::OnStuckedTeleport, this, ENGINE_METHOD(MobileController::OnStuckedTeleport));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(MobileController::OnLoadSave));
}

void MobileController::Update() {
    if (!_isActive) return;
    if (FirstPersonCharacterLookInput* look = _lookInput.Get())
        if (engine::OnScreenJoystick* field = _touchField.Get()) look->MobileInput(field->direction());
    if (FirstPersonCharacterInput* move = _moveInput.Get())
        if (engine::OnScreenJoystick* stick = _moveJoystick.Get()) move->MobileInput(stick->direction());
}

bool MobileController::IsMovementActive() const {
    FirstPersonCharacter* character = _character.Get();
    return character && character->IsMovementActive();
}

// Values are added to one shared sum, not multiplied: two effects of 0.1 raise it by 0.2, and
// passing the negated value takes an effect away again.
void MobileController::AddSpeedCoefficient(float value) {
    _effectsCoefficient += value;
    UpdateSpeed();
}

void MobileController::SetRunAcceleration() {
    _runCoefficient = _settings ? _settings->RunMultiplier : 1.0f;
    UpdateSpeed();
}

void MobileController::SetWalkAcceleration() {
    _runCoefficient = 1.0f;
    UpdateSpeed();
}

void MobileController::UpdateSpeed() {
    FirstPersonCharacter* character = _character.Get();
    if (!character || !_settings) return;
    PlayerManager* player = _playerManager.Get();
    // The load is read anew at each call. Without a player manager it counts as 0, which gives the
    // start of the weight range.
    _weightCoefficient = WeightCoefficient(player ? player->WeightLoad() : 0.0f, *_settings);
    character->SetMaxWalkSpeed(_settings->MoveSpeed * _runCoefficient * _effectsCoefficient * _crawlCoefficient *
                               _weightCoefficient * _aimCoefficient);
}

void MobileController::UpdateJumpImpulse(float currentWeight, float maxWeight) {
    FirstPersonCharacter* character = _character.Get();
    // Written as a negated test so that a maxWeight that is no number is turned away along with
    // zero and negative ones.
    if (!character || !_settings || !(maxWeight > 0.0f)) return;
    // Covers a character that was not yet set when Awake ran; it has to come before SetJumpImpulse
    // overwrites the value.
    if (_defaultJumpImpulse < 0.0f) _defaultJumpImpulse = character->jumpImpulse();
    character->SetJumpImpulse(JumpImpulse(_defaultJumpImpulse, currentWeight, maxWeight, *_settings));
}

void MobileController::UpdateJumpImpulseFromWeight() {
    PlayerManager* player = _playerManager.Get();
    InventoryWeightHandler* weight = player ? player->InventoryWeight() : nullptr;
    if (weight) UpdateJumpImpulse(weight->CurrentWeight(), weight->MaxWeight());
}

// The argument reads the other way round from the name: true means the player stands, false means
// the player crouches. Listeners of OnSit and OnStand get the time the change takes, and are
// called before the new speed is applied.
void MobileController::OnCrawl(bool crawlStatus) {
    const float sitTime = _settings ? _settings->SitTime : 1.0f;
    _isCrouched = !crawlStatus;
    if (crawlStatus) {
        _crawlCoefficient = 1.0f;
        OnStand.Invoke(sitTime);
    } else {
        // Crouching ends running and drops the aim factor. Standing up does not bring the run
        // back; SetRunAcceleration must be called again for that.
        _aimCoefficient = 1.0f;
        _runCoefficient = 1.0f;
        _crawlCoefficient = _settings ? _settings->CrawlSpeedCoefficient : 1.0f;
        OnSit.Invoke(sitTime);
    }
    UpdateSpeed();
}

void MobileController::LookAt(engine::Transform* point, float duration) {
    StartRoutine(LookForAWhile(point, duration));
}

// Turns the player and camera towards a point over the given seconds, one step a frame. The body
// takes the horizontal turn and the camera the pitch. The point is held as a Ref because the
// routine runs on after LookAt returns; if the point or the camera goes away, it ends early.
engine::Routine MobileController::LookForAWhile(engine::Ref<engine::Transform> point, float duration) {
    while (duration >= 0.0f) {
        engine::Transform* target = point.Get();
        engine::Transform* camera = _camera.Get();
        if (!target || !camera) co_return;
        const float dt = engine::Time::deltaTime();
        // Cleared in each step so the player's own look input does not pull against the forced
        // turn.
        if (FirstPersonCharacterLookInput* look = _lookInput.Get()) look->ClearLookInput();
        const engine::Vector3 toPoint = target->position() - camera->position();
        // A point at the camera's own position has no direction, so a zero vector stands in for
        // the normalised one.
        const engine::Vector3 direction = toPoint.magnitude() > 0.00001f ? toPoint.normalized() : engine::Vector3{};
        // The turn grows faster as the time runs out, so the look lands by the end.
        if (engine::CharacterMovement* movement = _controller.Get())
            movement->TurnTowards({direction.x, 0.0f, direction.z}, dt * 180.0f / duration);
        const float horizontal = std::sqrt(toPoint.x * toPoint.x + toPoint.z * toPoint.z);
        // Looking up is a negative pitch: a point 3 m away and 3 m higher gives -45 degrees. Using
        // the horizontal distance keeps the result between -90 and 90.
        const float pitch = -std::atan2(toPoint.y, horizontal) * engine::Mathf::Rad2Deg;
        const engine::Vector3 euler = camera->localEulerAngles();
        camera->SetLocalRotation(engine::Quaternion::Euler(pitch, euler.y, euler.z));
        // The character is given the same pitch as the camera, so the two agree when normal
        // looking resumes.
        if (FirstPersonCharacter* character = _character.Get()) character->SetPitch(pitch);
        duration -= dt;
        co_await engine::NextFrame{};
    }
}

void MobileController::ReturnToStartPoint(bool withRotation) {
    engine::Transform* point = _startPoint.Get();
    if (!point) {
        engine::Log::Warning("[MobileController] no start point to return to");
        return;
    }
    // The move goes through the character when there is one; the bare transform is the fallback.
    if (FirstPersonCharacter* character = _character.Get())
        character->SetPosition(point->position(), false);
    else
        transform()->SetPosition(point->position());
    if (withRotation) transform()->SetRotation(point->rotation());
}

namespace {
// The height of the first active terrain whose area holds `position`, world space; none when no
// terrain does. `anyTerrain` tells whether the scene has terrain at all.
std::optional<float> GroundUnder(engine::Vector3 position, bool& anyTerrain) {
    anyTerrain = false;
    for (engine::TerrainCollider* terrain : engine::FindObjectsOfType<engine::TerrainCollider>()) {
        if (!terrain->isActiveAndEnabled()) continue;
        anyTerrain = true;
        // The area test is done in the terrain's own space, where it spans from 0 to its size, so
        // a moved or turned terrain is tested correctly. The height found there is turned back
        // into world space before it is returned.
        const engine::Vector3 local = terrain->transform()->InverseTransformPoint(position);
        if (local.x < 0 || local.z < 0 || local.x > terrain->sizeX() || local.z > terrain->sizeZ()) continue;
        return terrain->transform()->TransformPoint({local.x, terrain->SampleHeight(local.x, local.z), local.z}).y;
    }
    return std::nullopt;
}
}  // namespace

// Tells whether the player may be put at a position: from 0.25 below the ground up to
// MaxHeightAboveGround over it. With ground at 10, a height of 9.8 passes and 9.7 does not.
bool MobileController::IsPlaceable(engine::Vector3 position) {
    // A coordinate that is no number would fail none of the area comparisons and so count as
    // inside a terrain; it is turned away first.
    if (!engine::Finite(position)) return false;
    // Feet may sink a little into the snow's triangles between samples.
    constexpr float kTolerance = 0.25f;
    bool anyTerrain = false;
    const std::optional<float> ground = GroundUnder(position, anyTerrain);
    // Without ground underneath, the position is refused if the scene has active terrain, as it
    // lies off its edge, and accepted if it has none, as there is nothing to measure against.
    if (!ground) return !anyTerrain;
    return position.y >= *ground - kTolerance && position.y <= *ground + MaxHeightAboveGround;
}

bool MobileController::IsWithinSceneBounds(engine::Vector3 position) {
    if (!engine::Finite(position)) return false;
    bool anyTerrain = false;
    const std::optional<float> ground = GroundUnder(position, anyTerrain);
    if (!ground) return !anyTerrain;
    // Looser than IsPlaceable below the ground: the same distance is allowed both ways, so a
    // position well under the surface still counts as within bounds.
    return std::fabs(position.y - *ground) <= MaxHeightAboveGround;
}

void MobileController::OnStuckedTeleport() {
    StuckedTeleport* teleport = _teleport.Get();
    engine::Transform* point = teleport ? teleport->GetClosestPoint(transform()->position()) : nullptr;
    if (!point) {
        engine::Log::Warning("[MobileController] no teleport point for a stuck player");
        return;
    }
    if (FirstPersonCharacter* character = _character.Get())
        character->SetPosition(point->position(), false);
    else
        transform()->SetPosition(point->position());
    // The player also takes the point's facing, where ReturnToStartPoint leaves that to its
    // caller.
    transform()->SetEulerAngles(point->eulerAngles());
}

void MobileController::Pause() {
    _isActive = false;
    DeactivateStick(_moveJoystick.Get());
    DeactivateStick(_touchField.Get());
}

// The speed is refreshed even when ShowJoysticks returns early because the player is driving.
void MobileController::Resume() {
    ShowJoysticks();
    UpdateSpeed();
}

// Hiding is not counted: one call here brings the sticks back however many times they were hidden
// before. Driving mode is the one state that holds it off.
void MobileController::ShowJoysticks() {
    if (_isVehicleDrivingModeActive) return;
    _isActive = true;
    ActivateStick(_moveJoystick.Get());
    ActivateStick(_touchField.Get());
}

void MobileController::HideJoysticks() {
    _isActive = false;
    DeactivateStick(_moveJoystick.Get());
    DeactivateStick(_touchField.Get());
}

// Reset comes after activation here and before deactivation in DeactivateStick, so in both cases
// it runs once the stick's own object is switched on, and a direction held earlier is not carried
// over.
void MobileController::ActivateStick(engine::OnScreenJoystick* stick) {
    if (!stick) return;
    stick->gameObject()->SetActive(true);
    stick->Reset();
}

void MobileController::DeactivateStick(engine::OnScreenJoystick* stick) {
    if (!stick) return;
    stick->Reset();
    stick->gameObject()->SetActive(false);
}

// Switches the object without resetting the stick, unlike ActivateStick and DeactivateStick.
void MobileController::SetStickObjectActive(engine::OnScreenJoystick* stick, bool active) {
    if (stick) stick->gameObject()->SetActive(active);
}

void MobileController::ApplyJoystickMode(bool isDynamic) {
    if (engine::OnScreenJoystick* stick = _moveJoystick.Get())
        stick->SetMode(isDynamic ? engine::JoystickMode::Dynamic : engine::JoystickMode::Floating);
}

void MobileController::OnMiniGameStarted(MiniGameTypes) {
    if (engine::Collider* collider = _combatCollider.Get()) collider->SetEnabled(false);
}

// Gives back the combat collider that OnMiniGameStarted switched off for the length of the mini
// game.
void MobileController::OnMiniGameFinished(MiniGameTypes) {
    if (engine::Collider* collider = _combatCollider.Get()) collider->SetEnabled(true);
}

void MobileController::OnVehicleEnterStarted(VehicleDriverMode&) {
    _isActive = false;
    // From here until OnVehicleExited, events such as a closed inventory or shop cannot bring the
    // sticks back.
    _isVehicleDrivingModeActive = true;
    DeactivateStick(_moveJoystick.Get());
    DeactivateStick(_touchField.Get());
}

void MobileController::OnVehicleExited(VehicleDriverMode& mode) {
    // Must be cleared before ShowJoysticks, which returns at once while it is set.
    _isVehicleDrivingModeActive = false;
    // After a death at the wheel the sticks are not shown on exit; OnReviveAfterVehicle shows them
    // once the player is revived.
    _isHiddenByDeathAtTheWheel = mode.IsExitDueToPlayerDeath;
    if (!_isHiddenByDeathAtTheWheel) ShowJoysticks();
}

void MobileController::OnReviveAfterVehicle() {
    // A revive after a death on foot also arrives here and is ignored.
    if (!_isHiddenByDeathAtTheWheel) return;
    _isHiddenByDeathAtTheWheel = false;
    ShowJoysticks();
}

void MobileController::OnStartTutorialOrCutscene() {
    _isActive = false;
    SetStickObjectActive(_moveJoystick.Get(), false);
    SetStickObjectActive(_touchField.Get(), false);
}

void MobileController::OnTutorialState(const TutorialStateSetting& setting) {
    // Input stops only when both movement and rotation are blocked. With movement alone blocked,
    // Update goes on, the move stick is hidden and the touch field stays for looking round.
    _isActive = !(setting.Block.Movement && setting.Block.Rotation);
    SetStickObjectActive(_moveJoystick.Get(), !setting.Block.Movement);
    SetStickObjectActive(_touchField.Get(), !setting.Block.Rotation);
}

void MobileController::OnFinishTutorial() { SetStickObjectActive(_moveJoystick.Get(), true); }

void MobileController::OnStartAim() {
    OnHideJumpButton.Invoke();
    UpdateSpeed();
}

void MobileController::OnFinishAim() {
    OnShowJumpButton.Invoke();
    UpdateSpeed();
}

void MobileController::OnStartTransite(SceneNames) {
    _isActive = false;
    DeactivateStick(_moveJoystick.Get());
    DeactivateStick(_touchField.Get());
}

void MobileController::OnLoadSave(SaveData& data) {
    // A save without settings gets the joystick mode of a freshly made SettingsData.
    ApplyJoystickMode(data.Settings ? data.Settings->Joystick : SettingsData{}.Joystick);
    UpdateSpeed();
    // The loaded inventory may weigh something else, so the jump is worked out again along with
    // the speed.
    UpdateJumpImpulseFromWeight();
}

engine::OnScreenJoystick* MobileController::TouchField() const { return _touchField.Get(); }
