/*
 * Maps a pointer position to a value between two bounds and shows that value through the anchors
 * of the fill and handle rects. Pointer input becomes a fraction of the track, then a value, and
 * ends in Set, which clamps it, refreshes the anchors and notifies listeners. Press and selection
 * handling comes from Selectable.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Slider::fillRect() const { return fillRect_.Get(); }
RectTransform* Slider::handleRect() const { return handleRect_.Get(); }

void Slider::SetFillRect(RectTransform* rt) {
    fillRect_ = rt;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    handleRect_ = rt;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    min_ = v;
    // Set returns early if the value still fits, yet its place on the track has changed, hence the
    // separate UpdateVisuals: 5 sits at 0.5 in 0 to 10 but at 0.25 in 0 to 20. This can also
    // notify, since the value may be clamped to the new range.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The bounds are sorted first, so a minimum above the maximum still gives a usable range.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Stopping on an equal value also ends the loop when a listener writes the same value back.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(min_, max_, v)); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    if (RectTransform* fill = fillRect_.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float& lo = vertical ? amin.y : amin.x;
        float& hi = vertical ? amax.y : amax.x;
        // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the other axis stays
        // fully stretched.
        if (reverse) {
            lo = 1.0f - n;
        } else {
            hi = n;
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reverse ? 1.0f - n : n;
        if (vertical) {
            amin.y = amax.y = at;
        } else {
            amin.x = amax.x = at;
        }
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateFromPointer(Vector2 screen) {
    // The area the handle (or fill) moves in; the slider's own rectangle without either.
    RectTransform* area = rectTransform();
    if (RectTransform* h = handleRect_.Get(); h && h->parent()) {
        if (auto* p = dynamic_cast<RectTransform*>(h->parent())) area = p;
    } else if (RectTransform* f = fillRect_.Get(); f && f->parent()) {
        if (auto* p = dynamic_cast<RectTransform*>(f->parent())) area = p;
    }
    Vector2 local;
    if (!area->ScreenPointToLocal(screen, local)) return;
    Rect r = area->rect();
    bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    bool reverse = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    // Subtracting the rect's origin matters because it need not be zero: with r.x = -50 and width
    // 200, local.x = 100 gives 0.75, or 0.25 once reversed. A pointer beyond either end holds the
    // end value.
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    t = Mathf::Clamp01(t);
    if (reverse) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.pointerId == 1 || !IsInteractable()) return;
    // The value jumps to the pointer on the press itself, before any drag.
    UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.pointerId == 1 || !IsInteractable()) return;
    UpdateFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
