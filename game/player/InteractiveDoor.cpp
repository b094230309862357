/*
 * Opens a door once, away from the player: Interact picks the side, starts the animator and leaves
 * a routine to switch on that side's stop. SetParts comes first, since it hands over the animator
 * and turns it off until then.
 */
#include "game/player/InteractiveDoor.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerManager.h"
#include "game/shell/routines/KVQLibrary.h"

void InteractiveDoor::SetParts(engine::Animator* openAnimator, engine::Collider* enableColliderOnOpen, float openTime) {
    _openAnimator = openAnimator;
    _enableColliderOnOpen = enableColliderOnOpen;
    _openTime = openTime;
    if (openAnimator) openAnimator->SetEnabled(false);
}

void InteractiveDoor::SetBackStop(engine::Collider* enableColliderOnOpenBack) {
    _enableColliderOnOpenBack = enableColliderOnOpenBack;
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
    // The flag is set as the swing starts, so a second press during the opening neither replays it
    // nor starts another routine.
    if (_isOpen) return;
    _isOpen = true;
    // The player stands on the side the leaf would swing to: it swings back instead.
    const PlayerManager* player = PlayerManager::Instance();
    // Measured in the door's own space, so its rotation does not matter: a player at local z 0.8
    // gets the back swing, one at -0.8 the forward one.
    _isOpenBack = _enableColliderOnOpenBack.Get() && player &&
                  transform()->InverseTransformPoint(player->transform()->position()).z > 0.0f;
    if (engine::Animator* animator = _openAnimator.Get()) {
        animator->SetEnabled(true);
        if (_isOpenBack) animator->Play(OpenBackState);
    }
    engine::Collider* stop = _isOpenBack ? _enableColliderOnOpenBack.Get() : _enableColliderOnOpen.Get();
    StartRoutine(KVQLibrary::ActivateCollider(stop, _openTime, true));
}
