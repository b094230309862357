/*
 * Starts a caught fish flapping and announces it on OnSpawnFish, stills one that is initialised
 * from data, and switches off the whole object at deactivation.
 */
#include "game/inventory/FishCollectable.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void FishCollectable::Create() {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(_catchAnimatorFlag, true);
    // A listener that fails is logged and the catch carries on.
    for (const auto& f : OnSpawnFish.InvokeGuarded(this))
        engine::Log::Warning("[FishCollectable] " + f.handler + " failed on a caught fish: " + f.what);
}

void FishCollectable::InitializeData(std::shared_ptr<CollectableObjectData> data) {
    Collectable::InitializeData(std::move(data));
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

void FishCollectable::Deactivate() {
    Collectable::Deactivate();
    gameObject()->SetActive(false);
}
