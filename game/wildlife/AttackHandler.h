#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"

class CombatActor;
class Hittable;
namespace engine {
class GameObject;
}

// Turns a decision to strike a target now into a hit on the target's hit receiver. The animal's
// and the player's attackers build on it; they decide when to strike and how hard.
class AttackHandler : public engine::Behaviour, public IPausable {
public:
    void Pause() override { _isActive = false; }
    void Resume() override { _isActive = true; }
    // The actor's goal is Attack and it has a target, while the handler lives.
    virtual bool ShouldAttack() const;
    // Sends a hit from the handler's own position to the target's receiver, if it has one.
    virtual void Attack(engine::GameObject* target);
    virtual float GetDamage() const { return 0.0f; }
    // The animal's death ends its attacks for good.
    void OnDeath() {
        _isActive = false;
        _isAlive = false;
    }

    void SetCombatActor(CombatActor* actor);
    CombatActor* GetCombatActor() const;
    bool IsActive() const { return _isActive; }
    bool IsAlive() const { return _isAlive; }

protected:
    void SetActive(bool active) { _isActive = active; }
    // The receiver found for the last target, looked up again only when the target changes or the
    // receiver is gone.
    Hittable* GetTargetHittable(engine::GameObject* target);

private:
    engine::Ref<CombatActor> _combatActor;
    engine::Ref<Hittable> _cachedHittableTarget;
    bool _isActive = false;
    bool _isAlive = true;
};
