/*
 * Moves a content rect inside a viewport in answer to drags, the wheel, inertia and direct calls.
 * Each of these works out a target position and hands it to MoveContent, which writes the
 * content's anchored position and raises onValueChanged. The limits come from Overshoot, which
 * relies on Bounds to measure both rects in the viewport's space. LateUpdate samples velocity_
 * while a drag lasts, then spends it as inertia or springs the content back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Shrinks a distance past the edge, keeping its sign; the result nears viewSize but never passes
// it. For 100 units in a 200-unit view, 100 * 0.55 / 200 = 0.275 and (1 - 1 / 1.275) * 200 is
// about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::content() const { return content_.Get(); }
void ScrollRect::SetContent(RectTransform* rt) { content_ = rt; }
RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return rectTransform();
}
void ScrollRect::SetViewport(RectTransform* rt) { viewport_ = rt; }

Vector2 ScrollRect::contentPosition() const {
    RectTransform* c = content_.Get();
    return c ? c->anchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 p) { MoveContent(p); }

// On false the rects must not be used; callers then correct nothing or report zero.
bool ScrollRect::Bounds(Rect& viewRect, Rect& contentRect) const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    viewRect = v->rect();
    UiMatrix inv;
    if (!v->localToScreen().TryInverse(inv)) return false;
    UiMatrix toView = inv * c->localToScreen();
    Rect r = c->rect();
    Vector2 p[4] = {toView.Apply({r.xMin(), r.yMin()}), toView.Apply({r.xMin(), r.yMax()}),
                    toView.Apply({r.xMax(), r.yMax()}), toView.Apply({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    contentRect = Rect::MinMax(x0, y0, x1, y1);
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 pivot = c->pivot();
    // A 60-wide content with pivot 0.5 in a 100-wide view gets its left edge moved out by 20 and a
    // width of 100. After this, Overshoot can't meet a gap on both sides at once.
    if (contentRect.width < viewRect.width) {
        float diff = viewRect.width - contentRect.width;
        contentRect.x -= diff * pivot.x;
        contentRect.width = viewRect.width;
    }
    if (contentRect.height < viewRect.height) {
        float diff = viewRect.height - contentRect.height;
        contentRect.y -= diff * pivot.y;
        contentRect.height = viewRect.height;
    }
    return true;
}

// Returns the correction to add to the position: with a view from 0 to 100 and content that would
// span -150 to 50, offset.x is +50. A locked axis gives zero.
Vector2 ScrollRect::Overshoot(Vector2 position) const {
    Rect view, content;
    if (!Bounds(view, content)) return {};
    // Bounds measures the content where it is now, so its edges are shifted by the planned move.
    Vector2 delta = position - contentPosition();
    Vector2 offset{};
    if (horizontal_) {
        float lo = content.xMin() + delta.x, hi = content.xMax() + delta.x;
        if (lo > view.xMin()) {
            offset.x = view.xMin() - lo;
        } else if (hi < view.xMax()) {
            offset.x = view.xMax() - hi;
        }
    }
    if (vertical_) {
        float lo = content.yMin() + delta.y, hi = content.yMax() + delta.y;
        if (hi < view.yMax()) {
            offset.y = view.yMax() - hi;
        } else if (lo > view.yMin()) {
            offset.y = view.yMin() - lo;
        }
    }
    return offset;
}

Vector2 ScrollRect::ClampPosition(Vector2 position) const { return position + Overshoot(position); }

void ScrollRect::MoveContent(Vector2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal_) position.x = cur.x;
    if (!vertical_) position.y = cur.y;
    if (position == cur) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, content;
    if (!Bounds(view, content)) return {};
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis) {
        float cmin = axis == 0 ? content.xMin() : content.yMin();
        float vmin = axis == 0 ? view.xMin() : view.yMin();
        float hidden = (axis == 0 ? content.width - view.width : content.height - view.height);
        // Content 300 wide in a 100-wide view hides 200; with its left edge 50 left of the view's,
        // this gives 0.25. Past an edge the value leaves the 0 to 1 range. With nothing hidden,
        // dividing would be meaningless, so it picks 0 or 1.
        At(out, axis) = hidden <= 1e-4f ? (vmin > cmin + 1e-3f ? 1.0f : 0.0f) : (vmin - cmin) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetHorizontalNormalizedPosition(p.x);
    SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    Rect view, content;
    if (!Bounds(view, content) || !content_) return;
    float hidden = content.width - view.width;
    float wantMin = view.xMin() - v * hidden;
    Vector2 pos = contentPosition();
    pos.x += wantMin - content.xMin();
    MoveContent(pos);
    velocity_.x = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    Rect view, content;
    if (!Bounds(view, content) || !content_) return;
    float hidden = content.height - view.height;
    float wantMin = view.yMin() - v * hidden;
    Vector2 pos = contentPosition();
    pos.y += wantMin - content.yMin();
    MoveContent(pos);
    velocity_.y = 0;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.pointerId == 1 || !isActiveAndEnabled() || !content_) return;
    if (!viewport()->ScreenPointToLocal(e.position, pointerStartLocal_)) return;
    contentStart_ = contentPosition();
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!viewport()->ScreenPointToLocal(e.position, local)) return;
    // Measured from the start of the drag, not the last event, so the edge correction and damping
    // below don't pile up between events.
    Vector2 position = contentStart_ + (local - pointerStartLocal_);
    Vector2 offset = Overshoot(position);
    if (movementType_ != MovementType::Unrestricted) position += offset;
    if (movementType_ == MovementType::Elastic) {
        // Past the edge the content follows the finger less and less.
        Rect view = viewport()->rect();
        // The offset has already put the content on the edge and points back inside, so
        // subtracting the damped amount sets it past the edge again.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId != dragPointer_) return;
    dragging_ = false;
    dragPointer_ = -1;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 delta = e.scrollDelta;
    // Wheel up scrolls the view up: the content moves down.
    delta.y *= -1;
    if (vertical_ && !horizontal_) {
        // With one free axis the stronger wheel direction drives it, so an ordinary wheel also
        // scrolls a horizontal-only view.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = contentPosition() + delta * scrollSensitivity_;
    if (movementType_ == MovementType::Clamped) position = ClampPosition(position);
    MoveContent(position);
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 position = contentPosition();
    Vector2 offset = Overshoot(position);
    if (!dragging_ && (offset.sqrMagnitude() > 0 || velocity_.sqrMagnitude() > 0)) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                float v = At(elasticVelocity_, axis);
                // Springs towards the edge, carrying its speed between frames in elasticVelocity_.
                // Clearing velocity_ stops inertia from resuming once the content is back.
                At(position, axis) = Mathf::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), v,
                                                       elasticity_, dt);
                At(elasticVelocity_, axis) = v;
                if (std::fabs(v) < 1) At(elasticVelocity_, axis) = 0;
                At(velocity_, axis) = 0;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) position = ClampPosition(position);
        MoveContent(position);
    }
    if (dragging_ && inertia_) {
        // Blending keeps one jerky frame from setting the release speed; at 60 frames per second
        // each sample weighs about a sixth. Holding still lets the speed fade.
        Vector2 fresh = (contentPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    // Updated outside drags too, so the first sample of a drag doesn't include older movement.
    prevPosition_ = contentPosition();
}

}  // namespace engine
