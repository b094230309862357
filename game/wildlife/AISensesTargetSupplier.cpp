/*
 * Keeps a sorted list of combat actors picked from the registry by threat, and beside it the list
 * of their objects that vision reads. Both are rebuilt from nothing on enabling and at every
 * registry change heard while enabled.
 */
#include "game/wildlife/AISensesTargetSupplier.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "game/wildlife/AICombatActorSO.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/CombatActorRegistry.h"

namespace {

// Missing actors, then actors whose object is gone, then live ones by their object's instance id.
bool Before(const ICombatActor* x, const ICombatActor* y) {
    // An actor never comes before itself, which the binary search below needs from a strict
    // ordering.
    if (x == y) return false;
    if (!x || !y) return !x;
    const engine::GameObject* a = x->GetGameObject();
    const engine::GameObject* b = y->GetGameObject();
    if (!a && !b) return std::less<const ICombatActor*>()(x, y);
    if (!a || !b) return !a;
    return a->GetInstanceID() < b->GetInstanceID();
}

}  // namespace

// Rebuilds nothing by itself: the lists follow the new actor from the next enabling or registry
// change.
void AISensesTargetSupplier::SetParentActor(CombatActor* actor) { _parentActor = actor; }

void AISensesTargetSupplier::OnEnable() {
    CombatActorRegistry::OnChange.Subscribe(this, ENGINE_METHOD(AISensesTargetSupplier::OnCombatListChange));
    // Changes made while disabled were not heard, so the lists are brought up to date at once.
    OnCombatListChange();
}

void AISensesTargetSupplier::OnDisable() {
    CombatActorRegistry::OnChange.Unsubscribe(this, ENGINE_METHOD(AISensesTargetSupplier::OnCombatListChange));
}

void AISensesTargetSupplier::OnCombatListChange() {
    _targets.clear();
    _targetObjects.clear();
    const CombatActorRegistry* registry = CombatActorRegistry::Instance();
    CombatActor* parent = _parentActor.Get();
    const AICombatActorSO* own = parent ? parent->GetCombatActorSettings() : nullptr;
    // The lists are already cleared here, so without a registry or the animal's own settings there
    // are no targets rather than stale ones.
    if (!registry || registry->IsDestroyed() || !own) return;
    std::vector<ICombatActor*> sequence;
    for (ICombatActor* actor : registry->GetActorsWithThreat(own->Threat, _threatComparator)) {
        if (_exceptThisActor && actor == static_cast<ICombatActor*>(parent)) continue;
        if (actor) sequence.push_back(actor);
    }
    // The sorting below undoes any order given here; reversing only decides which of several
    // actors on one object is kept, the registry's last instead of its first.
    if (_reverseTargets) std::reverse(sequence.begin(), sequence.end());
    // An actor equal to one already taken (another actor on the same object) is left out, so the
    // first one added stays.
    for (ICombatActor* actor : sequence) {
        auto at = std::lower_bound(_targets.begin(), _targets.end(), actor, Before);
        if (at != _targets.end() && !Before(actor, *at)) continue;
        _targets.insert(at, actor);
    }
    for (ICombatActor* actor : _targets)
        if (engine::GameObject* object = actor->GetGameObject()) _targetObjects.emplace_back(object);
}

std::vector<engine::GameObject*> AISensesTargetSupplier::GetTargets() const {
    std::vector<engine::GameObject*> objects;
    objects.reserve(_targetObjects.size());
    for (const auto& ref : _targetObjects) objects.push_back(ref.Get());
    return objects;
}
