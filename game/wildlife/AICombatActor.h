#pragma once
#include "engine/core/Ref.h"
#include "game/wildlife/CombatActor.h"

class AIController;
class AIHealthHandler;

// An animal's combat actor: its species' threat and switches, and its leaving the registry when
// the animal dies. Its goal stays None until the animal weighs up what it perceives.
class AICombatActor : public CombatActor {
public:
    const AICombatActorSO* GetCombatActorSettings() const override;
    bool CanUpdateGoal() const override;

    void SetController(AIController* controller);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnimalDie() { Die(); }
    AIHealthHandler* HealthHandler() const;

    engine::Ref<AIController> _aiController;
    engine::Ref<AIHealthHandler> _boundHealth;
};
