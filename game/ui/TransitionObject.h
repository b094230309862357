#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// A scene exit: entering it asks the player to confirm the move to the next location.
class TransitionObject : public engine::Behaviour {
public:
    static inline engine::Event<> OnOpenConfirmationWindow;
    static inline engine::Event<> OnCloseConfirmationWindow;
};
