#pragma once
#include "engine/core/Ref.h"
#include "game/shell/Interactable.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

// A door the player opens once with the interaction button: its animator plays the opening and,
// when the opening is done, a collider is switched on. A door that can swing both ways swings
// away from the player, so opening it never pushes the player into the wall: the "Open" state
// swings the leaf towards the door's local +Z, "OpenBack" towards -Z, each with its own stop. Its
// open state is not saved, so a scene loaded again shows it closed.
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
    // The stop behind the leaf swung back (towards -Z); without one the door swings one way only.
    void SetBackStop(engine::Collider* enableColliderOnOpenBack);
    bool IsOpenBack() const { return _isOpenBack; }
    static constexpr const char* OpenBackState = "OpenBack";

private:
    engine::Ref<engine::Animator> _openAnimator;
    engine::Ref<engine::Collider> _enableColliderOnOpen;
    engine::Ref<engine::Collider> _enableColliderOnOpenBack;
    float _openTime = 1.0f;
    bool _isOpen = false;
    bool _isOpenBack = false;
};
