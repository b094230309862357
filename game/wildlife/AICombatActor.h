#pragma once
#include "engine/core/Ref.h"
#include "game/wildlife/CombatActor.h"

class AICombatDecisionMaker;
class AIController;
class AIHealthHandler;
class IAISoundCues;
struct CombatDecisionResult;

// An animal's combat actor: its species' threat and switches, its combat goal weighed up every
// frame (and at once on every change of its health) by its decision maker, the sound cues that go
// with each decision, and its leaving the registry when the animal dies.
class AICombatActor : public CombatActor {
public:
    const AICombatActorSO* GetCombatActorSettings() const override;
    bool CanUpdateGoal() const override;

    void UpdateGoal();
    void ResetGoal();
    void ApplyDecision(const CombatDecisionResult& result);
    void SetGoal(CombatGoalTypes goal);
    float TargetDistanceCoef() const { return _currentTargetDistanceCoef; }

    void SetController(AIController* controller);
    void SetDecisionMaker(AICombatDecisionMaker* decisionMaker);
    void SetSoundController(IAISoundCues* sounds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAnimalDie() { Die(); }
    void HealthChanged(float) { UpdateGoal(); }
    AIHealthHandler* HealthHandler() const;

    engine::Ref<AIController> _aiController;
    engine::Ref<AICombatDecisionMaker> _decisionMaker;
    engine::Ref<IAISoundCues> _soundController;
    engine::Ref<AIHealthHandler> _boundHealth;
};
