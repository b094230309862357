#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// One tutorial step as the player sees it: which of moving and looking it blocks, and whether it
// takes 33 health points (the step that teaches healing).
struct TutorialStateSetting {
    bool IsMovementBlocked = false;
    bool IsRotationBlocked = false;
    bool IsHealthDecrease = false;
};

// The step-based tutorial of the first scene.
class TutorialUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartTutorial;
    static inline engine::Event<const TutorialStateSetting&> OnUpdateTutorialState;
    static inline engine::Event<> OnFinishTutorial;
};
