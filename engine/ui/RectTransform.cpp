/*
 * Computes a widget's rectangle, pivot position and matrix to the screen from its anchors, pivot,
 * size and parent. anchoredPosition_ is the stored position and the Transform's local position a
 * copy of it; written_ remembers the last copy, so a difference reveals a write from outside,
 * which is converted back. The anchor, pivot and size setters absorb such a write first, then
 * change their value, mark the change and sync the copy. rect() and slots() are cached against
 * counters in uidetail, so a change of size has to be marked there before a rectangle is read
 * again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiInternal.h"

namespace engine {
namespace {
float Component2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetComponent2(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// The canvas that drives this rectangle's size and place: an enabled root canvas on the object.
const Canvas* DrivingCanvas(const RectTransform& rt, const Canvas* onObject) {
    if (!onObject || !onObject->enabled()) return nullptr;
    // A canvas below another enabled canvas drives nothing; its rectangle is worked out like that
    // of an ordinary widget.
    for (Transform* p = rt.parent(); p; p = p->parent()) {
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return nullptr;
    }
    return onObject;
}
}  // namespace

const RectTransform::Slots& RectTransform::slots() const {
    unsigned epoch = uidetail::ComponentEpoch();
    // The pointers are reused within one component epoch; once the epoch changes, the whole set is
    // looked up again.
    if (slots_.epoch == epoch) return slots_;
    GameObject* go = gameObject();
    slots_ = Slots{};
    slots_.epoch = epoch;
    if (!go) return slots_;
    slots_.canvas = go->GetComponent<Canvas>();
    slots_.group = go->GetComponent<CanvasGroup>();
    slots_.graphic = go->GetComponent<Graphic>();
    slots_.layoutGroup = go->GetComponent<LayoutGroup>();
    slots_.fitter = go->GetComponent<ContentSizeFitter>();
    slots_.element = go->GetComponent<LayoutElement>();
    slots_.mask = go->GetComponent<RectMask2D>();
    slots_.layoutSources = go->GetComponents<ILayoutElement>();
    return slots_;
}

void RectTransform::Changed() { uidetail::MarkTransformChanged(this, uidetail::Change::Geometry); }

void RectTransform::OnParentChanged() {
    uidetail::MarkGroupsChanged();  // other groups above it now
    uidetail::MarkTransformChanged(this, uidetail::Change::Geometry);
}
void RectTransform::OnChildrenChanged() { uidetail::MarkTransformChanged(this, uidetail::Change::Geometry); }
void RectTransform::OnActiveChanged() { uidetail::MarkTransformChanged(this, uidetail::Change::Geometry); }

void RectTransform::OnLocalPoseChanged() {
    // The UI pass writes local positions itself, and those writes must not mark the UI as changed.
    if (uidetail::InPass()) return;
    // A world panel's own pose is read when it is drawn: turning it to the camera redraws nothing.
    if (const Canvas* c = DrivingCanvas(*this, slots().canvas); c && c->renderMode() == RenderMode::WorldSpace) return;
    uidetail::MarkTransformChanged(this, uidetail::Change::Visual);
}

Vector2 RectTransform::LocalPosition2() const {
    Vector3 p = localPosition();
    return {p.x, p.y};
}

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    // The pivot picks a point within the anchor box: with anchors 0.25 and 0.75 and pivot 0, a.x
    // is 0.25, and in a parent running from -400 to 400 that gives x = -200.
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::ResolvedAnchoredPosition(const Rect& pr) const {
    Vector2 lp = LocalPosition2();
    // Before the first sync there is nothing to compare with, so a local position other than zero
    // counts as set from outside.
    bool external = writtenValid_ ? !(lp == written_) : !(lp == Vector2{});
    if (external) {
        // Taken over against the parent's rectangle of now, so a later resize keeps it anchored.
        anchoredPosition_ = lp - AnchorReference(pr);
        written_ = lp;
        writtenValid_ = true;
    }
    return anchoredPosition_;
}

Vector2 RectTransform::anchoredPosition() const { return ResolvedAnchoredPosition(parentRect()); }

void RectTransform::SyncLocalPosition() {
    if (const Canvas* c = DrivingCanvas(*this, slots().canvas)) {
        const_cast<Canvas*>(c)->ApplyScreen();
        return;
    }
    Rect pr = parentRect();
    anchoredPosition_ = ResolvedAnchoredPosition(pr);
    Vector2 lp = AnchorReference(pr) + anchoredPosition_;
    Vector3 cur = localPosition();
    // z is kept, since anchors place x and y alone, and an unchanged position is not written
    // again.
    if (!(LocalPosition2() == lp)) SetLocalPosition({lp.x, lp.y, cur.z});
    written_ = lp;
    writtenValid_ = true;
}

// Takes over a local position set from outside before the reference values change.
#define KV_ABSORB()                                      \
    do {                                                 \
        anchoredPosition_ = ResolvedAnchoredPosition(parentRect()); \
        written_ = LocalPosition2();                     \
        writtenValid_ = true;                            \
    } while (0)

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    KV_ABSORB();
    anchorMin_ = v;
    Changed();
    SyncLocalPosition();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    KV_ABSORB();
    anchorMax_ = v;
    Changed();
    SyncLocalPosition();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // An outside write must be read against the old anchors. In a parent running from -400 to 400
    // with anchors and pivot at 0.5, a local x of 30 is an offset of 30; read after the anchors
    // had moved to 0, it would become 430.
    KV_ABSORB();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
    SyncLocalPosition();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    KV_ABSORB();
    pivot_ = v;
    Changed();
    SyncLocalPosition();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    KV_ABSORB();
    if (v == anchoredPosition_) {
        // The value may be the same while the local position lags behind, for example after the
        // parent was resized.
        SyncLocalPosition();
        return;
    }
    anchoredPosition_ = v;
    // A place, not a size: the canvas is drawn again but nothing is laid out.
    uidetail::MarkTransformChanged(this, uidetail::Change::Visual);
    SyncLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    KV_ABSORB();
    sizeDelta_ = v;
    Changed();
    SyncLocalPosition();
}

#undef KV_ABSORB

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Vector2 ap = anchoredPosition();
    // Size and position change together so that the upper-right corner stays. With size 100, pivot
    // 0.5 and position 0, moving offsetMin from -50 to -30 gives size 80 and position 10, and
    // offsetMax is still 50.
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(ap + Vector2::Scale(offset, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Vector2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(ap + Vector2::Scale(offset, pivot_));
}

void RectTransform::StretchToParent(float inset) {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({-2 * inset, -2 * inset});
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    Rect pr = parentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    float anchorSpan = Component2(anchorMax_, i) - Component2(anchorMin_, i);
    // For size 300 in a parent of 800 with anchors 0.25 to 0.75, the anchor box is 400 and
    // sizeDelta becomes -100.
    SetComponent2(sd, i, size - parentSize * anchorSpan);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    float anchorValue = end ? 1.0f : 0.0f;
    Vector2 amin = anchorMin_, amax = anchorMax_;
    SetComponent2(amin, axis, anchorValue);
    // Both anchors on one edge leave an anchor box of zero length, so sizeDelta below is the size
    // itself.
    SetComponent2(amax, axis, anchorValue);
    SetAnchors(amin, amax);
    Vector2 sd = sizeDelta_;
    SetComponent2(sd, axis, size);
    SetSizeDelta(sd);
    Vector2 ap = anchoredPosition();
    float p = Component2(pivot_, axis);
    // From the far edge offsets are negative: Top with inset 10, size 50 and pivot 0.5 gives -35,
    // which puts the upper edge 10 below the parent's.
    SetComponent2(ap, axis, end ? -inset - size * (1.0f - p) : inset + size * p);
    SetAnchoredPosition(ap);
}

Rect RectTransform::rect() const {
    GameObject* go = gameObject();
    unsigned stamp = go ? uidetail::GeometryVersion() : 0;
    if (go && rectStamp_ == stamp) return rect_;
    Vector2 size;
    if (const Canvas* c = DrivingCanvas(*this, slots().canvas);
        c && c->isScreenSpace()) {
        size = c->size();
    } else {
        Rect pr = parentRect();
        size = Vector2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    }
    // The origin is the pivot: width 200 and pivot 0.25 run from -50 to 150.
    rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
    rectStamp_ = stamp;
    return rect_;
}

UiMatrix RectTransform::localToScreen() const {
    const Canvas* driving = DrivingCanvas(*this, slots().canvas);
    if (driving) {
        // Points stay in the canvas plane; ScreenPointToLocal projects the pointer onto that plane
        // to match.
        if (driving->renderMode() == RenderMode::WorldSpace) return UiMatrix{};
        float s = driving->scaleFactor();
        // The canvas origin lies at the middle of the screen: at scale 2 on 1920 by 1080, local
        // (100, 0) lands on (1160, 540).
        return UiMatrix{s, 0, 0, s, Screen::width() * 0.5f, Screen::height() * 0.5f};
    }
    auto* p = dynamic_cast<const RectTransform*>(parent());
    UiMatrix parentM = p ? p->localToScreen() : UiMatrix{};
    return parentM * localMatrix();
}

UiMatrix RectTransform::localMatrix() const {
    Rect pr = parentRect();
    // Uses the resolved anchored position, so the matrix does not depend on SyncLocalPosition
    // having updated the Transform.
    Vector2 lp = AnchorReference(pr) + ResolvedAnchoredPosition(pr);
    Quaternion q = localRotation();
    Vector3 s = localScale();
    if (q == Quaternion::identity()) return UiMatrix{s.x, 0, 0, s.y, lp.x, lp.y};  // the usual case
    // Rotations out of the screen plane project flat, as an orthographic view would show them.
    Vector3 ax = q * Vector3{s.x, 0, 0};
    Vector3 ay = q * Vector3{0, s.y, 0};
    // The z parts are dropped: a turn of 60 degrees about y halves the width.
    return UiMatrix{ax.x, ax.y, ay.x, ay.y, lp.x, lp.y};
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
    Rect r = rect();
    UiMatrix m = localToScreen();
    out[0] = m.Apply({r.xMin(), r.yMin()});
    out[1] = m.Apply({r.xMin(), r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.yMin()});
}

Rect RectTransform::screenRect() const {
    Vector2 c[4];
    GetScreenCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::screenCenter() const { return localToScreen().Apply(rect().center()); }

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Vector2 plane = screen;
    if (Canvas* c = canvas(); c && c->renderMode() == RenderMode::WorldSpace) {
        if (!c->ScreenToCanvasPlane(screen, plane)) return false;
    }
    UiMatrix inv;
    // A scale of zero cannot be inverted; the point then counts as a miss and local is left
    // untouched.
    if (!localToScreen().TryInverse(inv)) return false;
    local = inv.Apply(plane);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    // Bring the chain's local positions up to date first: world corners go through Transform.
    std::vector<RectTransform*> chain;
    for (Transform* t = const_cast<RectTransform*>(this); t; t = t->parent())
        if (auto* rt = dynamic_cast<RectTransform*>(t)) chain.push_back(rt);
    // The chain was gathered from the widget upwards, so the reverse walk places ancestors first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncLocalPosition();
    Rect r = rect();
    out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = this; t; t = t->parent()) {
        Canvas* c = nullptr;
        if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
            c = rt->slots().canvas;
        } else {
            c = t->gameObject()->GetComponent<Canvas>();
        }
        // The climb goes on after a match, so an outer enabled canvas replaces a nested one.
        if (c && c->enabled()) found = c;
    }
    return found;
}

}  // namespace engine
