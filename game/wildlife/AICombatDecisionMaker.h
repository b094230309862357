#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/wildlife/AITypes.h"

class ICombatTargetSupplier;
class AIController;
class CombatActor;
class ICombatActor;
struct AICombatActorSO;

// The outcome of one weighing-up: a combat goal, its target, the attack-range factor for the next
// one and the sound cues that go with it.
struct CombatDecisionResult {
    CombatGoalTypes Goal = CombatGoalTypes::None;
    ICombatActor* Target = nullptr;
    float TargetDistanceCoef = 1.0f;
    bool ShouldPlaySpottedVictimSound = false;
    bool ShouldPlayReadyForAttackSound = false;
    bool ShouldPlayWhiningSound = false;
};

// Turns what the combat vision found into one combat goal, by the first of four rules: panic from
// an attacker when weak (and the species panics), hide from it when weak, hide from what it
// fears, go for its victim (bite within range, else follow), else nothing. An attacking animal
// keeps attacking a little beyond its start range, so that it does not flicker between biting
// and following at the edge.
class AICombatDecisionMaker : public engine::Behaviour {
public:
    // Squared range factor after an in-range decision (about 1.22 x the range).
    static constexpr float AttackRangeHysteresis = 1.5f;

    const AICombatActorSO* Settings() const;
    CombatDecisionResult Evaluate();
    bool IsLowHealth() const;
    bool IsTargetInAttackRange(const ICombatActor* actor, float distanceCoef) const;
    float CurrentTargetDistanceCoef() const { return _currentTargetDistanceCoef; }

    void SetParts(AIController* controller, CombatActor* combatActor, ICombatTargetSupplier* vision);
    void SetDebugMode(bool on) { _isDebugMode = on; }

private:
    engine::Ref<AIController> _aiController;
    engine::Ref<CombatActor> _combatActor;
    engine::Ref<ICombatTargetSupplier> _combatVision;
    bool _isDebugMode = false;
    float _currentTargetDistanceCoef = 1.0f;
};
