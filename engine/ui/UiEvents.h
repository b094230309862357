#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace engine {

// The kinds of widget events, also the keys of an EventTrigger's listener lists.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Move,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
    Submit,
    Cancel,
};
inline constexpr int kEventTriggerTypeCount = 17;
const char* EventTriggerTypeName(EventTriggerType type);

struct BaseEventData {
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
};

// The state of one pointer (a finger or a mouse button) as the event system tracks it. Positions
// are screen pixels with the origin at the bottom left.
struct PointerEventData : BaseEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;          // since the previous event of this pointer
    Vector2 pressPosition;  // where it went down
    Vector2 scrollDelta;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // Handlers clear this in OnInitializePotentialDrag to get drags from the first move on.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last click

    Ref<GameObject> pointerCurrentRaycast;  // the widget under the pointer now
    Ref<GameObject> pointerPressRaycast;    // the widget under the pointer when it went down
    Ref<GameObject> pointerEnter;           // the innermost object the pointer is inside
    Ref<GameObject> pointerPress;           // the object that took the press (and gets up/click)
    Ref<GameObject> rawPointerPress;        // the widget hit on the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;            // the object that takes drag events

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

// Handler interfaces: a component implementing one receives that event when its object (or a
// child without its own handler) is the target. Events go to the nearest object up the
// hierarchy that has an active and enabled handler, and to every such handler on that object.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
    virtual void OnSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
    virtual void OnDeselect(BaseEventData& e) = 0;
};
struct ISubmitHandler : virtual IEventSystemHandler {
    virtual void OnSubmit(BaseEventData& e) = 0;
};

}  // namespace engine
