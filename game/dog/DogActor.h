#pragma once
#include "game/shell/Interactable.h"

// The dog in the scene, as the player's sight and button see it. The companion itself comes
// later; until then the dog offers nothing and cannot be focused.
class DogActor : public Interactable {
public:
    DogActor() { _type = InteractableTypes::Dog; }

    // The interaction the dog offers now (taming or recovery); false when none.
    virtual bool TryGetInteractionType(InteractionTypes& type) {
        (void)type;
        return false;
    }
    // The dog can take commands without an interaction.
    virtual bool CanFocusWithoutInteraction() { return false; }
};
