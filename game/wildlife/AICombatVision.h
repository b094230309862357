#pragma once
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/AITypes.h"
#include "game/wildlife/ICombatActor.h"

class AIController;
class AIMovementController;
class AIVision;
class IVisionTargetSupplier;
class CombatActor;
class DamageSenseTargetSupplier;
class Weapon;
struct AICombatVisionSO;
namespace engine {
class GameObject;
class Transform;
}

// A target an animal chose and when it last chose it; kept for a while after the target leaves
// its senses.
class AICombatTargetMemory {
public:
    ICombatActor* Target() const { return _target.Get(); }
    bool HasTarget() const { return _target.Get() != nullptr; }
    void Remember(ICombatActor* target);
    void Clear();
    // The remembered target while it was chosen no longer than `memoryDuration` ago and still
    // stands alive; else the memory is cleared and none is given. Restoring does not refresh it.
    ICombatActor* TryRestore(float memoryDuration);
    float LastSeenTime() const { return _lastSeenTime; }

private:
    engine::Ref<ICombatActor> _target;
    float _lastSeenTime = -std::numeric_limits<float>::infinity();
};

// Whom an animal is dealing with, filled about twice a second from what it perceives: the most
// threatening actor it fears, the best prey it may hunt (predators only, and only with nothing to
// fear), and whoever hit it or chose it as prey in the last seconds. Chosen targets are
// remembered a little while after they vanish; a victim it cannot reach is dropped and ignored
// for a while; a gunshot it hears makes a herbivore fear the player at once. During a time skip
// and while the player is in a closed built room the targets freeze.
class AICombatVision : public engine::Behaviour, public ICombatTargetSupplier, public IPausable {
public:
    ICombatActor* GetDangerousTarget() const override { return _dangerousTarget.Get(); }
    ICombatActor* GetVictimTarget() const override { return _victimTarget.Get(); }
    ICombatActor* GetAttackerActor() const override { return _attackerTarget.Get(); }
    void Pause() override { _isActive = false; }
    void Resume() override { _isActive = true; }
    bool IsActive() const { return _isActive; }

    // The species' settings; the defaults for an animal without a species.
    const AICombatVisionSO& Vision() const;
    void OnAttackerChanged();
    void OnPlayerShot(const Weapon* weapon);
    // The three slots at once (also what the periodic update runs).
    void UpdateTargets();
    AIRelationType GetRelationToActor(const ICombatActor* actor) const;
    bool IsIgnoringVictim(const ICombatActor* actor) { return ShouldIgnoreVictimCandidate(actor); }

    void SetParts(AIController* controller, CombatActor* combatActor, IVisionTargetSupplier* dangerous,
                  IVisionTargetSupplier* victims, DamageSenseTargetSupplier* damageSense, AIVision* vision);
    void SetMovement(AIMovementController* movement);
    void SetDebugMode(bool on) { _isDebugMode = on; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    bool CanUpdate() const;
    void UpdateAttackerTarget();
    void UpdateDangerousTarget();
    void UpdateVictimTarget();
    void TryForgetUnreachableVictim();
    void IgnoreCurrentVictim();
    bool ShouldIgnoreVictimCandidate(const ICombatActor* actor);
    ICombatActor* FindBestTargetByRelation(const IVisionTargetSupplier* supplier, AIRelationType required);
    float GetVictimTargetScore(const ICombatActor* actor) const;
    float DistanceTo(const ICombatActor* actor) const;
    bool CanReach(const ICombatActor* actor) const;
    void Bind(bool on);
    void Debug(const std::string& text) const;

    engine::Ref<AIController> _aiController;
    engine::Ref<CombatActor> _combatActor;
    engine::Ref<AIMovementController> _movementController;
    engine::Ref<IVisionTargetSupplier> _dangerousTargetSupplier;
    engine::Ref<IVisionTargetSupplier> _victimTargetSupplier;
    engine::Ref<DamageSenseTargetSupplier> _damageSenseTargetSupplier;
    engine::Ref<AIVision> _aiVision;
    bool _isDebugMode = false;

    engine::Ref<ICombatActor> _dangerousTarget, _victimTarget, _attackerTarget;
    engine::Ref<engine::Transform> _dangerousTargetTransform, _victimTargetTransform;
    float _timeSinceLastValidUpdate = 0.0f;
    float _victimUnreachableStartTime = -1.0f;
    engine::Ref<ICombatActor> _ignoredVictimTarget;
    float _ignoredVictimUntilTime = -1.0f;
    bool _isActive = true;
    bool _bound = false;
    AICombatTargetMemory _dangerousMemory, _victimMemory;
};
