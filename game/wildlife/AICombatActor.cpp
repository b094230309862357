#include "game/wildlife/AICombatActor.h"

#include "engine/core/GameObject.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AnimalConfig.h"

void AICombatActor::SetController(AIController* controller) { _aiController = controller; }

const AICombatActorSO* AICombatActor::GetCombatActorSettings() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config ? &config->CombatActorSettings : nullptr;
}

bool AICombatActor::CanUpdateGoal() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config && config->ShouldUpdateGoal;
}

AIHealthHandler* AICombatActor::HealthHandler() const {
    const AIController* controller = _aiController.Get();
    return controller ? controller->Health() : gameObject()->GetComponent<AIHealthHandler>();
}

void AICombatActor::OnEnable() {
    CombatActor::OnEnable();
    if (AIHealthHandler* health = HealthHandler()) {
        health->OnDieEvent.Subscribe(this, ENGINE_METHOD(AICombatActor::OnAnimalDie));
        _boundHealth = health;
    }
}

void AICombatActor::OnDisable() {
    if (AIHealthHandler* health = _boundHealth.Get())
        health->OnDieEvent.Unsubscribe(this, ENGINE_METHOD(AICombatActor::OnAnimalDie));
    _boundHealth = nullptr;
    CombatActor::OnDisable();
}
