/*
 * Scales a hit by the zone's factor, sends it through the Hittable base to whoever listens to
 * OnHit, and then adds the side effects: hit effect, stuck arrow and the hit event for the player.
 * Break and Restore switch the zone's collider and nothing else, and the health handler calls them
 * at death and for a new life.
 */
#include "game/wildlife/AIHittableCollider.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerManager.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AnimalRigHandler.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/Projectile.h"

void AIHittableCollider::SetParts(AIController* controller, AnimalRigHandler* rig, engine::Collider* collider) {
    _aiController = controller;
    _aiRigHandler = rig;
    _collider = collider;
}

engine::Collider* AIHittableCollider::ZoneCollider() const { return _collider.Get(); }

void AIHittableCollider::SetDamageModifier(float modifier) {
    // The negated test catches values that are not a number as well as negative ones; the second
    // test catches infinity.
    if (!(modifier >= 0.0f) || !std::isfinite(modifier)) {
        engine::Log::Warning("[AIHittableCollider] " + gameObject()->name + ": damage factor " + std::to_string(modifier) +
                             " is not usable, reading 1");
        modifier = 1.0f;
    }
    _damageModifier = modifier;
}

void AIHittableCollider::Hit(HitData& hit) {
    // Scaling has to come before the base call, as the listeners read the damage from this same
    // record: 40 with a factor of 0.5 reaches them as 20. Since the record is changed, passing it
    // through a zone twice would scale it twice.
    hit.Damage *= _damageModifier;
    Hittable::Hit(hit);
    _hitFx.PlayAt(hit.HitPosition);
    CheckProjectileHit(hit);
    TryCallAnimalHitEvent(hit);
}

void AIHittableCollider::Break() {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
}

void AIHittableCollider::Restore() {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

void AIHittableCollider::TryCallAnimalHitEvent(const HitData& hit) const {
    // Only the player's own object counts: the experience is his, not his arrows'.
    const engine::GameObject* attacker = hit.Attacker.Get();
    const AIController* controller = _aiController.Get();
    if (!attacker || !attacker->GetComponent<PlayerManager>() || !controller || !controller->Config()) return;
    OnAnimalHit.Invoke(controller->Config());
}

void AIHittableCollider::CheckProjectileHit(const HitData& hit) {
    const auto* shot = dynamic_cast<const ProjectileShotHitData*>(&hit);
    Projectile* projectile = shot ? shot->Projectile.Get() : nullptr;
    AnimalRigHandler* rig = _aiRigHandler.Get();
    if (!projectile || !rig) return;
    engine::Transform* bone = rig->GetClosestPoint(hit.HitPosition);
    if (!bone) return;
    engine::Transform* arrow = projectile->transform();
    arrow->SetParent(bone, true);
    // Measured from the bone after the arrow has become its child. An arrow 0.3 away (0.09
    // squared) slides along the same direction to 0.01, while one within 0.1 stays where it is.
    const engine::Vector3 offset = arrow->localPosition();
    // Slid in close to the bone so that it stays stuck in the animal rather than floating by it.
    if (offset.sqrMagnitude() > 0.01f) StartRoutine(KVQLibrary::LocalLinearMovement(arrow, offset.normalized() * 0.01f, 0.2f));
}
