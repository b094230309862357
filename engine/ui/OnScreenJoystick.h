#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class RectTransform;

enum class JoystickMode {
    Fixed,     // the background stays put; presses must land on it
    Floating,  // the background jumps to where the finger went down inside the touch area
    Dynamic,   // floating, and dragged along when the finger goes past the handle range
};
enum class JoystickAxis { Both, Horizontal, Vertical };

// A stick on the screen. The object's own rectangle is the touch area; background and handle are
// child widgets. The value is the finger's offset from the background's centre divided by the
// background radius times handleRange, limited to length 1; below deadZone it reads as zero.
// One finger at a time drives it; releasing it (or Reset) returns the value to zero, the
// handle to the centre and a floating background to where it started.
//
// On a desktop, keys may drive the stick too (W/A/S/D): while no finger holds it, the held keys of
// each direction give a value of length 1 (diagonals included) and move the handle as a finger
// would; letting go of the keys resets the stick. A finger takes over from the keys at once.
class OnScreenJoystick : public UIBehaviour,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IDragHandler,
                         public IInitializePotentialDragHandler {
public:
    JoystickMode mode() const { return mode_; }
    void SetMode(JoystickMode m);
    JoystickAxis axisOptions() const { return axis_; }
    void SetAxisOptions(JoystickAxis a) { axis_ = a; }
    // 0..1 of the full range.
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float d);
    // How far the handle travels, as a multiple of the background's radius.
    float handleRange() const { return handleRange_; }
    void SetHandleRange(float r);
    RectTransform* background() const;
    void SetBackground(RectTransform* rt);
    RectTransform* handle() const;
    void SetHandle(RectTransform* rt);
    // Floating modes hide the background while not held.
    bool hideWhenReleased() const { return hideWhenReleased_; }
    void SetHideWhenReleased(bool v);

    Vector2 direction() const { return value_; }
    float horizontal() const { return value_.x; }
    float vertical() const { return value_.y; }
    bool isHeld() const { return pointerId_ >= 0; }
    int pointerId() const { return pointerId_; }
    Event<Vector2> onValueChanged;

    // As if the finger were lifted.
    void Reset();

    // Key names (see engine::Input) for each direction; several keys may serve one direction.
    struct KeyBindings {
        std::vector<std::string> left, right, down, up;
        bool empty() const { return left.empty() && right.empty() && down.empty() && up.empty(); }
    };
    void SetKeyBindings(KeyBindings keys);
    const KeyBindings& keyBindings() const { return keys_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void Update() override;

private:
    // The direction the held keys give, before axis options; zero when none is held.
    Vector2 KeyDirection() const;
    // Puts the handle at `input` (length at most 1) of the range from the background's centre.
    void PlaceHandle(Vector2 centre, float range, Vector2 input);
    void Track(Vector2 screen);
    void SetValue(Vector2 v);
    void ShowBackground(bool show) const;
    // Background centre in screen pixels and its radius in screen pixels.
    bool BackgroundCircle(Vector2& centre, float& radius) const;
    // Puts the background's centre at a screen point (within the touch area's space).
    void MoveBackgroundTo(Vector2 screen);

    JoystickMode mode_ = JoystickMode::Fixed;
    JoystickAxis axis_ = JoystickAxis::Both;
    float deadZone_ = 0.0f;
    float handleRange_ = 1.0f;
    bool hideWhenReleased_ = false;
    Ref<RectTransform> background_, handle_;
    Vector2 value_{};
    int pointerId_ = -1;
    Vector2 backgroundHome_{};
    bool homeKnown_ = false;
    KeyBindings keys_;
    bool keysDriving_ = false;
};

}  // namespace engine
