#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class Graphic;
class RectTransform;
struct UiDrawList;

// One widget under a screen point, topmost first in a raycast's result.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the sorting canvas it was drawn on
    Vector2 screenPosition;
    int depth = 0;  // position in the draw order of its canvas (later = on top)
};

// The widget runtime of one World: the canvases, the layout pass and pointer dispatch.
//
// It exists per World, made on first use (a canvas being enabled makes it), and hooks into the
// frame: EarlyUpdate refreshes layout and replays this frame's Input::PointerEvents() (down, up,
// move, per pointer id) and the scroll wheel; PreRender refreshes layout again and builds the
// draw lists. Tests and scripts can also feed pointers directly with ProcessPointer.
//
// Hit testing walks the canvases topmost first (sorting order, then hierarchy order) and in each
// the widgets from the last drawn (last sibling) back. A Graphic with raycastTarget, active and
// enabled, inside its rectangle and any RectMask2D above it, is hit unless a canvas group above
// it has blocksRaycasts false. The first hit is the target.
//
// Events go to the nearest object from the target up that has an active and enabled handler of
// that kind, to all of that object's handlers. A press picks the pointerPress object (down
// handler, else click handler) and the drag object; moving past pixelDragThreshold (unless a
// handler cleared useDragThreshold) begins a drag; a press handed to another drag object is
// released without a click. Up goes to the press object, click only if the release is over it
// and it still may click. Enter/exit go to every object entered or left, up to the common
// ancestor. Pointer ids 0 and 1 are the mouse (it keeps hovering after release); other ids are
// fingers, which leave everything on release.
class EventSystem {
public:
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& For(World& world);
    // The EventSystem of World::Current().
    static EventSystem& current();

    World& world() const { return *world_; }
    bool enabled() const { return enabled_; }
    // A disabled event system sends no pointer events (layout still runs).
    void SetEnabled(bool v) { enabled_ = v; }
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int px) { dragThreshold_ = px; }

    // Direct pointer feed (scripts, tests); positions in screen pixels.
    void ProcessPointer(PointerEventKind kind, int pointerId, Vector2 position);
    void ProcessScroll(Vector2 position, Vector2 delta);
    // Typed text for the focused input field.
    void ProcessText(std::string_view text);
    // Replays Input::PointerEvents() and the scroll delta, then presses the buttons of the keys
    // pressed this frame (the EarlyUpdate system does this).
    void ProcessInput();
    // For each key pressed this frame, presses the topmost active, interactable button with that
    // shortcut (canvases by sorting order, then draw order), unless a raycast at its centre first
    // meets a canvas above its own: a window over it takes the key. A key never reaches a second
    // button in the same frame, so a key that closes one window does not also act on what that
    // window uncovers. Nothing while an input field has the focus (the keys are typing).
    void ProcessShortcuts();
    // Ends every pointer as if lifted (focus loss, scene change).
    void CancelAllPointers();

    std::vector<RaycastResult> RaycastAll(Vector2 screen);
    GameObject* RaycastTop(Vector2 screen);
    // Whether the pointer (any pointer when -1) is over a widget.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    const PointerEventData* GetPointer(int pointerId) const;
    std::vector<int> ActivePointerIds() const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* go);

    // Lays out and walks again what changed since the last pass (see UiInternal.h for what a
    // change marks): nothing at all when nothing changed.
    void UpdateLayout();
    // Forces the layout sweeps and walks of every canvas now, changed or not.
    void ForceLayout();
    // Canvases that sort on their own, bottom first.
    std::vector<Canvas*> SortedCanvases() const;

    // Canvas registration (Canvas::OnEnable/OnDisable).
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);

    // The per-canvas draw order of the last UI pass: the widgets of a sorting canvas, parents
    // before children, siblings in order.
    struct Node {
        RectTransform* rect = nullptr;
        int parent = -1;  // index in the same list
        UiMatrix toScreen;
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;  // screen pixels, when clipped
    };
    struct CanvasNodes {
        Canvas* canvas = nullptr;
        std::vector<Node> nodes;
    };
    const std::vector<const CanvasNodes*>& drawOrder();
    // The draw lists of every sorting canvas, bottom first; a canvas's list is rebuilt only when
    // something on it changed. Valid until the next UI change.
    const std::vector<const UiDrawList*>& drawLists();

    // How much work the passes did since the EventSystem was made (tests and benches).
    struct PassCounters {
        long layoutRuns = 0;    // layout sweeps over a canvas or a layout root
        long canvasWalks = 0;   // sorting canvases walked into nodes
        long listBuilds = 0;    // draw lists rebuilt
        long graphicPatches = 0;  // kept lists with only some graphics' commands made again
    };
    const PassCounters& counters() const { return counters_; }

    // Frame hooks, installed by For().
    void EarlyUpdate();
    void PreRender();

private:
    explicit EventSystem(World& world);
    struct Pointer;
    Pointer& GetOrCreate(int id);
    void Press(Pointer& p);
    void Release(Pointer& p, bool cancelled);
    void Move(Pointer& p);
    void UpdateHover(Pointer& p, GameObject* target);
    struct Entry;
    void Refresh();
    void Walk(Canvas* canvas, CanvasNodes& out);
    void RunLayout(RectTransform* root, Canvas* canvas);

    World* world_;
    bool enabled_ = true;
    int dragThreshold_ = 10;
    std::vector<Canvas*> canvases_;
    std::vector<std::unique_ptr<Pointer>> pointers_;
    // Pointers a cancel lifted while a pointer was being processed, kept until that processing ends.
    std::vector<std::unique_ptr<Pointer>> retired_;
    int processingDepth_ = 0;
    Ref<GameObject> selected_;
    std::unordered_map<const Canvas*, std::unique_ptr<Entry>> entries_;
    std::vector<const CanvasNodes*> order_;
    std::vector<Entry*> orderEntries_;
    std::vector<const UiDrawList*> lists_;
    bool orderDirty_ = true;
    unsigned hierarchySeen_ = ~0u;
    unsigned screenEpoch_ = ~0u;
    PassCounters counters_;
    int earlyId_ = 0, preRenderId_ = 0;
    int sceneToken_ = -1;
};

}  // namespace engine
