#pragma once
#include "engine/core/Ref.h"
#include "game/shell/Interactable.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

// A door the player opens once with the interaction button: its animator plays the opening and,
// when the opening is done, a collider is switched on. Its open state is not saved, so a scene
// loaded again shows it closed.
class InteractiveDoor : public Interactable {
public:
    InteractiveDoor() {
        _type = InteractableTypes::Door;
        _interaction = InteractionTypes::Open;
    }

    bool IsOpen() const { return _isOpen; }

    void InitFocus() override;
    void LostFocus() override;
    void Interact() override;

    // Scene set-up: the animator (disabled until the door opens), the collider it enables and the
    // seconds the opening takes.
    void SetParts(engine::Animator* openAnimator, engine::Collider* enableColliderOnOpen, float openTime);

private:
    engine::Ref<engine::Animator> _openAnimator;
    engine::Ref<engine::Collider> _enableColliderOnOpen;
    float _openTime = 1.0f;
    bool _isOpen = false;
};
