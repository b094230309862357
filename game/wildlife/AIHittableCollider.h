#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/Hittable.h"
#include "game/wildlife/AnimalHitFx.h"

class AIController;
class AnimalConfig;
class AnimalRigHandler;
namespace engine {
class Collider;
}

// One hit zone of an animal (head, body, legs): it scales each hit's damage by its own factor in
// the record itself and passes the hit on to the animal's health handler and damage sense. An
// arrow that struck it stays in the nearest bone.
class AIHittableCollider : public Hittable {
public:
    // The player hit an animal (whether or not its health took the damage).
    static inline engine::Event<const AnimalConfig*> OnAnimalHit;

    void Hit(HitData& hit) override;
    // Off at death, so the corpse takes no more hits; the zone itself still counts as alive.
    void Break();
    void Restore();

    float DamageModifier() const { return _damageModifier; }
    // A factor below 0 or not a number is logged and read as 1.
    void SetDamageModifier(float modifier);
    void SetParts(AIController* controller, AnimalRigHandler* rig, engine::Collider* collider);
    engine::Collider* ZoneCollider() const;
    // Played at the blow of every hit of the zone, a harmless one included.
    void SetHitFx(engine::ParticleSystem* fx) { _hitFx.Set(fx); }
    engine::ParticleSystem* HitFx() const { return _hitFx.Get(); }

private:
    void CheckProjectileHit(const HitData& hit);
    void TryCallAnimalHitEvent(const HitData& hit) const;

    engine::Ref<AIController> _aiController;
    engine::Ref<AnimalRigHandler> _aiRigHandler;
    engine::Ref<engine::Collider> _collider;
    float _damageModifier = 1.0f;
    AnimalHitFx _hitFx;
};
