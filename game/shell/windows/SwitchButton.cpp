/*
 * Animates an on/off switch to match its toggle. A tap arrives through OnToggleChanged and
 * ChangeState, which animates and raises Click, while SetState changes the toggle silently and
 * only animates. Both end in ApplyVisualState, which reads the toggle and starts up to three
 * routines: two colour changes and the handle's slide.
 */
#include "game/shell/windows/SwitchButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/shell/routines/KVQLibrary.h"

void SwitchButton::Awake() { RememberDefaultColors(); }

void SwitchButton::OnEnable() { BindToggle(); }

void SwitchButton::OnDisable() { UnbindToggle(); }

void SwitchButton::SetParts(const Parts& parts) {
    UnbindToggle();
    _uiHandleRectTransform = parts.handle;
    _backgroundImage = parts.backgroundImage;
    _handleImage = parts.handleImage;
    _toggle = parts.toggle;
    _backgroundActiveColor = parts.backgroundActiveColor;
    _handleActiveColor = parts.handleActiveColor;
    _timeToChangeColor = parts.timeToChangeColor;
    _timeToMove = parts.timeToMove;
    _offset = parts.offset;
    // The images must show their "off" look when this runs: colours read while the switch is on,
    // or in mid-change, would become the new "off" colours.
    RememberDefaultColors();
    if (isActiveAndEnabled()) BindToggle();
}

void SwitchButton::RememberDefaultColors() {
    if (auto* bg = _backgroundImage.Get()) _backgroundDefaultColor = bg->color();
    if (auto* handle = _handleImage.Get()) _handleDefaultColor = handle->color();
}

void SwitchButton::BindToggle() {
    if (_boundToggle) return;
    if (auto* toggle = _toggle.Get()) {
        toggle->onValueChanged.Subscribe(this, ENGINE_METHOD(SwitchButton::OnToggleChanged));
        _boundToggle = toggle;
    }
}

void SwitchButton::UnbindToggle() {
    if (auto* toggle = _boundToggle.Get()) toggle->onValueChanged.Unsubscribe(this, &SwitchButton::OnToggleChanged);
    _boundToggle = nullptr;
}

void SwitchButton::OnToggleChanged(bool) { ChangeState(); }

void SwitchButton::SetState(bool on) {
    if (!gameObject()->activeInHierarchy()) return;
    // Setting the value with notification would come back through OnToggleChanged and raise Click.
    // The value must be set before the visual step, which reads it from the toggle.
    if (auto* toggle = _toggle.Get()) toggle->SetIsOnWithoutNotify(on);
    ApplyVisualState();
}

void SwitchButton::ChangeState() {
    if (!gameObject()->activeInHierarchy()) return;
    ApplyVisualState();
    Click.Invoke();
}

void SwitchButton::ApplyVisualState() {
    auto* toggle = _toggle.Get();
    // A switch without a toggle is drawn as off.
    if (toggle && toggle->isOn())
        ButtonSetActive();
    else
        ButtonSetDefault();
}

// With the default offset of 70 the handle goes to x = 70 for on and to x = -70 for off. The
// colours start from the other state's stored pair, not from what is on screen.
void SwitchButton::ButtonSetActive() {
    Animate(_backgroundDefaultColor, _backgroundActiveColor, _handleDefaultColor, _handleActiveColor, _offset);
}

void SwitchButton::ButtonSetDefault() {
    Animate(_backgroundActiveColor, _backgroundDefaultColor, _handleActiveColor, _handleDefaultColor, -_offset);
}

void SwitchButton::Animate(engine::Color backgroundFrom, engine::Color backgroundTo, engine::Color handleFrom,
                           engine::Color handleTo, float handleX) {
    // Routines need an active, enabled component; otherwise the toggle keeps its value and the
    // look stays as it is.
    if (!isActiveAndEnabled()) return;
    StopRoutine(_backgroundRoutine);
    StopRoutine(_handleColorRoutine);
    StopRoutine(_handleMoveRoutine);
    if (_backgroundImage)
        _backgroundRoutine = StartRoutine(
            KVQLibrary::ColorToColor(_backgroundImage, backgroundFrom, backgroundTo, _timeToChangeColor, 0.0f));
    if (_handleImage)
        _handleColorRoutine =
            StartRoutine(KVQLibrary::ColorToColor(_handleImage, handleFrom, handleTo, _timeToChangeColor, 0.0f));
    if (auto* handle = _uiHandleRectTransform.Get())
        _handleMoveRoutine = StartRoutine(KVQLibrary::LocalSmoothMovement(
            engine::Ref<engine::Transform>(handle), engine::Vector3(handleX, 0.0f, 0.0f), _timeToMove));
}
