#pragma once
#include <array>
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvents.h"

namespace engine {

// Listener lists per event type on one object. Like any handler it takes the events its object
// is the target of, for every type (so it also keeps drags from reaching a scroll view above).
// Disable it to stop its triggers.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public ISubmitHandler {
public:
    using TriggerEvent = Event<PointerEventData&>;

    // The listeners of one type; add with Add(lambda) / Subscribe, remove by token or identity.
    TriggerEvent& Get(EventTriggerType type) { return entries_[static_cast<size_t>(type)]; }
    TriggerEvent::Token AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn);
    void RemoveListener(EventTriggerType type, TriggerEvent::Token token);
    void RemoveAllListeners(EventTriggerType type);
    void Clear();
    bool HasListeners(EventTriggerType type) const {
        return entries_[static_cast<size_t>(type)].HasListeners();
    }
    // Raises the listeners of a type directly.
    void Fire(EventTriggerType type, PointerEventData& e);

    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Fire(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Fire(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    std::array<TriggerEvent, kEventTriggerTypeCount> entries_;
};

}  // namespace engine
