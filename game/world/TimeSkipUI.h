#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The time-skip progress screen of sleeping and crafting. It raises its start event before it
// shows and its finish event on every close, whatever the skip was.
class TimeSkipUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartSkip;
    static inline engine::Event<> OnFinishSkip;
};
