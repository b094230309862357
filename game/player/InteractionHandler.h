#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/player/CursorIconTypes.h"
#include "game/shell/InteractionTypes.h"

// The player's context action: turns what vision focuses into the cursor text and the interaction
// button's label, and acts when the button is released. It also carries the thought channel of
// world objects that have no thought event of their own.
class InteractionHandler : public engine::Behaviour {
public:
    static inline engine::Event<CursorIconTypes, const std::string&> OnStartLookAtSomething;
    static inline engine::Event<> OnStopLookAtSomething;
    static inline engine::Event<const std::string&> OnCallThought;

    // A thought of a world object, already localised.
    static void CallThought(const std::string& thought) { OnCallThought.Invoke(thought); }
};
