#pragma once
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;
class RectMask2D;
class ILayoutElement;

// The transform of a widget: a rectangle placed relative to its parent's rectangle.
//
// The anchors (anchorMin/anchorMax, fractions of the parent's rectangle) give a reference box;
// the widget's corners are that box's corners moved by offsetMin/offsetMax. Equivalently, its
// size is the anchor box's size plus sizeDelta and its pivot sits at anchoredPosition from the
// pivot-weighted anchor point. Local position, rotation and scale act around the pivot as for
// any Transform, so Transform::position() of a widget on a screen canvas is its pivot in screen
// pixels.
//
// anchoredPosition is the stored value; the Transform's local position follows it whenever the
// parent's rectangle is known (set here, and refreshed by the UI pass every frame). A local
// position written through the Transform interface (a tween, SetParent keeping the world pose)
// is noticed and converted back into anchoredPosition.
class RectTransform : public Transform {
public:
    RectTransform() = default;

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchor box's corners.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // Fills the parent with the given inset on every side (anchors 0..1).
    void StretchToParent(float inset = 0.0f);
    // Sets the size along one axis keeping the anchors (sizeDelta = size - anchor box size).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the widget to one edge of its parent and places it inset from it with that size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // The parent's rectangle (a zero rect when the parent is not a widget).
    Rect parentRect() const;

    // Local space to screen pixels (screen canvases) or to the canvas plane (world canvases).
    UiMatrix localToScreen() const;
    // Local space to the parent's local space (position, rotation and scale about the pivot).
    UiMatrix localMatrix() const;
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 out[4]) const;
    // The bounding box of the corners, in screen pixels.
    Rect screenRect() const;
    Vector2 screenCenter() const;
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The Transform's world-space corners (same order), for world-space panels.
    void GetWorldCorners(Vector3 out[4]) const;

    // The root canvas this widget is drawn on (nullptr when under none).
    Canvas* canvas() const;

    // Brings the Transform's local position in line with anchoredPosition now.
    void SyncLocalPosition();

protected:
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnActiveChanged() override;
    void OnLocalPoseChanged() override;

private:
    friend class Canvas;
    friend struct UiSlotsAccess;
    // A value that sizes rectangles changed (anchors, pivot, size).
    void Changed();
    Vector2 AnchorReference(const Rect& parent) const;
    Vector2 ResolvedAnchoredPosition(const Rect& parent) const;
    Vector2 LocalPosition2() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // A local position set from outside is taken over by the first read that sees it, so mutable.
    mutable Vector2 anchoredPosition_{};
    // The xy last written into (or read back from) the Transform's local position: anything else
    // was set from outside.
    mutable Vector2 written_{};
    mutable bool writtenValid_ = false;

    // Cached rectangle, valid while nothing in the UI or the hierarchy changed.
    mutable Rect rect_{};
    mutable unsigned rectStamp_ = ~0u;

    // The widget components on this object, looked up once per change of the component set.
    struct Slots {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* element = nullptr;
        RectMask2D* mask = nullptr;
        std::vector<ILayoutElement*> layoutSources;
        unsigned epoch = ~0u;
    };
    mutable Slots slots_;
    const Slots& slots() const;
};

}  // namespace engine
