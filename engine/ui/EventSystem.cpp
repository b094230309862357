/*
 * Runs a world's UI: it lays out canvases, flattens their widgets into node lists in draw order,
 * and turns input into handler calls on what lies under the pointer. For creates one instance per
 * World and hooks it into the frame: refresh and input early, another refresh before rendering.
 * Refresh is the hub; it redoes what the canvases' dirt asks for, and hit tests, shortcuts and
 * drawLists call it before reading the lists. Press, drag and hover state lives in a Pointer
 * record per pointer id, carried from one event to the next.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiInternal.h"

namespace engine {

const char* EventTriggerTypeName(EventTriggerType type) {
    // Indexed by the enum's value, so the strings must keep the enum's order.
    static const char* names[kEventTriggerTypeCount] = {
        "PointerEnter", "PointerExit", "PointerDown",  "PointerUp",   "PointerClick",
        "Drag",         "Drop",        "Scroll",       "UpdateSelected", "Select",
        "Deselect",     "Move",        "InitializePotentialDrag", "BeginDrag", "EndDrag",
        "Submit",       "Cancel"};
    auto i = static_cast<int>(type);
    return i >= 0 && i < kEventTriggerTypeCount ? names[i] : "?";
}

namespace {

// The records of these two ids outlive a release; those of other ids are dropped once they are no
// longer pressed.
bool IsMouse(int id) { return id == 0 || id == 1; }

// Calls the handlers of interface I on one object: every active and enabled component that
// implements it. Returns whether there was any. A throwing handler is logged; the rest still run.
template <class I, class F>
bool ExecuteOn(GameObject* go, const char* what, F&& call) {
    if (!go || go->IsDestroyed()) return false;
    // This is a copy, since auto drops a reference, so a handler may add or remove components
    // without upsetting the loop. The checks below run just before each call because an earlier
    // handler may have disabled or destroyed a later component.
    auto comps = go->components();
    bool any = false;
    for (auto& c : comps) {
        auto* h = dynamic_cast<I*>(c.get());
        if (!h || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        any = true;
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Error(std::string("[EventSystem] ") + what + " handler on " + go->name + " failed: " + e.what());
        }
    }
    return any;
}

template <class I>
bool HasHandler(const GameObject* go) {
    // Applies the same conditions as ExecuteOn, so an object found by this test has a component
    // that would be called.
    if (!go || go->IsDestroyed()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<I*>(c.get()) && !c->IsDestroyed() && c->isActiveAndEnabled()) return true;
    return false;
}

template <class I>
GameObject* GetEventHandler(GameObject* go) {
    // The nearest object at or above go wins, so a hit on a label inside a button resolves to the
    // button.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* go, const char* what, F&& call) {
    // Only the nearest object with a handler is called; the event does not travel further up. The
    // result tells who took it, or null.
    GameObject* target = GetEventHandler<I>(go);
    if (target) ExecuteOn<I>(target, what, call);
    return target;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // The first match is the nearest shared ancestor, which can be a or b itself. Objects in
    // separate trees share none and give null.
    for (Transform* ta = a->transform(); ta; ta = ta->parent())
        for (Transform* tb = b->transform(); tb; tb = tb->parent())
            if (ta == tb) return ta->gameObject();
    return nullptr;
}

Rect Bounds(const UiMatrix& m, const Rect& r) {
    // All four corners are needed because the matrix may rotate: a 10 x 10 square turned by 45
    // degrees has bounds about 14.1 wide and high.
    Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                    m.Apply({r.xMax(), r.yMin()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

struct EventSystem::Pointer {
    PointerEventData data;
    // Objects that were sent PointerEnter and are still owed a PointerExit. They are held as Refs
    // because a widget may be destroyed while the pointer is over it.
    std::vector<Ref<GameObject>> hovered;
    // False until a position has been recorded, so the first event reports no movement instead of
    // a jump from the origin.
    bool known = false;
};

EventSystem::EventSystem(World& world) : world_(&world) {}
EventSystem::~EventSystem() {
    // The event is static and outlives this object, so the listener is taken off here; a negative
    // token means none was added.
    if (sceneToken_ >= 0) SceneManager::sceneLoaded.Remove(sceneToken_);
}

EventSystem& EventSystem::For(World& world) {
    // The systems and the scene listener below are added only on the first call for a world;
    // returning here keeps them from being added twice.
    if (EventSystem* found = world.FindSlot<EventSystem>()) return *found;
    UiRenderer::Register();
    EventSystem& es = world.Slot<EventSystem>([&] { return std::shared_ptr<EventSystem>(new EventSystem(world)); });
    // The World owns it and ends it after its objects, when its systems no longer run.
    EventSystem* sp = &es;
    es.earlyId_ = world.AddSystem(FramePhase::EarlyUpdate, [sp] { sp->EarlyUpdate(); });
    es.preRenderId_ = world.AddSystem(FramePhase::PreRender, [sp] { sp->PreRender(); });
    // A scene change ends every press: the pressed widgets are gone, and a pointer still marked
    // pressed would take the next press for a move.
    std::weak_ptr<EventSystem> weak = world.SharedSlot<EventSystem>();
    es.sceneToken_ = SceneManager::sceneLoaded.Add(
        [weak](const Scene&) {
            // The listener hears loads for every world, so it acts only when the current world is
            // its own, and the weak pointer yields null once that world's instance is gone.
            if (auto es = weak.lock(); es && &World::Current() == es->world_) es->CancelAllPointers();
        },
        "EventSystem::CancelAllPointers");
    return es;
}

EventSystem& EventSystem::current() { return For(World::Current()); }

void EventSystem::AddCanvas(Canvas* c) {
    // Adding a canvas twice keeps one entry, but its layout and walk are requested again either
    // way.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    auto& dirt = UiDirtAccess::Get(*c);
    dirt.layoutAll = dirt.walk = true;
    orderDirty_ = true;
}

void EventSystem::RemoveCanvas(Canvas* c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
    // The draw order keeps raw pointers to the entries until it is rebuilt: the removed one must
    // leave it now, or a canvas switched off and destroyed before the rebuild leaves it dangling.
    if (auto it = entries_.find(c); it != entries_.end())
        orderEntries_.erase(std::remove(orderEntries_.begin(), orderEntries_.end(), it->second.get()),
                            orderEntries_.end());
    entries_.erase(c);
    orderDirty_ = true;
}

namespace {
// Sibling indices from the scene root down: canvases of one sorting order draw in hierarchy order.
std::vector<int> HierarchyPath(const Canvas* c, const std::unordered_map<const GameObject*, int>& roots) {
    // Built from the canvas upwards and then reversed: the third child of the second root object
    // gives {1, 2}.
    std::vector<int> path;
    const Transform* t = c->transform();
    for (; t->parent(); t = t->parent()) {
        const auto& siblings = t->parent()->children();
        path.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    auto it = roots.find(t->gameObject());
    path.push_back(it == roots.end() ? 0 : it->second);
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

// Lowest first, so the last canvas is drawn on top and hit first.
std::vector<Canvas*> EventSystem::SortedCanvases() const {
    std::vector<Canvas*> chosen;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) chosen.push_back(c);
    // Nothing to order, so the scan of root objects is saved.
    if (chosen.size() < 2) return chosen;
    // Root objects are ordered by creation within their scene; one scan serves every canvas.
    std::unordered_map<const GameObject*, int> roots;
    for (Canvas* c : chosen) {
        int scene = c->gameObject()->sceneHandle();
        // If this root is already in the map, its whole scene was listed for an earlier canvas.
        if (roots.count(c->transform()->root()->gameObject())) continue;
        auto list = world_->RootObjects(scene);
        for (size_t i = 0; i < list.size(); ++i) roots.emplace(list[i], static_cast<int>(i));
    }
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    for (Canvas* c : chosen) keyed.emplace_back(c, HierarchyPath(c, roots));
    // Sorting order decides first, then enable order across scenes, then the path within a scene.
    // Paths compare element by element and a prefix comes first, so a canvas at {1} lies below one
    // nested in it at {1, 2} when both have the same sorting order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder() != b.first->sortingOrder()) return a.first->sortingOrder() < b.first->sortingOrder();
        if (a.first->gameObject()->sceneHandle() != b.first->gameObject()->sceneHandle())
            return a.first->enableSerial() < b.first->enableSerial();
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (auto& [c, path] : keyed) out.push_back(c);
    return out;
}

// --- layout and the draw order ------------------------------------------------------------------

struct EventSystem::Entry {
    CanvasNodes nodes;
    UiDrawList list;
    // False in a new entry, which makes Refresh walk its canvas even when no walk was asked for.
    bool walked = false;
    // Cleared by a walk, or when a glyph page the list draws from was emptied; drawLists then
    // builds the list from the nodes instead of patching it.
    bool listValid = false;
    std::vector<Ref<Graphic>> pending;  // graphics whose commands are made again in a kept list
};

// Lays out start and its active RectTransform descendants, nested canvases included, in four
// sweeps: widths gathered upwards, widths set downwards, then the same for heights. Heights come
// last because they may depend on the widths just set. A null canvas means a subtree only, with no
// fit to the screen.
void EventSystem::RunLayout(RectTransform* start, Canvas* canvas) {
    ++counters_.layoutRuns;
    if (canvas) canvas->ApplyScreen();
    std::vector<RectTransform*> pre;
    std::vector<RectTransform*> stack{start};
    while (!stack.empty()) {
        RectTransform* rt = stack.back();
        stack.pop_back();
        pre.push_back(rt);
        auto& ch = rt->children();
        // Pushed in reverse so that the first sibling is popped first, which makes pre a true
        // pre-order: parents ahead of children, siblings in order. A child that is not a
        // RectTransform is left out with everything below it.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
            auto* crt = dynamic_cast<RectTransform*>(*it);
            if (crt && crt->gameObject()->activeInHierarchy()) stack.push_back(crt);
        }
    }
    // A disabled group counts as absent here, as a disabled fitter does below.
    auto group = [](RectTransform* rt) -> LayoutGroup* {
        LayoutGroup* g = UiSlotsAccess::Get(*rt).layoutGroup;
        return g && g->isActiveAndEnabled() ? g : nullptr;
    };
    auto fitter = [](RectTransform* rt) -> ContentSizeFitter* {
        ContentSizeFitter* f = UiSlotsAccess::Get(*rt).fitter;
        return f && f->isActiveAndEnabled() ? f : nullptr;
    };
    // Sizes are gathered children first (reverse pre-order), then set parents first.
    for (auto it = pre.rbegin(); it != pre.rend(); ++it)
        if (LayoutGroup* g = group(*it)) {
            g->CollectChildren();
            g->CalculateLayoutInputHorizontal();
        }
    // The fitter goes first so that the group shares out the width just fitted. Swapped, the
    // children would be placed in the widget's old width.
    for (RectTransform* rt : pre) {
        if (ContentSizeFitter* f = fitter(rt)) f->Fit(0);
        if (LayoutGroup* g = group(rt)) g->SetLayoutHorizontal();
    }
    for (auto it = pre.rbegin(); it != pre.rend(); ++it)
        if (LayoutGroup* g = group(*it)) g->CalculateLayoutInputVertical();
    for (RectTransform* rt : pre) {
        if (ContentSizeFitter* f = fitter(rt)) f->Fit(1);
        if (LayoutGroup* g = group(rt)) g->SetLayoutVertical();
    }
}

// Flattens a canvas into nodes in draw order, each parent ahead of its children. A child can
// therefore start from its parent's finished matrix, alpha, flags and clip, found by index,
// without climbing the hierarchy.
void EventSystem::Walk(Canvas* c, CanvasNodes& cn) {
    ++counters_.canvasWalks;
    c->ApplyScreen();
    cn.canvas = c;
    cn.nodes.clear();
    RectTransform* root = c->rectTransform();
    root->SyncLocalPosition();
    // Groups above the canvas count too: a nested canvas that sorts on its own has a separate
    // walk, but must still fade and block with the tree it sits in.
    CanvasGroup::State gs = CanvasGroup::Resolve(root->gameObject());
    Node rootNode;
    rootNode.rect = root;
    rootNode.toScreen = root->localToScreen();
    rootNode.alpha = gs.alpha;
    rootNode.interactable = gs.interactable;
    rootNode.blocksRaycasts = gs.blocksRaycasts;
    struct Item {
        RectTransform* rt;
        int parent;
    };
    auto finish = [&](Node& n) {
        const auto& slots = UiSlotsAccess::Get(*n.rect);
        if (slots.mask && slots.mask->isActiveAndEnabled()) {
            // The clip is an upright box in the same space as toScreen. It is set before the node
            // is stored, so a mask clips its own graphic as well as its descendants, and a mask
            // inside another can only narrow the area.
            Rect r = Bounds(n.toScreen, n.rect->rect());
            n.clip = n.clipped ? Rect::Intersect(n.clip, r) : r;
            n.clipped = true;
        }
    };
    finish(rootNode);
    cn.nodes.push_back(rootNode);
    std::vector<Item> stack;
    auto pushChildren = [&](RectTransform* rt, int index) {
        auto& ch = rt->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) {
            auto* crt = dynamic_cast<RectTransform*>(*it);
            if (!crt || !crt->gameObject()->activeInHierarchy()) continue;
            Canvas* nested = UiSlotsAccess::Get(*crt).canvas;
            // Such a canvas has its own entry in the draw order; walking it here as well would
            // draw and hit its widgets twice.
            if (nested && nested->isActiveAndEnabled() && nested->overrideSorting()) continue;
            stack.push_back({crt, index});
        }
    };
    pushChildren(root, 0);
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        // A reference into the vector, which push_back may move. It is not read after the new node
        // is pushed, and children refer to their parent by index for the same reason.
        const Node& parent = cn.nodes[static_cast<size_t>(item.parent)];
        item.rt->SyncLocalPosition();
        Node n;
        n.rect = item.rt;
        n.parent = item.parent;
        // The child's own matrix applies first and then the parent's, which already contains all
        // the levels above it.
        n.toScreen = parent.toScreen * item.rt->localMatrix();
        n.alpha = parent.alpha;
        n.interactable = parent.interactable;
        n.blocksRaycasts = parent.blocksRaycasts;
        n.clipped = parent.clipped;
        n.clip = parent.clip;
        if (CanvasGroup* g = UiSlotsAccess::Get(*item.rt).group; g && g->enabled()) {
            // Matches the rule in CanvasGroup::Resolve. Under an inherited alpha of 0.5, a group
            // of 0.8 gives 0.4, but one that ignores its parents gives 0.8.
            if (g->ignoreParentGroups()) {
                n.alpha = g->alpha();
                n.interactable = g->interactable();
                n.blocksRaycasts = g->blocksRaycasts();
            } else {
                n.alpha *= g->alpha();
                n.interactable = n.interactable && g->interactable();
                n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts();
            }
        }
        finish(n);
        cn.nodes.push_back(n);
        pushChildren(item.rt, static_cast<int>(cn.nodes.size()) - 1);
    }
}

// Works in a fixed order: screen and hierarchy changes become dirt, topmost canvases are laid out,
// marked canvases are walked, and the marks are cleared last. Layout must precede the walk because
// the nodes record the resulting matrices. With nothing marked it returns early, so calling it
// often costs little.
void EventSystem::Refresh() {
    // A new screen epoch invalidates each registered canvas, since scale factors and sizes follow
    // from the screen.
    if (unsigned screen = uidetail::ScreenEpoch(); screen != screenEpoch_) {
        screenEpoch_ = screen;
        for (Canvas* c : canvases_) {
            auto& dirt = UiDirtAccess::Get(*c);
            dirt.layoutAll = dirt.walk = true;
        }
    }
    // The canvases' order follows the hierarchy: sorted again (not walked) after any change of it.
    if (world_->hierarchyVersion() != hierarchySeen_) {
        hierarchySeen_ = world_->hierarchyVersion();
        orderDirty_ = true;
    }
    // The pass's own writes (layout sizes, synced positions) must not mark what it is redoing.
    uidetail::PassScope pass;
    bool redraw = orderDirty_;
    for (Canvas* c : canvases_) {
        // Layout is driven from the topmost canvas, whose subtree covers the nested ones, so a
        // nested canvas gets no run of its own.
        if (!c->isActiveAndEnabled() || c->rootCanvas() != c) continue;
        auto& dirt = UiDirtAccess::Get(*c);
        if (dirt.layoutAll) {
            RunLayout(c->rectTransform(), c);
        } else if (!dirt.layoutRoots.empty()) {
            // Marks may have gone stale since they were made: a widget that was destroyed,
            // switched off or moved under another top canvas is dropped here.
            std::vector<RectTransform*> roots;
            for (auto& r : dirt.layoutRoots)
                if (RectTransform* rt = r.Get(); rt && rt->gameObject()->activeInHierarchy() &&
                                                 uidetail::TopCanvas(rt) == c)
                    roots.push_back(rt);
            // A root inside another is laid out with it.
            for (RectTransform* rt : roots) {
                bool inner = std::any_of(roots.begin(), roots.end(),
                                         [&](RectTransform* o) { return o != rt && rt->IsChildOf(o); });
                if (!inner) RunLayout(rt, nullptr);
            }
        }
        // The marks are cleared only after the layout has used them; the walk mark stays set
        // because the second half of the pass still reads it.
        dirt.layoutAll = false;
        dirt.layoutRoots.clear();
        if (dirt.walk) {
            redraw = true;
        } else if (!dirt.graphics.empty()) {
            // The graphic may be in the list of this canvas or of a nested one that sorts on its
            // own, so each entry under the same top canvas is handed it. With a walk pending this
            // is skipped, because the whole list is made anew.
            for (Entry* e : orderEntries_)
                if (e->nodes.canvas && e->nodes.canvas->rootCanvas() == c)
                    for (auto& g : dirt.graphics)
                        if (Graphic* graphic = g.Get()) e->pending.push_back(graphic);
            dirt.graphics.clear();
        }
    }
    // Neither order nor nodes changed, so order_ and the entries are kept. Patches noted above
    // wait in pending until drawLists runs.
    if (!redraw) return;

    order_.clear();
    orderEntries_.clear();
    std::vector<Canvas*> sorted = SortedCanvases();
    for (Canvas* s : sorted) {
        auto& e = entries_[s];
        if (!e) e = std::make_unique<Entry>();
        Canvas* top = s->rootCanvas();
        // The walk mark is read from the top canvas, so nested canvases that sort on their own are
        // walked along with it. After a mere change of order, entries already walked keep their
        // nodes and lists.
        if (!e->walked || UiDirtAccess::Get(*top).walk) {
            Walk(s, e->nodes);
            e->walked = true;
            e->listValid = false;
            e->pending.clear();
        }
        order_.push_back(&e->nodes);
        orderEntries_.push_back(e.get());
    }
    // Entries of canvases that no longer have a place in the order go, together with their lists.
    // If such a canvas returns, it gets a new entry and a full walk.
    for (auto it = entries_.begin(); it != entries_.end();)
        it = std::find(sorted.begin(), sorted.end(), it->first) == sorted.end() ? entries_.erase(it) : std::next(it);
    // Cleared only after the loop above, because several sorted canvases can share one top canvas;
    // clearing its mark after the first would leave the others with old nodes.
    for (Canvas* c : canvases_) {
        auto& dirt = UiDirtAccess::Get(*c);
        dirt.walk = false;
        dirt.graphics.clear();
    }
    orderDirty_ = false;
}

void EventSystem::UpdateLayout() { Refresh(); }

void EventSystem::ForceLayout() {
    for (Canvas* c : canvases_) {
        auto& dirt = UiDirtAccess::Get(*c);
        dirt.layoutAll = dirt.walk = true;
    }
    Refresh();
}

// The pointers lead into entries_, so they hold only until a later refresh rebuilds the order.
const std::vector<const EventSystem::CanvasNodes*>& EventSystem::drawOrder() {
    Refresh();
    return order_;
}

const std::vector<const UiDrawList*>& EventSystem::drawLists() {
    Refresh();
    lists_.clear();
    // Kept lists first claim their glyph pages for this frame, so that glyphs placed for the
    // lists built below never take a page a kept list still draws from.
    GlyphCache& glyphs = FontLibrary::Get().glyphs();
    for (Entry* e : orderEntries_) {
        if (!e->listValid) continue;
        // A page emptied after the list was made no longer holds the glyphs the list refers to. A
        // list of generation 7 is rebuilt if one of its pages was emptied at 9, and kept if at 5.
        for (int p : e->list.glyphPages)
            if (glyphs.emptiedAt(p) > e->list.glyphGeneration) e->listValid = false;
        if (e->listValid) glyphs.MarkUsed(e->list.glyphPages);
    }
    for (Entry* e : orderEntries_) {
        if (!e->listValid) {
            ++counters_.listBuilds;
            // A full build takes in the current state of every graphic, so patches waiting for
            // this entry are dropped below without being applied.
            BuildCanvasDrawList(e->nodes, e->list);
            e->listValid = true;
        } else if (!e->pending.empty()) {
            ++counters_.graphicPatches;
            for (auto& g : e->pending)
                if (Graphic* graphic = g.Get()) PatchCanvasDrawList(e->nodes, e->list, graphic);
        }
        e->pending.clear();
        // Done for kept lists as well, since a world panel can turn without its widgets being
        // walked again.
        RefreshDrawListPose(e->list);
        lists_.push_back(&e->list);
    }
    return lists_;
}

void EventSystem::EarlyUpdate() {
    // Runs even with input switched off, and ahead of it, so that events are tested against the
    // current layout.
    Refresh();
    if (enabled_) ProcessInput();
}

void EventSystem::PreRender() {
    // World panels facing the camera turn every frame; their widgets do not move on the panel.
    for (Canvas* c : canvases_)
        if (c->faceCamera() && c->renderMode() == RenderMode::WorldSpace && c->isActiveAndEnabled()) c->ApplyScreen();
    // Takes in what handlers and other code changed since the early refresh, so those changes are
    // in the lists before they are drawn.
    Refresh();
}

// --- hit testing --------------------------------------------------------------------------------

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    Refresh();
    std::vector<RaycastResult> out;
    // Both loops run backwards through the draw order, so the results come topmost first and
    // RaycastTop can take the front one.
    for (auto cit = order_.rbegin(); cit != order_.rend(); ++cit) {
        Canvas* canvas = (*cit)->canvas;
        Vector2 point = screen;
        // On a world panel this fails when the ray misses its plane; the canvases below it are
        // still tried.
        if (!canvas->ScreenToCanvasPlane(screen, point)) continue;
        for (int i = static_cast<int>((*cit)->nodes.size()) - 1; i >= 0; --i) {
            const Node& n = (*cit)->nodes[static_cast<size_t>(i)];
            if (!n.blocksRaycasts) continue;
            Graphic* g = UiSlotsAccess::Get(*n.rect).graphic;
            if (!g || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
            // The clip is compared with the point on the canvas plane, before the point is taken
            // into the widget's own space.
            if (n.clipped && !n.clip.Contains(point)) continue;
            UiMatrix inv;
            // A widget scaled to zero has no inverse matrix and cannot be hit. Otherwise the point
            // is tested in the widget's own space, so a rotated widget is hit on its real shape
            // and not on its bounding box.
            if (!n.toScreen.TryInverse(inv)) continue;
            if (!n.rect->rect().Contains(inv.Apply(point))) continue;
            out.push_back({n.rect->gameObject(), g, canvas, screen, i});
        }
    }
    return out;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

// A negative id asks about any pointer. The answer is the result of the last event processed, not
// a new hit test.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (auto& p : pointers_) {
        if (pointerId >= 0 && p->data.pointerId != pointerId) continue;
        if (p->data.pointerCurrentRaycast.Get()) return true;
    }
    return false;
}

// Null for an id without a record, which includes a finger that has lifted. The pointer must not
// be kept across events, since the record may be erased.
const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (auto& p : pointers_)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

std::vector<int> EventSystem::ActivePointerIds() const {
    std::vector<int> ids;
    for (auto& p : pointers_)
        if (p->data.pressed) ids.push_back(p->data.pointerId);
    return ids;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Stored before the handlers run, so they already see the new selection. If a Deselect handler
    // selects something else, the check below keeps the outdated Select from being sent.
    selected_ = go;
    BaseEventData e;
    if (old) ExecuteOn<IDeselectHandler>(old, "Deselect", [&](IDeselectHandler& h) { h.OnDeselect(e); });
    if (go && selected_.Get() == go)
        ExecuteOn<ISelectHandler>(go, "Select", [&](ISelectHandler& h) { h.OnSelect(e); });
}

// --- pointer dispatch ---------------------------------------------------------------------------

EventSystem::Pointer& EventSystem::GetOrCreate(int id) {
    for (auto& p : pointers_)
        if (p->data.pointerId == id) return *p;
    // Each record has its own allocation, so a Pointer& held during an event stays valid when a
    // handler causes another record to be added and the vector grows.
    auto p = std::make_unique<Pointer>();
    p->data.pointerId = id;
    pointers_.push_back(std::move(p));
    return *pointers_.back();
}

void EventSystem::ProcessInput() {
    // Handlers may feed more input while this runs; replay what was there when it started.
    std::vector<PointerEvent> events = Input::PointerEvents();
    for (const PointerEvent& ev : events) ProcessPointer(ev.kind, ev.id, ev.position);
    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.sqrMagnitude() > 0) ProcessScroll(Input::mousePosition(), scroll);
    ProcessShortcuts();
}

void EventSystem::ProcessShortcuts() {
    const bool rightMouseDown = Input::GetMouseButtonDown(1);
    if (!enabled_ || (!Input::anyKeyDown() && !rightMouseDown)) return;
    // While a text field has the focus its keystrokes are text and must not press buttons.
    if (GameObject* selected = selected_.Get())
        if (auto* field = selected->GetComponent<InputField>(); field && field->isFocused()) return;
    Refresh();
    // Chosen first, pressed after: a press changes what is shown, and the choice must be made on
    // what the player saw when he pressed the key.
    struct Pick {
        Ref<Button> button;
        size_t canvasIndex;
    };
    std::vector<Pick> picks;
    std::vector<std::string> taken;
    // Searched from the top down, so the first button found with a key owns it. Decrementing
    // inside the condition lets the unsigned index reach 0 and then stop.
    for (size_t ci = order_.size(); ci-- > 0;) {
        const CanvasNodes* canvas = order_[ci];
        for (size_t i = canvas->nodes.size(); i-- > 0;) {
            GameObject* go = canvas->nodes[i].rect->gameObject();
            auto* button = go->GetComponent<Button>();
            if (!button || button->shortcutKeys().empty() || !button->isActiveAndEnabled() || !button->IsInteractable())
                continue;
            bool picked = false;
            for (const std::string& key : button->shortcutKeys()) {
                const bool down = key == Button::RightMouseButton ? rightMouseDown : Input::GetKeyDown(key);
                if (!down || std::find(taken.begin(), taken.end(), key) != taken.end()) continue;
                // Claimed even if this button is already picked; otherwise a lower button sharing
                // its second key would be pressed as well.
                taken.push_back(key);
                // Two of its keys at once still click it once.
                if (!picked) picks.push_back({button, ci});
                picked = true;
            }
        }
    }
    std::vector<Ref<Button>> presses;
    for (const Pick& pick : picks) {
        auto* rect = dynamic_cast<RectTransform*>(pick.button->transform());
        if (rect) {
            // Only a hit on a canvas later in the draw order blocks the press. For a button on
            // canvas 1, a hit on canvas 2 drops it, while a hit on its own label on canvas 1 does
            // not. The key stays claimed, so no button further down gets it instead.
            const std::vector<RaycastResult> hits = RaycastAll(rect->screenCenter());
            if (!hits.empty()) {
                const auto it = std::find_if(order_.begin(), order_.end(),
                                             [&](const CanvasNodes* c) { return c->canvas == hits.front().canvas; });
                if (it != order_.end() && static_cast<size_t>(it - order_.begin()) > pick.canvasIndex) continue;
            }
        }
        presses.push_back(pick.button);
    }
    // An earlier press may destroy a later button, which then reads as null. One that was merely
    // disabled is turned away by Press.
    for (const Ref<Button>& button : presses)
        if (Button* b = button.Get()) b->Press();
}

void EventSystem::ProcessPointer(PointerEventKind kind, int pointerId, Vector2 position) {
    if (!enabled_) return;
    // Counts events in progress, since a handler may feed in another one. Records retired by
    // CancelAllPointers are freed only when the outermost event ends, because the events inside
    // still hold references to them.
    struct Depth {
        EventSystem& es;
        explicit Depth(EventSystem& e) : es(e) { ++es.processingDepth_; }
        ~Depth() {
            if (--es.processingDepth_ == 0) es.retired_.clear();
        }
    } depth(*this);
    Pointer& p = GetOrCreate(pointerId);
    PointerEventData& d = p.data;
    d.delta = p.known ? position - d.position : Vector2{};
    d.position = position;
    p.known = true;
    d.used = false;
    switch (kind) {
        case PointerEventKind::Down:
            // A second Down without an Up counts as movement, so the press under way keeps its
            // target and start position.
            if (d.pressed) {
                Move(p);
            } else {
                Press(p);
            }
            break;
        case PointerEventKind::Move:
            Move(p);
            break;
        case PointerEventKind::Up:
            // An Up with no press behind it, for instance after the pointers were cancelled, only
            // updates the position and cannot click.
            if (!d.pressed) {
                Move(p);
                break;
            }
            // An Up at a new place moves first, so a drag gets its last step, or even begins,
            // before it is ended. The delta is then zeroed so that the release handlers see no
            // movement.
            if (d.delta.sqrMagnitude() > 0) Move(p);
            d.delta = {};
            Release(p, false);
            break;
    }
    // The record is matched by address: if a handler cancelled the pointers, it has already moved
    // to retired_, where it stays readable, and nothing is found here.
    if (!IsMouse(pointerId) && !d.pressed) {
        pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                       [&](const std::unique_ptr<Pointer>& q) { return q.get() == &p; }),
                        pointers_.end());
    }
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = RaycastTop(d.position);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    // Set again at each press, before the handlers run; clearing it in OnInitializePotentialDrag
    // makes the drag begin with the next move event.
    d.useDragThreshold = true;
    d.delta = {};
    d.pressPosition = d.position;
    UpdateHover(p, hit);
    // A press elsewhere takes the selection away.
    if (GetEventHandler<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, "PointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no PointerDown handler at or above the hit, the nearest click handler becomes the press
    // target, so a widget that only handles clicks still gets them.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    float now = Time::unscaledTime();
    // Presses on the same object that begin less than 0.3 s apart add up: a third one in time
    // gives a count of 3. Unscaled time keeps this working at time scale 0.
    if (press && press == d.lastPress.Get() && now - d.clickTime < 0.3f) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = press;
    d.rawPointerPress = hit;
    // Looked up apart from the press target, so a button inside a draggable list gives the press
    // to the button and the drag to the list; Move settles which one keeps the pointer.
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        ExecuteOn<IInitializePotentialDragHandler>(drag, "InitializePotentialDrag",
                                                   [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* hit = RaycastTop(d.position);
    d.pointerCurrentRaycast = hit;
    // A pointer that is neither a mouse nor pressed has no hover, so no PointerEnter is sent for
    // it.
    if (IsMouse(d.pointerId) || d.pressed) UpdateHover(p, hit);
    if (!d.pressed) return;
    GameObject* drag = d.pointerDrag.Get();
    if (drag && !d.dragging) {
        // Measured from where the press began, not from the last event, so a slow drift adds up: 6
        // across and 8 up make 10.
        float moved = (d.position - d.pressPosition).magnitude();
        if (!d.useDragThreshold || moved >= static_cast<float>(dragThreshold_)) {
            ExecuteOn<IBeginDragHandler>(drag, "BeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    // Read again because a BeginDrag handler may have cleared the drag target or destroyed it.
    drag = d.pointerDrag.Get();
    if (!d.dragging || !drag) return;
    // Whatever took the press loses it to the drag, without a click.
    if (d.pointerPress.Get() != drag) {
        if (GameObject* press = d.pointerPress.Get())
            ExecuteOn<IPointerUpHandler>(press, "PointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // Not reached when one object takes both press and drag: it keeps its press, and Release
        // can still click it.
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    if (d.delta.sqrMagnitude() > 0)
        ExecuteOn<IDragHandler>(drag, "Drag", [&](IDragHandler& h) { h.OnDrag(d); });
}

// Ends a press in the order PointerUp, click, Drop, EndDrag, hover. A cancelled release has no
// hit, so it sends neither click nor Drop, but PointerUp and EndDrag still arrive and widgets can
// leave their pressed or dragged state.
void EventSystem::Release(Pointer& p, bool cancelled) {
    PointerEventData& d = p.data;
    GameObject* hit = cancelled ? nullptr : RaycastTop(d.position);
    d.pointerCurrentRaycast = hit;
    GameObject* press = d.pointerPress.Get();
    if (press) ExecuteOn<IPointerUpHandler>(press, "PointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The click needs the same handler under the pointer as at the press, so pressing a button and
    // sliding off it before letting go does not click.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    if (press && press == clickHandler && d.eligibleForClick && !cancelled)
        ExecuteOn<IPointerClickHandler>(press, "PointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    // Read after the click: if its handler cancelled the pointers, the target is already empty and
    // EndDrag is not sent a second time.
    GameObject* drag = d.pointerDrag.Get();
    if (d.dragging && drag) {
        if (hit) ExecuteHierarchy<IDropHandler>(hit, "Drop", [&](IDropHandler& h) { h.OnDrop(d); });
        ExecuteOn<IEndDragHandler>(drag, "EndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Remembered so that the next Press can tell a repeated click on the same object.
    d.lastPress = press;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.pressed = false;
    // A finger leaves everything when it lifts; the mouse stays where it is. Only the left button
    // carries the mouse's hover moves afterwards, so the right button leaves too: otherwise it
    // would stay "over" the widget it was released on after the mouse had moved away.
    bool keepsHover = d.pointerId == 0 && !cancelled;
    UpdateHover(p, keepsHover ? hit : nullptr);
    if (!keepsHover) d.pointerCurrentRaycast = nullptr;
}

void EventSystem::UpdateHover(Pointer& p, GameObject* target) {
    PointerEventData& d = p.data;
    GameObject* entered = d.pointerEnter.Get();
    if (!target || !entered) {
        // Moved out first, so the loop runs over a list of its own whatever the exit handlers do
        // to the pointer. This branch also covers an entered object that has been destroyed: the
        // surviving objects in the list still get their exits.
        auto hovered = std::move(p.hovered);
        p.hovered.clear();
        for (auto& h : hovered)
            if (GameObject* g = h.Get())
                ExecuteOn<IPointerExitHandler>(g, "PointerExit", [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.pointerEnter = nullptr;
        if (!target) return;
        entered = nullptr;
    }
    if (entered == target) return;
    // Moving from one button to its sibling exits the first and enters the second, while the panel
    // holding both hears nothing, because both loops stop at the shared ancestor. With none shared
    // they run up to the root.
    GameObject* common = CommonRoot(entered, target);
    if (entered) {
        for (Transform* t = entered->transform(); t && t->gameObject() != common; t = t->parent()) {
            GameObject* g = t->gameObject();
            ExecuteOn<IPointerExitHandler>(g, "PointerExit", [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            // Takes out the object just left, so that it gets no second exit later, and drops
            // destroyed ones with it.
            std::erase_if(p.hovered, [&](const Ref<GameObject>& r) { return r.Get() == g || !r.Get(); });
        }
    }
    d.pointerEnter = target;
    // Enters from the target upwards, so the innermost object hears first.
    for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent()) {
        GameObject* g = t->gameObject();
        ExecuteOn<IPointerEnterHandler>(g, "PointerEnter", [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        p.hovered.push_back(g);
    }
}

void EventSystem::ProcessScroll(Vector2 position, Vector2 delta) {
    if (!enabled_) return;
    // The wheel belongs to pointer 0. Its position is updated, but hover and press are left alone.
    Pointer& p = GetOrCreate(0);
    p.data.position = position;
    p.known = true;
    p.data.scrollDelta = delta;
    GameObject* hit = RaycastTop(position);
    ExecuteHierarchy<IScrollHandler>(hit, "Scroll", [&](IScrollHandler& h) { h.OnScroll(p.data); });
    // The scroll amount holds only while the handlers run; later events of this pointer must not
    // carry it.
    p.data.scrollDelta = {};
}

void EventSystem::ProcessText(std::string_view text) {
    // Text goes only to the selected object's input field, and only while that field is focused;
    // otherwise it is dropped.
    if (GameObject* go = selected_.Get())
        if (auto* field = go->GetComponent<InputField>(); field && field->isFocused()) field->InsertText(text);
}

void EventSystem::CancelAllPointers() {
    // Each press is released as cancelled, which tells the widgets before the records go.
    for (auto& p : pointers_)
        if (p->data.pressed) Release(*p, true);
    // A click can cancel every pointer (a scene load) while its own pointer is still being
    // released: that pointer must outlive the processing that holds it.
    for (auto& p : pointers_)
        if (!IsMouse(p->data.pointerId)) {
            if (processingDepth_ > 0) retired_.push_back(std::move(p));
            else p.reset();
        }
    // Moved and reset entries are both null by now and are removed together, after the loop, so
    // that it never erases from the vector it runs over. The mouse records remain.
    std::erase(pointers_, nullptr);
}

}  // namespace engine
