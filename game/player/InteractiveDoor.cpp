#include "game/player/InteractiveDoor.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/shell/routines/KVQLibrary.h"

void InteractiveDoor::SetParts(engine::Animator* openAnimator, engine::Collider* enableColliderOnOpen, float openTime) {
    _openAnimator = openAnimator;
    _enableColliderOnOpen = enableColliderOnOpen;
    _openTime = openTime;
    if (openAnimator) openAnimator->SetEnabled(false);
}

void InteractiveDoor::InitFocus() {
    Interactable::InitFocus();
    if (engine::Outline* outline = _outline.Get()) outline->SetEnabled(true);
}

void InteractiveDoor::LostFocus() {
    Interactable::LostFocus();
    if (engine::Outline* outline = _outline.Get()) outline->SetEnabled(false);
}

void InteractiveDoor::Interact() {
    if (_isOpen) return;
    _isOpen = true;
    if (engine::Animator* animator = _openAnimator.Get()) animator->SetEnabled(true);
    StartRoutine(KVQLibrary::ActivateCollider(_enableColliderOnOpen.Get(), _openTime, true));
}
