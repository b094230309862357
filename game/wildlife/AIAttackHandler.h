#pragma once
#include "engine/core/Ref.h"
#include "game/wildlife/AITypes.h"
#include "game/wildlife/AttackHandler.h"

class AIController;
class IAISoundCues;
class ICombatActor;
class TorchMovementBarrier;
class AttackSettings;
namespace engine {
class GameObject;
class Transform;
}

// An animal's bites: a timed swing that starts when its target is within the start range and the
// cooldown has run out, lands once at the impact delay if the target is then within the shorter
// damage range, and ends after the swing's duration. Entering the attack the first swing waits
// three quarters of a cooldown, so an animal that arrives does not bite in the same instant. A
// target with a lit torch is out of reach while the animal stands inside the torch's barrier.
class AIAttackHandler : public AttackHandler {
public:
    float GetDamage() const override;
    const AttackSettings* Settings() const;
    bool CanProcessAttack() const;
    bool IsTargetInsideStartAttackRange(const ICombatActor* target);
    bool IsTargetInsideDamageRange(const ICombatActor* target);
    bool IsTargetInsideRange(const ICombatActor* target, float range);
    static bool IsPlayerTarget(const ICombatActor* target);
    TorchMovementBarrier* GetTargetTorchMovementBarrier(engine::GameObject* targetObject);
    void BeginAttack(ICombatActor* target);
    void TryApplyAttackDamage(ICombatActor* target);
    void FinishAttack();
    void ResetAttackState();

    bool IsAttackInProgress() const { return _isAttackInProgress; }
    bool IsDamageApplied() const { return _isDamageApplied; }
    float CooldownTimer() const { return _cooldownTimer; }
    float AttackTimer() const { return _attackTimer; }

    void SetParts(AIController* controller, CombatActor* combatActor, IAISoundCues* sounds);
    void SetDebugMode(bool on) { _isDebugMode = on; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CombatActorOnGoalChanged(CombatGoalTypes goal);
    void OnDeathAI(AIController*);
    void Bind(bool on);
    void Debug(const std::string& text) const;

    engine::Ref<AIController> _aiController;
    engine::Ref<IAISoundCues> _soundController;
    bool _isDebugMode = false;
    float _cooldownTimer = 0.0f;
    float _attackTimer = 0.0f;
    bool _isAttackInProgress = false;
    bool _isDamageApplied = false;
    engine::Ref<engine::Transform> _torchBarrierTarget;
    engine::Ref<TorchMovementBarrier> _targetTorchMovementBarrier;
    bool _hasTorchBarrierTargetCache = false;
    bool _bound = false;
    engine::Ref<CombatActor> _boundActor;
};
