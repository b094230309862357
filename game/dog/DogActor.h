#pragma once
#include "engine/core/Vector3.h"
#include "game/dog/DogState.h"
#include "game/shell/Interactable.h"

// The dog in the scene. For now it stands where the spawner puts it and reports where it is; its
// commands, tasks and walking come later, so it offers no interaction and cannot be focused.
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

    // Ties the actor to the service once; the spawner calls it after each refresh.
    virtual void Bind() {}
    // A change of the dog's state.
    virtual void ApplyState(DogState state) { (void)state; }
    // Puts the dog at the pose at once, as an actor that does not walk is moved.
    virtual void ApplyPose(engine::Vector3 position, engine::Vector3 eulerRotation);
    // Tells the service where the dog stands on this scene.
    void SyncTransformToService();
};
