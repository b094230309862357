#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/ICombatActor.h"

class DamageSenseTargetSupplier;

// A fighter in animal combat: the player or an animal. It joins the scene's registry on its first
// frame and leaves it when it dies; pausing or disabling only takes it out of the fight.
class CombatActor : public engine::Behaviour, public ICombatActor, public IPausable {
public:
    CombatGoalTypes GetGoal() const override { return _goal; }
    engine::GameObject* GetGameObject() const override;
    const AICombatActorSO* GetCombatActorSettings() const override { return nullptr; }
    ICombatActor* GetTarget() const override { return _target.Get(); }
    Hittable* GetHittable() const override;
    IHaveHealth* GetHealthObject() const override { return _healthObject; }
    // Passed on to the damage sense only while the actor takes part and the sense's object is
    // active.
    void SetAttacker(AICombatVision* attacker) override;
    engine::Event<CombatGoalTypes>& GoalChanged() override { return _goalChanged; }

    // 1 when other is none; otherwise by object (a destroyed one first), then instance id.
    int CompareTo(const ICombatActor* other) const;
    void Pause() override { _isActive = false; }
    void Resume() override { _isActive = true; }
    virtual bool CanUpdateGoal() const { return false; }

    bool IsActive() const { return _isActive; }
    // The actor's death: it stops taking part and leaves the registry.
    void Die();

    void SetDamageSense(DamageSenseTargetSupplier* sense);
    DamageSenseTargetSupplier* DamageSense() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    void RaiseGoalChanged() { _goalChanged.Invoke(_goal); }
    void SetActive(bool active) { _isActive = active; }
    // Joins the scene's registry, when there is one.
    void RegisterSelf();

    CombatGoalTypes _goal = CombatGoalTypes::None;
    // A weak handle: a target destroyed in the middle of a frame reads as none.
    engine::Ref<ICombatActor> _target;
    float _currentTargetDistanceCoef = 1.0f;

private:
    engine::Ref<DamageSenseTargetSupplier> _damageSense;
    engine::Event<CombatGoalTypes> _goalChanged;
    IHaveHealth* _healthObject = nullptr;
    engine::Ref<Hittable> _hittable;
    bool _isActive = false;
};
