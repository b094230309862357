/*
 * Turns the static break event into an Attack on the struck object, using the base class for the
 * attack itself.
 */
#include "game/wildlife/PlayerAttackHandler.h"

#include "engine/core/GameObject.h"
#include "game/shell/Hittable.h"
#include "game/world/BreakHandler.h"
#include "game/world/BreakableObject.h"

void PlayerAttackHandler::OnEnable() {
    AttackHandler::OnEnable();
    BreakHandler::OnBreak.Subscribe(this, ENGINE_METHOD(PlayerAttackHandler::OnBreak));
}

void PlayerAttackHandler::OnDisable() {
    BreakHandler::OnBreak.Unsubscribe(this, ENGINE_METHOD(PlayerAttackHandler::OnBreak));
    AttackHandler::OnDisable();
}

void PlayerAttackHandler::OnBreak(Hittable* target) {
    if (!target || target->IsDestroyed()) return;
    // The cast yields null for a target that is not a breakable, so such a target passes, as does
    // a breakable that is no longer alive.
    if (const auto* breakable = dynamic_cast<const BreakableObject*>(target); breakable && breakable->IsAlive()) return;
    Attack(target->gameObject());
}
