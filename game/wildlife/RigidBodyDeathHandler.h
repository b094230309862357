#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/wildlife/IDeathHandler.h"

class AIAnimator;
class Item;
namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// How hard a weapon's kill throws the body.
struct PhysicImpact {
    // The weapon's item name.
    std::string Weapon;
    float ImpactForce = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("Weapon", Weapon);
        a("ImpactForce", ImpactForce);
    }
};

// A dying animal's body falls with physics, thrown away from the player by the weapon in his hands,
// and settles again as a still body a while after it first hits the ground.
class RigidBodyDeathHandler : public engine::Behaviour, public IDeathHandler {
public:
    void OnDeath() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    void SetParts(engine::Rigidbody* body, engine::Collider* collider, AIAnimator* animator = nullptr);
    void SetPhysicImpact(std::vector<PhysicImpact> rows) { _physicImpact = std::move(rows); }
    void SetDelayToDisablePhysic(float seconds) { _delayToDisablePhysic = seconds; }
    // The first row of the weapon, or none.
    const PhysicImpact* FindImpact(const Item* weapon) const;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<AIAnimator> _aiAnimator;
    std::vector<PhysicImpact> _physicImpact;
    float _delayToDisablePhysic = 4.0f;
};
