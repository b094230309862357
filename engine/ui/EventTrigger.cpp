/*
 * Routes adding, removing and firing of listeners through the event that Get picks for a trigger
 * type, with select, deselect and submit callbacks passing through Fire too.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::TriggerEvent::Token EventTrigger::AddListener(EventTriggerType type,
                                                            std::function<void(PointerEventData&)> fn) {
    return Get(type).Add(std::move(fn), std::string("EventTrigger::") + EventTriggerTypeName(type));
}

// The token is looked up only in this type's event, so pass the type given to AddListener.
void EventTrigger::RemoveListener(EventTriggerType type, TriggerEvent::Token token) { Get(type).Remove(token); }
void EventTrigger::RemoveAllListeners(EventTriggerType type) { Get(type).Clear(); }

void EventTrigger::Clear() {
    for (auto& e : entries_) e.Clear();
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) { Get(type).Invoke(e); }

// Selection events carry no pointer; listeners get an empty pointer record.
void EventTrigger::OnSelect(BaseEventData&) {
    // Lives only for this call: listeners must not keep its address, and their changes never reach
    // the caller's event.
    PointerEventData e;
    Fire(EventTriggerType::Select, e);
}

void EventTrigger::OnDeselect(BaseEventData&) {
    PointerEventData e;
    Fire(EventTriggerType::Deselect, e);
}

void EventTrigger::OnSubmit(BaseEventData&) {
    PointerEventData e;
    Fire(EventTriggerType::Submit, e);
}

}  // namespace engine
