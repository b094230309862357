/*
 * Turns a finger, or held keys, into a stick value of length at most 1 and moves the handle and
 * background widgets to match. Pointer events go through Track and keys through Update; both place
 * the handle in screen pixels, publish through SetValue and end in Reset. pointerId_ is -1 while
 * no finger holds the stick, and a held finger shuts the keys out. backgroundHome_ has to be
 * recorded before the background first moves, since Reset takes it back there in the modes other
 * than Fixed.
 */
#include "engine/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* OnScreenJoystick::background() const { return background_.Get(); }
RectTransform* OnScreenJoystick::handle() const { return handle_.Get(); }

void OnScreenJoystick::SetBackground(RectTransform* rt) {
    background_ = rt;
    homeKnown_ = false;
    if (rt) {
        backgroundHome_ = rt->anchoredPosition();
        homeKnown_ = true;
    }
    ShowBackground(mode_ == JoystickMode::Fixed || !hideWhenReleased_ || isHeld());
}

void OnScreenJoystick::SetHandle(RectTransform* rt) { handle_ = rt; }

void OnScreenJoystick::SetMode(JoystickMode m) {
    if (m == mode_) return;
    // Runs under the old mode: Reset moves the background home in modes other than Fixed, so
    // assigning Fixed first would leave it where the finger had taken it.
    Reset();
    mode_ = m;
    ShowBackground(mode_ == JoystickMode::Fixed || !hideWhenReleased_);
}

void OnScreenJoystick::SetDeadZone(float d) { deadZone_ = Mathf::Clamp01(d); }
void OnScreenJoystick::SetHandleRange(float r) { handleRange_ = std::max(0.0f, r); }

void OnScreenJoystick::SetHideWhenReleased(bool v) {
    hideWhenReleased_ = v;
    ShowBackground(mode_ == JoystickMode::Fixed || !hideWhenReleased_ || isHeld());
}

void OnScreenJoystick::ShowBackground(bool show) const {
    RectTransform* bg = background_.Get();
    if (!bg) return;
    // Hidden by alpha, not by deactivation: the background stays where layout and hits expect it.
    for (Graphic* g : bg->gameObject()->GetComponentsInChildren<Graphic>(true))
        g->CrossFadeAlpha(show ? 1.0f : 0.0f, 0.0f, true);
}

bool OnScreenJoystick::BackgroundCircle(Vector2& centre, float& radius) const {
    RectTransform* bg = background_.Get();
    // Without a background the touch area itself serves as the circle.
    if (!bg) bg = rectTransform();
    Vector2 c[4];
    bg->GetScreenCorners(c);
    // Corners run bottom-left, top-left, top-right, bottom-right, so 0 to 3 is the width and 0 to
    // 1 the height.
    float w = Vector2::Distance(c[0], c[3]);
    float h = Vector2::Distance(c[0], c[1]);
    radius = std::min(w, h) * 0.5f;
    centre = bg->screenCenter();
    return radius > 0;
}

void OnScreenJoystick::MoveBackgroundTo(Vector2 screen) {
    RectTransform* bg = background_.Get();
    if (!bg) return;
    auto* parent = dynamic_cast<RectTransform*>(bg->parent());
    UiMatrix inv;
    UiMatrix parentM = parent ? parent->localToScreen() : UiMatrix{};
    if (!parentM.TryInverse(inv)) return;
    // The move is a difference in screen pixels, so it is converted to the parent's space as a
    // vector, not as a point.
    Vector2 delta = inv.ApplyVector(screen - bg->screenCenter());
    bg->SetAnchoredPosition(bg->anchoredPosition() + delta);
}

void OnScreenJoystick::SetValue(Vector2 v) {
    if (v == value_) return;
    // Stored before the event, so a listener that reads direction() sees the new value.
    value_ = v;
    onValueChanged.Invoke(value_);
}

void OnScreenJoystick::Track(Vector2 screen) {
    Vector2 centre;
    float radius;
    if (!BackgroundCircle(centre, radius)) return;
    float range = radius * handleRange_;
    if (range <= 0) return;
    // With a radius of 100 and handleRange 0.5, a finger 25 pixels right of the centre gives (0.5,
    // 0).
    Vector2 input = (screen - centre) / range;
    if (axis_ == JoystickAxis::Horizontal) input.y = 0;
    if (axis_ == JoystickAxis::Vertical) input.x = 0;
    float mag = input.magnitude();
    if (mode_ == JoystickMode::Dynamic && mag > 1.0f) {
        // The background follows so the finger stays on its rim.
        Vector2 dir = input / mag;
        // With a range of 100 and the finger 150 pixels out, mag is 1.5 and the background moves
        // 50 pixels, which leaves the finger 100 from the new centre.
        MoveBackgroundTo(centre + dir * ((mag - 1.0f) * range));
        // The centre has moved, and PlaceHandle below measures from it.
        BackgroundCircle(centre, radius);
    }
    if (mag > 1.0f) input = input / mag;
    // The dead zone silences the value but not the handle: with deadZone_ 0.2, an input of length
    // 0.1 reports zero while the handle still shows 0.1.
    Vector2 value = mag < deadZone_ ? Vector2{} : input;
    PlaceHandle(centre, range, input);
    SetValue(value);
}

void OnScreenJoystick::PlaceHandle(Vector2 centre, float range, Vector2 input) {
    RectTransform* h = handle_.Get();
    if (!h) return;
    auto* parent = dynamic_cast<RectTransform*>(h->parent());
    UiMatrix inv;
    UiMatrix parentM = parent ? parent->localToScreen() : UiMatrix{};
    if (!parentM.TryInverse(inv)) return;
    Vector2 want = centre + input * range;
    Vector2 delta = inv.ApplyVector(want - h->screenCenter());
    h->SetAnchoredPosition(h->anchoredPosition() + delta);
}

void OnScreenJoystick::SetKeyBindings(KeyBindings keys) {
    keys_ = std::move(keys);
    if (keysDriving_ && keys_.empty()) Reset();
}

Vector2 OnScreenJoystick::KeyDirection() const {
    auto any = [](const std::vector<std::string>& names) {
        return std::any_of(names.begin(), names.end(), [](const std::string& n) { return Input::GetKey(n); });
    };
    Vector2 v{(any(keys_.right) ? 1.0f : 0.0f) - (any(keys_.left) ? 1.0f : 0.0f),
              (any(keys_.up) ? 1.0f : 0.0f) - (any(keys_.down) ? 1.0f : 0.0f)};
    if (axis_ == JoystickAxis::Horizontal) v.y = 0;
    if (axis_ == JoystickAxis::Vertical) v.x = 0;
    return v;
}

void OnScreenJoystick::Update() {
    UIBehaviour::Update();
    if (keys_.empty() || pointerId_ >= 0) return;
    Vector2 v = KeyDirection();
    if (v == Vector2{}) {
        // The reset runs once, when the keys are let go, and not on the idle frames after it.
        if (keysDriving_) {
            keysDriving_ = false;
            Reset();
        }
        return;
    }
    keysDriving_ = true;
    // v is not zero here; a diagonal (1, 1) becomes about (0.71, 0.71).
    v = v / v.magnitude();
    Vector2 centre;
    float radius;
    if (BackgroundCircle(centre, radius)) PlaceHandle(centre, radius * handleRange_, v);
    SetValue(v);
}

void OnScreenJoystick::Reset() {
    pointerId_ = -1;
    keysDriving_ = false;
    SetValue({});
    // The background goes home before the handle is centred, because the handle is aimed at the
    // background's centre as it is then.
    if (RectTransform* bg = background_.Get(); bg && homeKnown_ && mode_ != JoystickMode::Fixed)
        bg->SetAnchoredPosition(backgroundHome_);
    if (RectTransform* h = handle_.Get()) {
        Vector2 centre;
        float radius;
        auto* parent = dynamic_cast<RectTransform*>(h->parent());
        UiMatrix inv;
        UiMatrix parentM = parent ? parent->localToScreen() : UiMatrix{};
        if (BackgroundCircle(centre, radius) && parentM.TryInverse(inv))
            h->SetAnchoredPosition(h->anchoredPosition() + inv.ApplyVector(centre - h->screenCenter()));
    }
    ShowBackground(mode_ == JoystickMode::Fixed || !hideWhenReleased_);
}

void OnScreenJoystick::Awake() {
    UIBehaviour::Awake();
    // SetBackground may have recorded the home already, and that one is kept.
    if (RectTransform* bg = background_.Get(); bg && !homeKnown_) {
        backgroundHome_ = bg->anchoredPosition();
        homeKnown_ = true;
    }
}

void OnScreenJoystick::OnEnable() {
    UIBehaviour::OnEnable();
    ShowBackground(mode_ == JoystickMode::Fixed || !hideWhenReleased_);
}

void OnScreenJoystick::OnDisable() {
    UIBehaviour::OnDisable();
    Reset();
}

void OnScreenJoystick::OnPointerDown(PointerEventData& e) {
    if (pointerId_ >= 0 || e.pointerId == 1) return;
    if (mode_ == JoystickMode::Fixed) {
        // In Fixed mode a press beside the background is ignored; with no background set, the
        // whole touch area takes it.
        if (RectTransform* bg = background_.Get(); bg && !bg->ContainsScreenPoint(e.position)) return;
    } else {
        if (keysDriving_) Reset();
        MoveBackgroundTo(e.position);
        ShowBackground(true);
    }
    keysDriving_ = false;
    pointerId_ = e.pointerId;
    Track(e.position);
}

void OnScreenJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    Track(e.position);
}

void OnScreenJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    Reset();
}

void OnScreenJoystick::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
