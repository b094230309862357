/*
 * Switches outlines on and off as pick-ups enter and leave a trigger collider, and remembers the
 * lit ones in _outlineList. Enter lists an outline once, and exit turns off only a listed one.
 * Start keeps the trigger disabled until EnableDelay has passed.
 */
#include "game/inventory/OutlineCollectableHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/inventory/Collectable.h"
#include "game/shell/routines/KVQLibrary.h"

void OutlineCollectableHandler::Awake() {
    // A collider given through SetTrigger before this runs is kept.
    if (!_collider) _collider = GetComponent<engine::Collider>();
}

void OutlineCollectableHandler::Start() {
    engine::Collider* trigger = _collider.Get();
    if (!trigger) return;
    trigger->SetEnabled(false);
    StartRoutine(KVQLibrary::DelayedCall(
        [this] {
            // The reference is resolved again here, since the collider may have been destroyed
            // during the delay.
            if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
        },
        EnableDelay));
}

bool OutlineCollectableHandler::IsListed(const engine::Outline* outline) const {
    return std::any_of(_outlineList.begin(), _outlineList.end(),
                       [outline](const engine::Ref<engine::Outline>& listed) { return listed.Get() == outline; });
}

void OutlineCollectableHandler::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    auto* outline = go->GetComponent<engine::Outline>();
    auto* collectable = go->GetComponent<Collectable>();
    // A repeated enter for a listed outline, say from a second collider on the same object, adds
    // nothing.
    if (!outline || !collectable || collectable->IsCollected() || IsListed(outline)) return;
    _outlineList.emplace_back(outline);
    outline->SetEnabled(true);
}

void OutlineCollectableHandler::OnTriggerExit(engine::Collider& other) {
    auto* outline = other.gameObject()->GetComponent<engine::Outline>();
    if (!outline || !IsListed(outline)) return;
    // Gone ones are forgotten on the way.
    std::erase_if(_outlineList, [outline](const engine::Ref<engine::Outline>& listed) {
        return !listed || listed.Get() == outline;
    });
    outline->SetEnabled(false);
}
