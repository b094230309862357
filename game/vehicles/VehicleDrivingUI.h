/*
 * Declares the driving screen and the buttons that report to it. The buttons keep a reference to
 * the screen and write its pressed flags, and the screen turns those flags into bridge input in
 * its own Update, so a button never touches the vehicle directly. Show, hide, lock and exit
 * availability are separate switches set from outside. Parts are given first, then Initialize
 * connects the screen to a driver mode.
 */
#pragma once
#include <set>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvents.h"

class VehicleDriverMode;
class VehicleFuelService;
class VehicleInputBridge;
class VehicleOrbitCameraController;
class VehicleOrbitInputArea;
class VehicleRefuelInteractable;
class VehicleDrivingUI;

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class OnScreenJoystick;
class RectTransform;
class Text;
}

// Tells a pedal which of the screen's two flags it drives; the handbrake has a class of its own.
enum class VehicleDrivingButtonType { Throttle = 0, Brake = 1 };

// A button's press shown by shrinking it a little, on unscaled time.
class VehicleDrivingButtonPressFeedback : public engine::Behaviour {
public:
    void SetTarget(engine::RectTransform* target);
    void SetPressedScale(float s);  // 0.1 .. 2
    void SetScaleDuration(float s);  // not below 0
    float PressedScale() const { return _pressedScale; }
    // Animates toward the pressed or the full size; does nothing without a target.
    void SetPressed(bool pressed);

    void Awake() override;
    void OnDisable() override;

private:
    // Stops the animation and returns to full size at once.
    void Kill();
    engine::Ref<engine::RectTransform> _target;
    float _pressedScale = 0.9f;
    // In seconds, used for the press and for the release alike.
    float _scaleDuration = 0.08f;
};

// A throttle or brake pedal on the driving screen: held, it sets the screen's pressed flag of its
// kind, and its finger may not turn the camera.
class VehicleDrivingInputButton : public engine::UIBehaviour,
                                  public engine::IPointerDownHandler,
                                  public engine::IPointerUpHandler,
                                  public engine::IPointerExitHandler {
public:
    void SetParts(VehicleDrivingUI* ui, VehicleDrivingButtonType type, VehicleDrivingButtonPressFeedback* feedback);
    VehicleDrivingButtonType ButtonType() const { return _buttonType; }
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    // Shared end of a press, whether the finger lifts or slides off the button.
    void Release(int pointerId);
    engine::Ref<VehicleDrivingUI> _drivingUI;
    VehicleDrivingButtonType _buttonType = VehicleDrivingButtonType::Throttle;
    engine::Ref<VehicleDrivingButtonPressFeedback> _pressFeedback;
    // True from pointer-down until the first release; it keeps a hover from counting as one and
    // the feedback from playing twice.
    bool _isPressed = false;
};

// The handbrake button, the pedals' twin.
class VehicleHandbrakeButton : public engine::UIBehaviour,
                               public engine::IPointerDownHandler,
                               public engine::IPointerUpHandler,
                               public engine::IPointerExitHandler {
public:
    // Called by the screen from its own Initialize, whereas a pedal gets its screen through
    // SetParts.
    void Initialize(VehicleDrivingUI* ui);
    void SetPressFeedback(VehicleDrivingButtonPressFeedback* feedback);
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    void Release(int pointerId);
    engine::Ref<VehicleDrivingUI> _drivingUI;
    engine::Ref<VehicleDrivingButtonPressFeedback> _pressFeedback;
    bool _isPressed = false;
};

// The control surface while driving: steering stick, throttle and brake pedals, handbrake, exit,
// fuel gauge and rewarded refuel, and the free area that turns the driving camera. Keys serve
// too (W, S, A, D, Space, F). Each frame it feeds the input bridge and the orbit camera. The
// driver mode makes it on the first trip, shows, hides and locks it.
class VehicleDrivingUI : public engine::Behaviour {
public:
    // Stands for no finger. It is the smallest int, written as a subtraction because 2147483648
    // does not fit an int and its negation would have a wider type.
    static constexpr int kNoOrbitPointer = -2147483647 - 1;

    // Any part may be null: each use checks for it and leaves out that piece of the screen.
    struct Parts {
        engine::Canvas* canvas = nullptr;
        engine::OnScreenJoystick* steeringJoystick = nullptr;
        VehicleOrbitInputArea* orbitInputArea = nullptr;
        VehicleHandbrakeButton* handbrakeButton = nullptr;
        engine::Button* exitButton = nullptr;
        engine::CanvasGroup* fuelPanelCanvasGroup = nullptr;
        engine::Image* fuelFillImage = nullptr;
        engine::Image* fuelFillColorImage = nullptr;
        engine::Button* rewardedRefuelButton = nullptr;
        engine::Text* rewardedRefuelButtonText = nullptr;
    };
    // Only stores the references. The button clicks are bound in OnEnable and the orbit area in
    // Initialize, so the parts have to be there before those run.
    void SetParts(const Parts& parts);

    // Settings.
    float FuelGoodThreshold() const { return _fuelGoodThreshold; }
    float FuelBadThreshold() const { return _fuelBadThreshold; }
    engine::Color FuelGoodColor() const { return _fuelGoodColor; }
    engine::Color FuelMediumColor() const { return _fuelMediumColor; }
    engine::Color FuelBadColor() const { return _fuelBadColor; }
    void SetEnableMouseOrbitInput(bool on) { _enableMouseOrbitInput = on; }
    bool EnableMouseOrbitInput() const { return _enableMouseOrbitInput; }
    void SetEnableKeyboardInput(bool on) { _enableKeyboardInput = on; }
    // A fuel service other than the driver mode's (tests).
    void SetFuelService(VehicleFuelService* fuel);
    // The tank the rewarded refuel fills; by default the one among the vehicle's parts.
    void SetRefuelInteractable(VehicleRefuelInteractable* tank);
    bool IsRewardedRefuelOffered() const;

    // Leaves the screen hidden, locked and with the exit unavailable, whatever its state was
    // before.
    void Initialize(VehicleDriverMode* driverMode, VehicleInputBridge* bridge);
    void Show();
    void Hide();
    // Independent of visibility: a shown but locked screen displays everything and passes on no
    // input.
    void SetInputLocked(bool locked);
    void SetExitAvailable(bool available);
    bool IsVisible() const { return _isVisible; }
    bool IsInputLocked() const { return _isInputLocked; }
    bool IsExitAvailable() const;

    // Bars a finger from the camera for as long as it holds a button; the matching Unregister must
    // follow, or that id stays barred until the screen is disabled.
    void RegisterOrbitBlockedPointer(int pointerId);
    void UnregisterOrbitBlockedPointer(int pointerId);
    // These setters only note the press; the bridge hears of it in the next Update, and only if
    // the screen is visible and unlocked.
    void SetThrottlePressed(bool pressed) { _isThrottleButtonPressed = pressed; }
    void SetBrakePressed(bool pressed) { _isBrakeButtonPressed = pressed; }
    void SetHandbrakePressed(bool pressed) { _isHandbrakeButtonPressed = pressed; }
    bool IsThrottleButtonPressed() const { return _isThrottleButtonPressed; }

    // One finger turns the camera at a time.
    bool CanStartOrbitFromPointer(int pointerId) const;
    // The first finger to start keeps the camera until its drag ends or is reset.
    void OnOrbitDragStarted(int pointerId);
    void OnOrbitDragDelta(int pointerId, engine::Vector2 delta);
    void OnOrbitDragEnded(int pointerId);
    int ActiveOrbitPointerId() const { return _activeOrbitPointerId; }
    // Movement gathered since the last Update took it.
    engine::Vector2 AccumulatedOrbitDelta() const { return _accumulatedOrbitDelta; }

    void OnExitButtonClicked();
    void OnRewardedRefuelButtonClicked();
    void RefreshFuelView();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Clears the pressed flags and the bridge together, so neither can bring back the other's old
    // value.
    void ResetInputState();
    void ResetOrbitPointerState();
    void HookOrbitArea(bool on);
    // Binds to or unbinds from the service stored at the time of the call, so call it with false
    // before replacing _fuelService.
    void HookFuel(bool on);
    void OnFuelNormalizedChanged(float);
    float FuelFraction() const;
    void FeedBridge();

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::OnScreenJoystick> _steeringJoystick;
    engine::Ref<VehicleOrbitInputArea> _orbitInputArea;
    engine::Ref<VehicleHandbrakeButton> _handbrakeButton;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<engine::CanvasGroup> _fuelPanelCanvasGroup;
    engine::Ref<engine::Image> _fuelFillImage;
    engine::Ref<engine::Image> _fuelFillColorImage;
    engine::Ref<engine::Button> _rewardedRefuelButton;
    engine::Ref<engine::Text> _rewardedRefuelButtonText;
    engine::Ref<VehicleRefuelInteractable> _refuelInteractable;

    // Above this the gauge is good, at or below the bad limit it is bad, and between them medium;
    // the bad limit must stay the lower one for medium to appear.
    float _fuelGoodThreshold = 0.66f;
    float _fuelBadThreshold = 0.33f;
    engine::Color _fuelGoodColor{0, 1, 0, 1};
    engine::Color _fuelMediumColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    engine::Color _fuelBadColor{1, 0, 0, 1};
    // A fraction of the tank, apart from the colour limits: at 0.4 the gauge is still medium and
    // refuelling is already offered.
    float _rewardedRefuelThreshold = 0.5f;
    bool _enableMouseOrbitInput = true;
    // Applied to a tenth of the mouse travel in pixels, so 50 makes 5 units of look per pixel;
    // finger drags are passed on unscaled.
    float _mouseOrbitHorizontalScale = 50;
    float _mouseOrbitVerticalScale = 50;
    bool _enableKeyboardInput = true;
    std::string _throttleKey = "w", _brakeKey = "s", _steerLeftKey = "a", _steerRightKey = "d",
                _handbrakeKey = "space", _exitKey = "f";

    // Ids of fingers now on a pedal or the handbrake. A set, so registering one twice does no
    // harm.
    std::set<int> _blockedOrbitPointerIds;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<VehicleInputBridge> _inputBridge;
    engine::Ref<VehicleOrbitCameraController> _orbitCameraController;
    engine::Ref<VehicleFuelService> _fuelService;
    bool _isVisible = false;
    // Starts locked, so nothing reaches the bridge until the screen is explicitly unlocked.
    bool _isInputLocked = true;
    bool _isThrottleButtonPressed = false, _isBrakeButtonPressed = false, _isHandbrakeButtonPressed = false;
    engine::Vector2 _accumulatedOrbitDelta{};
    int _activeOrbitPointerId = kNoOrbitPointer;
    engine::Vector2 _lastMousePosition{};
    // False until a first position is known, which keeps the first frame from producing a jump.
    bool _hasLastMousePosition = false;
};
