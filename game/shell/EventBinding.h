#pragma once
#include "engine/core/Event.h"

// Subscribes (true) or unsubscribes (false) one handler, so a component with many subscriptions
// lists them once and runs the same list from OnEnable and OnDisable.
template <class Event, class Owner, class Method>
void BindEvent(bool subscribe, Event& event, Owner* owner, Method method) {
    if (subscribe)
        event.Subscribe(owner, method);
    else
        event.Unsubscribe(owner, method);
}
