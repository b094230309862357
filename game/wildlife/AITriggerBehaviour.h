#pragma once
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/AITypes.h"

class Weapon;

// Picks an animal's own goal when it is not fighting.
class INonCombatGoalSelector {
public:
    virtual ~INonCombatGoalSelector() = default;
    virtual AIBehaviourStates GetGoal() const = 0;
};

// A trigger volume that sends the animals passing through it to a goal for a time.
class ITriggerAIGoalSetter {
public:
    virtual ~ITriggerAIGoalSetter() = default;
    virtual AIBehaviourStates GetGoal() const = 0;
    virtual float GetTime() const = 0;
};

// The animal's own goal: Patrol, or for a while the goal of the last trigger volume it entered.
// A gunshot the animal hears cuts the while short, sending it back to what it did before.
class AITriggerBehaviour : public engine::Behaviour, public INonCombatGoalSelector, public IPausable {
public:
    engine::Event<AIBehaviourStates> GoalChanged;

    AIBehaviourStates GetGoal() const override { return _currentTarget; }
    void Pause() override { _isActive = false; }
    void Resume() override { _isActive = true; }

    // The animal entered a volume with that setter; entering the same one again restarts the
    // time without a new goal change.
    void EnterTrigger(const ITriggerAIGoalSetter& setter);
    // A ranged shot of the player: heard within the weapon's shot sound distance (half of it in a
    // blizzard), it ends a running timer on the next frame.
    void OnPlayerShot(const Weapon* weapon);

    bool IsTimerRunning() const { return _timeCounter >= 0.0f; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    AIBehaviourStates _currentTarget = AIBehaviourStates::Patrol;
    AIBehaviourStates _cachedTarget = AIBehaviourStates::Idle;
    float _goalTime = 0.0f;
    float _timeCounter = -std::numeric_limits<float>::infinity();
    bool _isActive = true;
};
