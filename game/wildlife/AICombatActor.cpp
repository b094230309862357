/*
 * Holds an animal's current target and combat goal and announces goal changes to its listeners.
 * Each frame, and on each health change, UpdateGoal asks the decision maker for a result, and
 * ApplyDecision stores the target, requests the sounds and sets the goal last. Species settings
 * come from the controller's config at each call, so without one the goal is not updated from
 * Update.
 */
#include "game/wildlife/AICombatActor.h"

#include "game/wildlife/AICombatDecisionMaker.h"
#include "game/wildlife/IAISoundCues.h"

#include "engine/core/GameObject.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AnimalConfig.h"

void AICombatActor::SetController(AIController* controller) { _aiController = controller; }
void AICombatActor::SetDecisionMaker(AICombatDecisionMaker* decisionMaker) { _decisionMaker = decisionMaker; }
void AICombatActor::SetSoundController(IAISoundCues* sounds) { _soundController = sounds; }

const AICombatActorSO* AICombatActor::GetCombatActorSettings() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config ? &config->CombatActorSettings : nullptr;
}

// Also read by AIAttackHandler when it binds: with false it does not subscribe to this actor's
// goal.
bool AICombatActor::CanUpdateGoal() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config && config->ShouldUpdateGoal;
}

AIHealthHandler* AICombatActor::HealthHandler() const {
    const AIController* controller = _aiController.Get();
    // Without a controller the health handler is looked for on the animal's own object.
    return controller ? controller->Health() : gameObject()->GetComponent<AIHealthHandler>();
}

void AICombatActor::OnEnable() {
    CombatActor::OnEnable();
    if (AIHealthHandler* health = HealthHandler()) {
        health->OnDieEvent.Subscribe(this, ENGINE_METHOD(AICombatActor::OnAnimalDie));
        health->OnChangeHealthEvent.Subscribe(this, ENGINE_METHOD(AICombatActor::HealthChanged));
        // OnDisable unsubscribes from this one, whatever HealthHandler() would return by then.
        _boundHealth = health;
    }
}

void AICombatActor::OnDisable() {
    if (AIHealthHandler* health = _boundHealth.Get()) {
        health->OnDieEvent.Unsubscribe(this, ENGINE_METHOD(AICombatActor::OnAnimalDie));
        health->OnChangeHealthEvent.Unsubscribe(this, ENGINE_METHOD(AICombatActor::HealthChanged));
    }
    _boundHealth = nullptr;
    CombatActor::OnDisable();
}

void AICombatActor::Update() {
    if (IsActive() && CanUpdateGoal()) UpdateGoal();
}

void AICombatActor::UpdateGoal() {
    AICombatDecisionMaker* decisionMaker = _decisionMaker.Get();
    if (!decisionMaker) {
        // With nothing to decide, the animal lets go of its target instead of keeping an outdated
        // goal.
        ResetGoal();
        return;
    }
    ApplyDecision(decisionMaker->Evaluate());
}

void AICombatActor::ResetGoal() {
    _target = nullptr;
    _currentTargetDistanceCoef = 1.0f;
    SetGoal(CombatGoalTypes::None);
}

void AICombatActor::ApplyDecision(const CombatDecisionResult& result) {
    // Target and factor are stored before SetGoal, so listeners called from there find them up to
    // date. A new target under an unchanged goal raises no event.
    _target = result.Target;
    _currentTargetDistanceCoef = result.TargetDistanceCoef;
    if (IAISoundCues* sounds = _soundController.Get()) {
        if (result.ShouldPlayWhiningSound) sounds->PlaySound(AISoundEventType::Whining);
        // The two hunting cues exclude each other, and the spotted cue wins; whining is requested
        // independently of them.
        if (result.ShouldPlaySpottedVictimSound)
            sounds->PlaySound(AISoundEventType::SpottedVictim);
        else if (result.ShouldPlayReadyForAttackSound)
            sounds->PlaySound(AISoundEventType::ReadyForAttack);
    }
    SetGoal(result.Goal);
}

void AICombatActor::SetGoal(CombatGoalTypes goal) {
    // Evaluation repeats every frame, so only real changes may be announced. AIAttackHandler
    // presets its cooldown to a quarter on each announcement of an attack, and a repeat per frame
    // would keep it from ever running out.
    if (goal == _goal) return;
    _goal = goal;
    RaiseGoalChanged();
}
