#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/progression/NeedState.h"
#include "game/shell/InteractionTypes.h"

class Item;

// One tutorial step as the player sees it: which of moving and looking it blocks, whether it
// takes 33 health points (the step that teaches healing), and what the interaction button may do.
struct TutorialStateSetting {
    bool IsMovementBlocked = false;
    bool IsRotationBlocked = false;
    bool IsHealthDecrease = false;
    // How many need bars the step shows, whether the health bar and the inventory button show.
    NeedState Needs = NeedState::Full;
    bool IsHealthbarEnabled = true;
    bool IsInventoryButtonEnabled = true;
    // The one interaction the step lets the button do, and whether the button shows at all.
    InteractionTypes InteractionType = InteractionTypes::Empty;
    bool IsInteractionButtonEnabled = true;
    // Whether the hotbar shows, and whether the inventory screen offers its close button.
    bool IsHotbarEnabled = true;
    bool CloseInventory = true;
    // The only item the inventory lets the player drag during the step.
    const Item* TutorialItemToInteract = nullptr;
};

// The step-based tutorial of the first scene.
class TutorialUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartTutorial;
    static inline engine::Event<const TutorialStateSetting&> OnUpdateTutorialState;
    static inline engine::Event<> OnFinishTutorial;
};
