#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// One tutorial step as the controls see it: which of moving and looking it blocks.
struct TutorialStateSetting {
    bool IsMovementBlocked = false;
    bool IsRotationBlocked = false;
};

// The step-based tutorial of the first scene.
class TutorialUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartTutorial;
    static inline engine::Event<const TutorialStateSetting&> OnUpdateTutorialState;
    static inline engine::Event<> OnFinishTutorial;
};
