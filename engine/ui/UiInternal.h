#pragma once
// Shared by the widget sources only: change tracking for the UI pass.

namespace engine {
class Canvas;
class Component;
class RectTransform;
class Transform;

namespace uidetail {

// What a changed value can affect, from least to most.
enum class Change {
    Visual,    // looks or place only (colour, sprite, position): redraw the canvas
    Layout,    // a preferred size (text, layout values): lay out the widget's layout root again
    Geometry,  // rectangles (size, anchors, activation, parents): lay out the whole canvas again
};

// A widget value changed: marks the canvas the widget is drawn on, and for Layout its layout
// root. Layout and Geometry also end the cached rectangles. Nothing is marked while the UI pass
// itself writes values (inside a PassScope).
void MarkChanged(const Component* source, Change change);
void MarkTransformChanged(const Transform* t, Change change);
// The set of widget components changed (RectTransforms re-read their component slots).
void MarkComponentsChanged();
unsigned ComponentEpoch();
// Changes with the screen size (every canvas is laid out again).
unsigned ScreenEpoch();
// Changes whenever a rectangle may have changed (the key of RectTransform's cached rect).
unsigned GeometryVersion();
// Changes whenever a canvas group's values or enabled state changed.
unsigned GroupVersion();
void MarkGroupsChanged();
// Pass bookkeeping: while one is alive, changes end caches but mark no canvas.
struct PassScope {
    PassScope();
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};
bool InPass();
// The topmost enabled canvas above (or on) the transform: the unit of redrawing.
Canvas* TopCanvas(const Transform* t);

}  // namespace uidetail
}  // namespace engine

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
struct UiDirtAccess {
    static uidetail::CanvasDirt& Get(Canvas& c) { return c.dirt_; }
};
// The component slots of a widget, for the UI pass.
struct UiSlotsAccess {
    static const RectTransform::Slots& Get(const RectTransform& rt) { return rt.slots(); }
};
}  // namespace engine
