#pragma once
// Shared by the widget sources only: change tracking for the UI pass.

namespace engine {
class World;

namespace uidetail {

// Any widget value that affects layout, rectangles, draw order or hits changed.
void MarkChanged();
// The set of widget components changed (RectTransforms re-read their component slots).
void MarkComponentsChanged();
unsigned ComponentEpoch();
// Changes whenever a widget value, the screen size or the world's hierarchy changed.
unsigned long long Stamp(const World& world);

}  // namespace uidetail
}  // namespace engine

#include "engine/ui/RectTransform.h"

namespace engine {
// The component slots of a widget, for the UI pass.
struct UiSlotsAccess {
    static const RectTransform::Slots& Get(const RectTransform& rt) { return rt.slots(); }
};
}  // namespace engine
