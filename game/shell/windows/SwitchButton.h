#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace engine

// The animated on/off switch of the pause and settings screens, on a toggle widget: the handle
// slides to one side and both images change colour. The state lives in the toggle.
class SwitchButton : public engine::Behaviour {
public:
    struct Parts {
        engine::RectTransform* handle = nullptr;
        engine::Image* backgroundImage = nullptr;
        engine::Image* handleImage = nullptr;
        engine::Toggle* toggle = nullptr;
        engine::Color backgroundActiveColor = engine::Color::white();
        engine::Color handleActiveColor = engine::Color::white();
        float timeToChangeColor = 0.2f;
        float timeToMove = 0.2f;
        float offset = 70.0f;
    };
    // Also takes the images' present colours as the "off" colours.
    void SetParts(const Parts& parts);

    // Shows a state without raising Click; ignored while the switch's object is inactive.
    void SetState(bool on);
    // The toggle's value changed (a tap): animate, then raise Click.
    void ChangeState();
    void ApplyVisualState();
    void ButtonSetActive();
    void ButtonSetDefault();

    engine::Event<> Click;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RememberDefaultColors();
    void OnToggleChanged(bool value);
    void Animate(engine::Color backgroundFrom, engine::Color backgroundTo, engine::Color handleFrom,
                 engine::Color handleTo, float handleX);
    void BindToggle();
    void UnbindToggle();

    engine::Ref<engine::RectTransform> _uiHandleRectTransform;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::Image> _handleImage;
    engine::Ref<engine::Toggle> _toggle;
    engine::Color _backgroundActiveColor = engine::Color::white();
    engine::Color _handleActiveColor = engine::Color::white();
    float _timeToChangeColor = 0.2f;
    float _timeToMove = 0.2f;
    float _offset = 70.0f;

    engine::Color _backgroundDefaultColor = engine::Color::white();
    engine::Color _handleDefaultColor = engine::Color::white();

    engine::Ref<engine::Toggle> _boundToggle;
    // A new state replaces the animation of the old one rather than racing it.
    engine::RoutineHandle _backgroundRoutine;
    engine::RoutineHandle _handleColorRoutine;
    engine::RoutineHandle _handleMoveRoutine;
};
