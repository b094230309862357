#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "game/wildlife/AITypes.h"

namespace engine {
class GameObject;
}
class AICombatActorSO;
class AICombatVision;
class Hittable;

// Health as the fighters see it, the player's and an animal's alike.
class IHaveHealth {
public:
    virtual ~IHaveHealth() = default;
    // current / maximum.
    virtual float GetNormalizedHealth() const = 0;
    virtual float GetAbsoluteHealth() const = 0;
    virtual float GetMaxHealth() const = 0;
    virtual bool IsAlive() const = 0;
};

// Everything that can fight or be hunted: the player and every animal.
class ICombatActor {
public:
    virtual ~ICombatActor() = default;
    virtual CombatGoalTypes GetGoal() const = 0;
    virtual engine::GameObject* GetGameObject() const = 0;
    // May be none: such an actor is filed under threat 0.
    virtual const AICombatActorSO* GetCombatActorSettings() const = 0;
    virtual ICombatActor* GetTarget() const = 0;
    virtual Hittable* GetHittable() const = 0;
    virtual IHaveHealth* GetHealthObject() const = 0;
    // An animal announces that it has chosen this actor as its victim.
    virtual void SetAttacker(AICombatVision* attacker) = 0;
    // Subscribing and unsubscribing both go through the event itself.
    virtual engine::Event<CombatGoalTypes>& GoalChanged() = 0;

private:
    friend class CombatActorRegistry;
    // Given by the registry at the first registration and never changed, so the actor keeps its
    // place inside its threat even after its object is destroyed (instance ids cannot say that).
    std::uint64_t _registrySerial = 0;
};

// The three actors an animal's combat vision has picked out.
class ICombatTargetSupplier {
public:
    virtual ~ICombatTargetSupplier() = default;
    virtual ICombatActor* GetDangerousTarget() const = 0;
    virtual ICombatActor* GetVictimTarget() const = 0;
    virtual ICombatActor* GetAttackerActor() const = 0;
};
