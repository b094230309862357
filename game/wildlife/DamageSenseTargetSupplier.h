#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class HitData;
class Hittable;

// Who last attacked its owner: the hits its hittable parts take and the predators that announce
// they have chosen the owner. The attacker is forgotten `_timeToResetTarget` seconds after it was
// last set while the memory is on; each new setting restarts the wait.
class DamageSenseTargetSupplier : public engine::Behaviour {
public:
    // Raised whenever the attacker is set or cleared.
    engine::Event<> OnAttackerChanged;

    engine::GameObject* AttackerTarget() const { return _attackerTarget.Get(); }
    float LastAttackTime() const { return _lastAttackTime; }
    bool IsAttacked() const { return _isAttacked; }
    float TimeToResetTarget() const { return _timeToResetTarget; }

    virtual void SetAttacker(engine::GameObject* attacker);
    virtual void ClearAttacker();
    void SetMemoryActive(bool state);
    void OnHit(const HitData& hitData);

    // Template settings: the root of the owner's hittable parts, and the memory's length (read
    // once, when the sense is made, as the wait it builds).
    void SetHittableParent(engine::GameObject* parent) { _hittableParent = parent; }
    void SetTimeToResetTarget(float seconds) { _timeToResetTarget = seconds; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::Routine ResetTarget();
    void SetAttackedFlag(bool attacked) { _isAttacked = attacked; }

private:
    engine::Ref<engine::GameObject> _hittableParent;
    float _timeToResetTarget = 5.0f;
    std::vector<engine::Ref<Hittable>> _hittable;
    engine::Ref<engine::GameObject> _attackerTarget;
    bool _isAttacked = false;
    float _lastAttackTime = 0.0f;
    bool _isMemoryActive = true;
    engine::RoutineHandle _memory;
};
