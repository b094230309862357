/*
 * Turns a target object into a delivered hit. Attack asks GetTargetHittable for the receiver,
 * which keeps the last one found in a weak handle, then sends it the amount from the virtual
 * GetDamage. Attack does not consult ShouldAttack, so the decision to strike rests with the
 * caller.
 */
#include "game/wildlife/AttackHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/shell/Hittable.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/HitData.h"

namespace {

bool IsSelfOrBelow(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

}  // namespace

CombatActor* AttackHandler::GetCombatActor() const { return _combatActor.Get(); }
void AttackHandler::SetCombatActor(CombatActor* actor) { _combatActor = actor; }

bool AttackHandler::ShouldAttack() const {
    const CombatActor* actor = _combatActor.Get();
    if (!_isAlive || !actor) return false;
    return actor->GetGoal() == CombatGoalTypes::Attack && actor->GetTarget() != nullptr;
}

Hittable* AttackHandler::GetTargetHittable(engine::GameObject* target) {
    if (!target) {
        _cachedHittableTarget = nullptr;
        return nullptr;
    }
    // The receiver may sit on a child of the target, so the walk up its parents tells whether it
    // still belongs there; if so, the search through the target's children is skipped.
    if (Hittable* cached = _cachedHittableTarget.Get(); cached && IsSelfOrBelow(cached->gameObject(), target))
        return cached;
    Hittable* found = target->GetComponentInChildren<Hittable>();
    _cachedHittableTarget = found;
    return found;
}

void AttackHandler::Attack(engine::GameObject* target) {
    Hittable* receiver = GetTargetHittable(target);
    if (!receiver) return;
    const CombatActor* actor = _combatActor.Get();
    HitData hit(actor ? actor->gameObject() : nullptr, transform()->position(), GetDamage());
    receiver->Hit(hit);
}
