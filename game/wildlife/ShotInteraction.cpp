#include "game/wildlife/ShotInteraction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectPool.h"

void ShotInteraction::SetReaction(ShotReactionTypes type, float physicalForceOnHit, engine::Rigidbody* body) {
    _reactionType = type;
    _physicalForceOnHit = physicalForceOnHit;
    _rigidbody = body;
}

engine::Vector3 ShotInteraction::GetHitPoint() const { return transform()->position(); }

void ShotInteraction::Hit(HitData& hitData) {
    Hittable::Hit(hitData);
    // An arrow goes with what it shattered or knocked away instead of hanging where the target
    // was; it is the pool's, so it is parked there.
    auto hideArrow = [&hitData] {
        if (const auto* shot = dynamic_cast<const ProjectileShotHitData*>(&hitData))
            if (Projectile* projectile = shot->Projectile.Get()) engine::ObjectPool::Return(projectile->gameObject());
    };
    switch (_reactionType) {
        case ShotReactionTypes::Destroy: {
            gameObject()->SetActive(false);
            hideArrow();
            break;
        }
        case ShotReactionTypes::Physic: {
            engine::Rigidbody* body = _rigidbody.Get();
            if (!body) break;
            hideArrow();
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
            const engine::Vector3 away = body->transform()->position() - hitData.HitPosition;
            const engine::Vector3 direction = away.sqrMagnitude() > 0.0f ? away.normalized() : engine::Vector3{};
            const engine::Vector3 impulse = direction * _physicalForceOnHit + engine::Vector3{0, UpwardImpulse, 0};
            body->AddForce(impulse, engine::ForceMode::Impulse);
            // Thrown targets tumble as they fly, at a spin that matches their speed. The impulse
            // reaches the velocity only at the next physics step, so the spin takes the speed the
            // push is about to give.
            body->SetAngularVelocity(body->velocity() + impulse / body->mass());
            break;
        }
        case ShotReactionTypes::PhysicalDestroy: break;
    }
}
