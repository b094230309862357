/*
 * Lets a dead animal's body drop, flies it away from the player and freezes it again after it
 * lands. OnDeath releases the body, the first contacts after that start a delayed call, and that
 * call makes it kinematic. The kinematic flag is the only state that tells a falling body from a
 * still one.
 */
#include "game/wildlife/RigidBodyDeathHandler.h"

#include "engine/core/GameObject.h"
#include "game/wildlife/WildlifeRandom.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/inventory/Item.h"
#include "game/player/PlayerManager.h"
#include "game/wildlife/AIAnimator.h"

namespace {
constexpr const char* kDisablePhysicInvoke = "DisablePhysic";
}

void RigidBodyDeathHandler::SetParts(engine::Rigidbody* body, engine::Collider* collider, AIAnimator* animator) {
    _rigidbody = body;
    _collider = collider;
    _aiAnimator = animator;
}

const PhysicImpact* RigidBodyDeathHandler::FindImpact(const Item* weapon) const {
    if (!weapon || !weapon->IsWeapon()) return nullptr;
    // The name must match exactly, and the earliest matching row wins.
    for (const PhysicImpact& row : _physicImpact)
        if (row.Weapon == weapon->name) return &row;
    return nullptr;
}

void RigidBodyDeathHandler::OnDeath() {
    engine::Rigidbody* body = _rigidbody.Get();
    if (!body) return;
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
    // The body has to be released before the velocity and torque below, as physics does not move a
    // kinematic body.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    const PlayerManager* player = PlayerManager::Instance();
    // Without a player, or without a row for the held item, the body simply drops.
    if (!player || player->IsDestroyed()) return;
    const PhysicImpact* impact = FindImpact(player->ActiveItem());
    if (!impact) return;
    const engine::Vector3 away = (body->transform()->position() - player->transform()->position()).normalized();
    // Sets the speed outright, so mass plays no part: an offset of (3, 0, 4) and a force of 5 give
    // (3, 0, 4).
    body->SetVelocity(away * impact->ImpactForce);
    const float spin = WildlifeRandom().Range(-2.0f, 2.0f);
    body->AddRelativeTorque(engine::Vector3{1.0f, 1.0f, 1.0f} * spin, engine::ForceMode::Impulse);
}

void RigidBodyDeathHandler::OnCollisionEnter(const engine::Collision&) {
    engine::Rigidbody* body = _rigidbody.Get();
    // Contacts of a body that is not falling, before death or after settling, are ignored.
    if (!body || body->isKinematic()) return;
    body->SetAngularDrag(2.0f);
    if (AIAnimator* animator = _aiAnimator.Get()) animator->OnHitGround();
    Invoke(kDisablePhysicInvoke, _delayToDisablePhysic, [this] {
        // Looked up again because the body may be gone when the delay ends.
        if (engine::Rigidbody* still = _rigidbody.Get()) {
            still->SetIsKinematic(true);
            still->SetUseGravity(false);
        }
    });
}
