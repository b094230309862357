/*
 * Merges fingers and keys into driving input. The pedal and handbrake buttons set pressed flags on
 * the screen, the orbit area reports camera drags, and each Update combines these with polled keys
 * for the input bridge and the orbit camera. Two switches gate the flow: input counts while the
 * screen is visible and not locked, and hiding or locking it clears the flags, the bridge and the
 * drag. Initialize has to run before that, since it supplies the bridge, the camera and the fuel
 * service. The fuel gauge and the refuel offer are redrawn on events, not per frame.
 */
#include "game/vehicles/VehicleDrivingUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleFuelService.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "game/vehicles/VehicleOrbitCameraController.h"
#include "game/vehicles/VehicleOrbitInputArea.h"
#include "game/vehicles/VehicleRefuelInteractable.h"

// ----- press feedback --------------------------------------------------------------------------

void VehicleDrivingButtonPressFeedback::SetTarget(engine::RectTransform* target) { _target = target; }
void VehicleDrivingButtonPressFeedback::SetPressedScale(float s) {
    // A NaN would pass through clamp unchanged, so a non-finite scale is refused and the old one
    // stays.
    if (std::isfinite(s)) _pressedScale = std::clamp(s, 0.1f, 2.0f);
}
void VehicleDrivingButtonPressFeedback::SetScaleDuration(float s) {
    if (std::isfinite(s)) _scaleDuration = std::max(0.0f, s);
}

// A target set beforehand is kept; otherwise the button scales its own rect.
void VehicleDrivingButtonPressFeedback::Awake() {
    if (!_target.Get()) _target = GetComponent<engine::RectTransform>();
    Kill();
}

// A button switched off in mid-press comes back at full size instead of staying shrunk.
void VehicleDrivingButtonPressFeedback::OnDisable() { Kill(); }

// Ends the running tween and snaps to full size; the tween goes first, or it could overwrite the
// scale just set.
void VehicleDrivingButtonPressFeedback::Kill() {
    engine::RectTransform* target = _target.Get();
    if (!target) return;
    engine::Tween::Kill(target);
    target->SetLocalScale({1, 1, 1});
}

void VehicleDrivingButtonPressFeedback::SetPressed(bool pressed) {
    engine::RectTransform* target = _target.Get();
    if (!target) return;
    // A quick tap releases before the shrink has ended; the old tween is dropped so that two do
    // not pull at the same scale.
    engine::Tween::Kill(target);
    const float s = pressed ? _pressedScale : 1.0f;
    // With the defaults a press goes to 0.9 within 0.08 s and a release back to 1 in the same
    // time. The link ties the tween to its target.
    engine::Tween::Scale(target, {s, s, 1}, _scaleDuration)
        ->SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(target)
        .SetLink(target);
}

// ----- pedal and handbrake buttons -------------------------------------------------------------

void VehicleDrivingInputButton::SetParts(VehicleDrivingUI* ui, VehicleDrivingButtonType type,
                                         VehicleDrivingButtonPressFeedback* feedback) {
    _drivingUI = ui;
    _buttonType = type;
    _pressFeedback = feedback;
}

namespace {
// Whatever is not Throttle counts as the brake, so a new button type needs its own branch here.
void SetPedal(VehicleDrivingUI& ui, VehicleDrivingButtonType type, bool pressed) {
    if (type == VehicleDrivingButtonType::Throttle) ui.SetThrottlePressed(pressed);
    else ui.SetBrakePressed(pressed);
}
}  // namespace

void VehicleDrivingInputButton::OnPointerDown(engine::PointerEventData& e) {
    if (VehicleDrivingUI* ui = _drivingUI.Get()) {
        // The finger is barred from the camera before the pedal is set; if it was already turning
        // the camera, that drag ends here.
        ui->RegisterOrbitBlockedPointer(e.pointerId);
        SetPedal(*ui, _buttonType, true);
    }
    _isPressed = true;
    if (auto* feedback = _pressFeedback.Get()) feedback->SetPressed(true);
}

// Lifts the bar on the finger and clears the pedal flag even when the button is not held; only the
// press feedback depends on _isPressed. After a finger has slid off, its later pointer-up comes
// through here again and stops at that check.
void VehicleDrivingInputButton::Release(int pointerId) {
    if (VehicleDrivingUI* ui = _drivingUI.Get()) {
        ui->UnregisterOrbitBlockedPointer(pointerId);
        SetPedal(*ui, _buttonType, false);
    }
    if (!_isPressed) return;
    _isPressed = false;
    if (auto* feedback = _pressFeedback.Get()) feedback->SetPressed(false);
}

void VehicleDrivingInputButton::OnPointerUp(engine::PointerEventData& e) { Release(e.pointerId); }
void VehicleDrivingInputButton::OnPointerExit(engine::PointerEventData& e) {
    // A pointer that merely passes over the button without pressing must not clear a pedal flag.
    if (_isPressed) Release(e.pointerId);
}

void VehicleHandbrakeButton::SetPressFeedback(VehicleDrivingButtonPressFeedback* feedback) { _pressFeedback = feedback; }
void VehicleHandbrakeButton::Initialize(VehicleDrivingUI* ui) { _drivingUI = ui; }

void VehicleHandbrakeButton::OnPointerDown(engine::PointerEventData& e) {
    if (VehicleDrivingUI* ui = _drivingUI.Get()) {
        ui->RegisterOrbitBlockedPointer(e.pointerId);
        ui->SetHandbrakePressed(true);
    }
    _isPressed = true;
    if (auto* feedback = _pressFeedback.Get()) feedback->SetPressed(true);
}

// Works as the pedals' Release does, with the handbrake flag in place of a pedal.
void VehicleHandbrakeButton::Release(int pointerId) {
    if (VehicleDrivingUI* ui = _drivingUI.Get()) {
        ui->UnregisterOrbitBlockedPointer(pointerId);
        ui->SetHandbrakePressed(false);
    }
    if (!_isPressed) return;
    _isPressed = false;
    if (auto* feedback = _pressFeedback.Get()) feedback->SetPressed(false);
}

void VehicleHandbrakeButton::OnPointerUp(engine::PointerEventData& e) { Release(e.pointerId); }
void VehicleHandbrakeButton::OnPointerExit(engine::PointerEventData& e) {
    if (_isPressed) Release(e.pointerId);
}

// ----- the screen ------------------------------------------------------------------------------

void VehicleDrivingUI::SetParts(const Parts& p) {
    _canvas = p.canvas;
    _steeringJoystick = p.steeringJoystick;
    _orbitInputArea = p.orbitInputArea;
    _handbrakeButton = p.handbrakeButton;
    _exitButton = p.exitButton;
    _fuelPanelCanvasGroup = p.fuelPanelCanvasGroup;
    _fuelFillImage = p.fuelFillImage;
    _fuelFillColorImage = p.fuelFillColorImage;
    _rewardedRefuelButton = p.rewardedRefuelButton;
    _rewardedRefuelButtonText = p.rewardedRefuelButtonText;
}

void VehicleDrivingUI::SetFuelService(VehicleFuelService* fuel) {
    // HookFuel acts on the service currently stored, so the old one is unhooked before the swap;
    // otherwise it would go on redrawing this screen.
    HookFuel(false);
    _fuelService = fuel;
    HookFuel(true);
    RefreshFuelView();
}

void VehicleDrivingUI::HookFuel(bool on) {
    if (VehicleFuelService* fuel = _fuelService.Get())
        BindEvent(on, fuel->OnFuelNormalizedChanged, this, ENGINE_METHOD(VehicleDrivingUI::OnFuelNormalizedChanged));
}

// Unbinds first in both directions, so a repeated call with true leaves one subscription per event
// and not two.
void VehicleDrivingUI::HookOrbitArea(bool on) {
    VehicleOrbitInputArea* area = _orbitInputArea.Get();
    if (!area) return;
    BindEvent(false, area->OnOrbitDragStarted, this, ENGINE_METHOD(VehicleDrivingUI::OnOrbitDragStarted));
    BindEvent(false, area->OnOrbitDragDelta, this, ENGINE_METHOD(VehicleDrivingUI::OnOrbitDragDelta));
    BindEvent(false, area->OnOrbitDragEnded, this, ENGINE_METHOD(VehicleDrivingUI::OnOrbitDragEnded));
    // The validator captures this screen, so it is taken off the area whenever the hooks are
    // removed, as OnDisable does.
    area->SetDragStartValidator(nullptr);
    if (!on) return;
    area->SetDragStartValidator([this](int id) { return CanStartOrbitFromPointer(id); });
    BindEvent(true, area->OnOrbitDragStarted, this, ENGINE_METHOD(VehicleDrivingUI::OnOrbitDragStarted));
    BindEvent(true, area->OnOrbitDragDelta, this, ENGINE_METHOD(VehicleDrivingUI::OnOrbitDragDelta));
    BindEvent(true, area->OnOrbitDragEnded, this, ENGINE_METHOD(VehicleDrivingUI::OnOrbitDragEnded));
}

// Wires the screen to one vehicle and leaves it hidden, locked and without exit; Show,
// SetInputLocked(false) and SetExitAvailable(true) then open it step by step. May be called again
// for another driver mode, because the hooks are removed before they are made. A null driver mode
// leaves the camera and the fuel service empty.
void VehicleDrivingUI::Initialize(VehicleDriverMode* driverMode, VehicleInputBridge* bridge) {
    HookFuel(false);
    _driverMode = driverMode;
    _inputBridge = bridge;
    _orbitCameraController = driverMode ? driverMode->OrbitCameraController() : nullptr;
    _fuelService = driverMode ? driverMode->FuelService() : nullptr;
    // Searched for only when none is set, so a tank given through SetRefuelInteractable beforehand
    // is kept.
    if (!_refuelInteractable.Get())
        if (Vehicle* vehicle = driverMode ? driverMode->Vehicle() : nullptr)
            _refuelInteractable = vehicle->gameObject()->GetComponentInChildren<VehicleRefuelInteractable>(true);
    if (engine::Text* label = _rewardedRefuelButtonText.Get()) label->SetText(engine::Localized("Interaction_Refuel"));
    HookOrbitArea(true);
    HookFuel(true);
    if (VehicleHandbrakeButton* handbrake = _handbrakeButton.Get()) handbrake->Initialize(this);
    _isInputLocked = true;
    // Runs after the new bridge is stored, so it is that bridge which starts with zero steering
    // and released pedals.
    ResetInputState();
    ResetOrbitPointerState();
    SetExitAvailable(false);
    RefreshFuelView();
    Hide();
}

void VehicleDrivingUI::Show() {
    // Set before the refresh, which reads it to decide whether the gauge and the refuel button
    // appear. Showing does not unlock the input.
    _isVisible = true;
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(true);
    RefreshFuelView();
}

void VehicleDrivingUI::Hide() {
    _isVisible = false;
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(false);
    ResetInputState();
    // Otherwise a stick held over at this moment could still steer when the screen is shown again.
    if (engine::OnScreenJoystick* stick = _steeringJoystick.Get()) stick->Reset();
    ResetOrbitPointerState();
    RefreshFuelView();
}

// Locking lets go of everything at once instead of waiting for the next Update. Unlocking restores
// nothing: a finger still resting on a pedal has to press again, while a held key counts from the
// next frame because keys are polled.
void VehicleDrivingUI::SetInputLocked(bool locked) {
    _isInputLocked = locked;
    if (locked) {
        ResetInputState();
        ResetOrbitPointerState();
    }
}

void VehicleDrivingUI::SetExitAvailable(bool available) {
    if (engine::Button* exit = _exitButton.Get()) exit->SetInteractable(available);
}

// Without an exit button the answer is false, which also turns off the exit key.
bool VehicleDrivingUI::IsExitAvailable() const {
    engine::Button* exit = _exitButton.Get();
    return exit && exit->interactable();
}

// Writes the neutral values straight to the bridge. FeedBridge stops early while the screen is
// hidden or locked, so without this the bridge would keep the last steering and pedals.
void VehicleDrivingUI::ResetInputState() {
    _isThrottleButtonPressed = _isBrakeButtonPressed = _isHandbrakeButtonPressed = false;
    if (VehicleInputBridge* bridge = _inputBridge.Get()) {
        bridge->SetSteeringInput(0);
        bridge->SetThrottlePressed(false);
        bridge->SetBrakePressed(false);
        bridge->SetUserHandbrake(false);
    }
}

// Ends the current drag and discards movement not yet handed to the camera. The barred fingers
// stay barred, since they may still be holding a button.
void VehicleDrivingUI::ResetOrbitPointerState() {
    _activeOrbitPointerId = kNoOrbitPointer;
    _accumulatedOrbitDelta = {};
    if (VehicleOrbitInputArea* area = _orbitInputArea.Get()) area->ResetActivePointer();
}

void VehicleDrivingUI::RegisterOrbitBlockedPointer(int pointerId) {
    _blockedOrbitPointerIds.insert(pointerId);
    if (pointerId == _activeOrbitPointerId) ResetOrbitPointerState();
}

void VehicleDrivingUI::UnregisterOrbitBlockedPointer(int pointerId) { _blockedOrbitPointerIds.erase(pointerId); }

// A finger may start when the screen takes input, the finger is not on a button, and the camera is
// free or already its own.
bool VehicleDrivingUI::CanStartOrbitFromPointer(int pointerId) const {
    if (!_isVisible || _isInputLocked || _blockedOrbitPointerIds.count(pointerId)) return false;
    return _activeOrbitPointerId == kNoOrbitPointer || _activeOrbitPointerId == pointerId;
}

void VehicleDrivingUI::OnOrbitDragStarted(int pointerId) {
    if (_activeOrbitPointerId == kNoOrbitPointer) _activeOrbitPointerId = pointerId;
}

// Drag events can come several times between two Updates, so they are summed: (3, 0) and then (2,
// 1) give (5, 1). Movement of any other finger is ignored.
void VehicleDrivingUI::OnOrbitDragDelta(int pointerId, engine::Vector2 delta) {
    if (pointerId == _activeOrbitPointerId) _accumulatedOrbitDelta = _accumulatedOrbitDelta + delta;
}

void VehicleDrivingUI::OnOrbitDragEnded(int pointerId) {
    if (pointerId == _activeOrbitPointerId) ResetOrbitPointerState();
}

// Zero without a service, the same as an empty tank; RefreshFuelView therefore checks the service
// itself before it shows or offers anything.
float VehicleDrivingUI::FuelFraction() const {
    const VehicleFuelService* fuel = _fuelService.Get();
    return fuel ? fuel->FuelNormalized() : 0.0f;
}

void VehicleDrivingUI::OnFuelNormalizedChanged(float) { RefreshFuelView(); }

// Redraws the gauge and decides on the refuel offer from the present state. Visibility, the
// service and the tank all count, which is why their setters end with this call.
void VehicleDrivingUI::RefreshFuelView() {
    VehicleFuelService* fuel = _fuelService.Get();
    if (engine::CanvasGroup* panel = _fuelPanelCanvasGroup.Get()) {
        panel->SetAlpha(_isVisible && fuel ? 1.0f : 0.0f);
        // The panel is for display only and lets touches through.
        panel->SetBlocksRaycasts(false);
        panel->SetInteractable(false);
        if (_isVisible && fuel) {
            const float fraction = FuelFraction();
            if (engine::Image* fill = _fuelFillImage.Get()) fill->SetFillAmount(fraction);
            // Both limits belong to the lower band: with the defaults 0.33 is still bad and 0.66
            // still medium, while 0.2 gives red, 0.5 yellow and 0.8 green.
            const engine::Color colour = fraction <= _fuelBadThreshold    ? _fuelBadColor
                                         : fraction <= _fuelGoodThreshold ? _fuelMediumColor
                                                                          : _fuelGoodColor;
            if (engine::Image* tint = _fuelFillColorImage.Get()) tint->SetColor(colour);
        }
    }
    if (engine::Button* refuel = _rewardedRefuelButton.Get()) {
        const VehicleDriverMode* mode = _driverMode.Get();
        // Offered strictly below the threshold: with 0.5, a tank at 0.49 qualifies and one at
        // exactly half does not. IsDriving already holds while the player is climbing in.
        const bool offered = _isVisible && mode && mode->IsDriving() && fuel &&
                             FuelFraction() < _rewardedRefuelThreshold && _refuelInteractable.Get() &&
                             VehicleRefuelInteractable::IsVehicleUnlocked();
        refuel->SetInteractable(offered);
        refuel->gameObject()->SetActive(offered);
    }
}

// Serves both the button and the exit key, so it checks the button's state itself.
void VehicleDrivingUI::OnExitButtonClicked() {
    VehicleDriverMode* mode = _driverMode.Get();
    engine::Button* exit = _exitButton.Get();
    if (!mode || !exit || !exit->interactable()) return;
    engine::Transform* t = exit->transform();
    // Clicks in quick succession would otherwise start a punch from a half-finished scale and let
    // the button drift from its size.
    engine::Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    engine::Tween::PunchScale(t, {0.05f, 0.05f, 0.05f}, 0.2f, 10, 1.0f)->SetTarget(t).SetLink(t);
    VibrateSystem::TryToTaptic(TapticTypes::Click);
    SoundSystem::TryToClick();
    mode->TryExitVehicle();
}

void VehicleDrivingUI::OnRewardedRefuelButtonClicked() {
    engine::Button* refuel = _rewardedRefuelButton.Get();
    VehicleRefuelInteractable* tank = _refuelInteractable.Get();
    // Checked again at the click, since the offer is only as fresh as the last refresh.
    if (!refuel || !refuel->interactable() || !tank) return;
    tank->TryShowRewardedRefuel();
}

// Binds the clicks of the two buttons; the drag and fuel events are hooked by Initialize and
// SetFuelService.
void VehicleDrivingUI::OnEnable() {
    if (engine::Button* exit = _exitButton.Get())
        BindEvent(true, exit->onClick, this, ENGINE_METHOD(VehicleDrivingUI::OnExitButtonClicked));
    if (engine::Button* refuel = _rewardedRefuelButton.Get())
        BindEvent(true, refuel->onClick, this, ENGINE_METHOD(VehicleDrivingUI::OnRewardedRefuelButtonClicked));
}

void VehicleDrivingUI::OnDisable() {
    ResetInputState();
    ResetOrbitPointerState();
    // Fingers held down at this moment must not remain barred when the screen comes back.
    _blockedOrbitPointerIds.clear();
    HookOrbitArea(false);
    HookFuel(false);
    if (engine::Button* exit = _exitButton.Get()) {
        BindEvent(false, exit->onClick, this, ENGINE_METHOD(VehicleDrivingUI::OnExitButtonClicked));
        engine::Tween::Kill(exit->transform());
    }
    if (engine::Button* refuel = _rewardedRefuelButton.Get())
        BindEvent(false, refuel->onClick, this, ENGINE_METHOD(VehicleDrivingUI::OnRewardedRefuelButtonClicked));
}

// Passes the combined state to the bridge once per frame, a button or its key being enough for
// each control.
void VehicleDrivingUI::FeedBridge() {
    VehicleInputBridge* bridge = _inputBridge.Get();
    if (!bridge) return;
    const bool keys = _enableKeyboardInput;
    // An empty key name never counts as held, so a control can go without a key.
    auto held = [keys](const std::string& key) { return keys && !key.empty() && engine::Input::GetKey(key); };
    const bool live = _isVisible && !_isInputLocked;
    // Written even while the input is shut, and then as released; the remaining controls rely on
    // ResetInputState for that.
    bridge->SetUserHandbrake(live && (_isHandbrakeButtonPressed || held(_handbrakeKey)));
    if (!live) return;
    float keyboard = 0;
    if (keys) {
        const bool left = held(_steerLeftKey), right = held(_steerRightKey);
        // Both keys together cancel out, as if neither were held; left alone gives -1 and right
        // alone 1.
        keyboard = left == right ? 0.0f : (left ? -1.0f : 1.0f);
    }
    float steering = 0;
    // Keys win over the stick. With no key, or with both, the stick decides.
    if (std::fabs(keyboard) > 0.01f) steering = keyboard;
    else if (engine::OnScreenJoystick* stick = _steeringJoystick.Get()) steering = stick->horizontal();
    bridge->SetSteeringInput(steering);
    bridge->SetThrottlePressed(_isThrottleButtonPressed || held(_throttleKey));
    bridge->SetBrakePressed(_isBrakeButtonPressed || held(_brakeKey));
}

// The camera takes the summed drag before the reset further down, and the bridge is fed last, so
// an exit pressed this frame is already reflected in what it receives.
void VehicleDrivingUI::Update() {
    if (!_exitKey.empty() && _isVisible && engine::Input::GetKeyDown(_exitKey) && IsExitAvailable()) OnExitButtonClicked();
    if (VehicleOrbitCameraController* orbit = _orbitCameraController.Get()) {
        if (_isVisible) {
            orbit->SetInputEnabled(!_isInputLocked);
            if (!_isInputLocked) {
                engine::Vector2 look = _accumulatedOrbitDelta;
                // Taken and cleared together, so one movement turns the camera once.
                _accumulatedOrbitDelta = {};
                // Off the phone a mouse moves the camera too, when enabled: its travel this frame in
                // tenths of a pixel, as raw mouse axes read.
                const engine::Vector2 mouse = engine::Input::mousePosition();
                // The first frame has no earlier position to compare with; without this check the
                // distance from the origin would count as a swing.
                if (_enableMouseOrbitInput && _hasLastMousePosition) {
                    // With the default scale of 50, a move of 4 pixels to the right gives 0.4 and
                    // then adds 20 to the horizontal look.
                    const engine::Vector2 axes = (mouse - _lastMousePosition) * 0.1f;
                    look = look + engine::Vector2(axes.x * _mouseOrbitHorizontalScale, axes.y * _mouseOrbitVerticalScale);
                }
                // Kept up to date even with mouse input off, so that turning it on does not add
                // the travel made in between.
                _lastMousePosition = mouse;
                _hasLastMousePosition = true;
                orbit->SetLookInput(look);
            }
        } else {
            orbit->SetInputEnabled(false);
        }
    }
    // Repeated every frame while shut, so no drag movement piles up for the moment the screen
    // opens.
    if (!_isVisible || _isInputLocked) ResetOrbitPointerState();
    FeedBridge();
}

bool VehicleDrivingUI::IsRewardedRefuelOffered() const {
    const engine::Button* refuel = _rewardedRefuelButton.Get();
    // RefreshFuelView sets both properties together, so both are asked here.
    return refuel && refuel->interactable() && refuel->gameObject()->activeSelf();
}

void VehicleDrivingUI::SetRefuelInteractable(VehicleRefuelInteractable* tank) {
    _refuelInteractable = tank;
    RefreshFuelView();
}
