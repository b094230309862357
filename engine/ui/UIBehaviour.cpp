/*
 * Records what the next UI pass must redo when widgets change. A widget's Set...Dirty call goes
 * through MarkChanged to Mark, which finds the outermost enabled canvas and notes there a full
 * layout, a layout root, a single graphic or just a new walk. Beside these notes, global counters
 * rise on changes, so a reader can compare a remembered number instead of being notified. While a
 * PassScope lives, canvases receive no notes, though the geometry counter still rises.
 */
#include "engine/ui/UIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiInternal.h"

namespace engine {
namespace uidetail {
namespace {
unsigned g_geometry = 1;
unsigned g_epoch = 1;
unsigned g_groups = 1;
int g_passDepth = 0;

bool Controls(const RectTransform* rt) {
    const auto& slots = UiSlotsAccess::Get(*rt);
    return (slots.layoutGroup && slots.layoutGroup->isActiveAndEnabled()) ||
           (slots.fitter && slots.fitter->isActiveAndEnabled());
}

// The widget whose subtree must be laid out again when this one's preferred size changes: up
// through every parent whose layout group places its children.
RectTransform* LayoutRoot(RectTransform* rt) {
    // Example: a text in a row group, inside a column group, inside a plain panel gives the
    // column. The climb stops at the first parent without an active layout group, even if groups
    // exist further up. Null means no layout depends on the widget.
    RectTransform* root = Controls(rt) ? rt : nullptr;
    for (auto* p = dynamic_cast<RectTransform*>(rt->parent()); p; p = dynamic_cast<RectTransform*>(p->parent())) {
        LayoutGroup* g = UiSlotsAccess::Get(*p).layoutGroup;
        if (!g || !g->isActiveAndEnabled()) break;
        root = p;
    }
    return root;
}
}  // namespace

Canvas* TopCanvas(const Transform* t) {
    Canvas* found = nullptr;
    for (; t; t = t->parent()) {
        Canvas* c = nullptr;
        if (auto* rt = dynamic_cast<const RectTransform*>(t)) {
            c = UiSlotsAccess::Get(*rt).canvas;
        } else if (GameObject* go = t->gameObject()) {
            c = go->GetComponent<Canvas>();
        }
        // Overwritten on the way up, so the outermost enabled canvas wins over nested ones.
        if (c && c->enabled()) found = c;
    }
    return found;
}

namespace {
void Mark(const Transform* t, Change change, Graphic* graphic) {
    // Preferred sizes reach rectangles only through the layout, whose writes end the cache.
    if (change == Change::Geometry) ++g_geometry;
    // The counter above has already risen, so rectangles written by the layout during a pass still
    // invalidate cached geometry without making the canvas dirty again.
    if (g_passDepth > 0 || !t) return;
    Canvas* top = TopCanvas(t);
    if (!top) return;
    auto& dirt = UiDirtAccess::Get(*top);
    if (change == Change::Geometry) {
        dirt.layoutAll = true;
        dirt.walk = true;
        return;
    }
    RectTransform* root = nullptr;
    // With a full layout pending, a single root would add nothing, so the search is skipped. A
    // layout change that finds no root falls through and is treated like a visual one.
    if (change == Change::Layout && !dirt.layoutAll)
        if (auto* rt = dynamic_cast<RectTransform*>(const_cast<Transform*>(t))) root = LayoutRoot(rt);
    if (root) {
        bool known = std::any_of(dirt.layoutRoots.begin(), dirt.layoutRoots.end(),
                                 [&](const Ref<RectTransform>& r) { return r.Get() == root; });
        if (!known) dirt.layoutRoots.push_back(root);
        dirt.walk = true;
    } else if (graphic && !dirt.walk) {
        // Nothing moves: only this graphic's own commands are made again.
        bool known = std::any_of(dirt.graphics.begin(), dirt.graphics.end(),
                                 [&](const Ref<Graphic>& g) { return g.Get() == graphic; });
        if (!known) dirt.graphics.push_back(graphic);
    } else if (!graphic) {
        // Without a graphic to redo alone, the whole canvas has to be walked.
        dirt.walk = true;
    }
}
}  // namespace

void MarkTransformChanged(const Transform* t, Change change) { Mark(t, change, nullptr); }

void MarkChanged(const Component* source, Change change) {
    GameObject* go = source ? source->gameObject() : nullptr;
    // Geometry changes drop the graphic, as they affect the whole canvas anyway. For the rest, a
    // source that is not a Graphic gives null here and leads to a walk.
    Graphic* graphic = change == Change::Geometry ? nullptr : dynamic_cast<Graphic*>(const_cast<Component*>(source));
    Mark(go ? go->transform() : nullptr, change, graphic);
}

void MarkComponentsChanged() { ++g_epoch; }
unsigned ComponentEpoch() { return g_epoch; }
unsigned ScreenEpoch() {
    // Starting at -1 makes the first call with a real screen size count as a change.
    static int w = -1, h = -1;
    static unsigned epoch = 0;
    if (Screen::width() != w || Screen::height() != h) {
        w = Screen::width();
        h = Screen::height();
        ++epoch;
        ++g_geometry;
    }
    return epoch;
}

unsigned GeometryVersion() {
    // Called for its side effect: a resize since the last query raises g_geometry before it is
    // returned.
    ScreenEpoch();
    return g_geometry;
}
unsigned GroupVersion() { return g_groups; }
void MarkGroupsChanged() { ++g_groups; }
// A depth rather than a flag, so an inner scope that ends does not reopen marking for the outer
// one.
PassScope::PassScope() { ++g_passDepth; }
PassScope::~PassScope() { --g_passDepth; }
bool InPass() { return g_passDepth > 0; }

}  // namespace uidetail

UIBehaviour::UIBehaviour() { uidetail::MarkComponentsChanged(); }
UIBehaviour::~UIBehaviour() { uidetail::MarkComponentsChanged(); }

RectTransform* UIBehaviour::rectTransform() const {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

// The result is ignored; the call is there to create the RectTransform if the object lacks one.
void UIBehaviour::Awake() { rectTransform(); }
void UIBehaviour::OnEnable() { uidetail::MarkChanged(this, uidetail::Change::Geometry); }
void UIBehaviour::OnDisable() { uidetail::MarkChanged(this, uidetail::Change::Geometry); }
void UIBehaviour::OnDestroy() { uidetail::MarkComponentsChanged(); }
void UIBehaviour::SetDirty() const { uidetail::MarkChanged(this, uidetail::Change::Geometry); }
void UIBehaviour::SetLayoutDirty() const { uidetail::MarkChanged(this, uidetail::Change::Layout); }
void UIBehaviour::SetVisualDirty() const { uidetail::MarkChanged(this, uidetail::Change::Visual); }

}  // namespace engine
