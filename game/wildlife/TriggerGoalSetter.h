#pragma once
#include "engine/core/Behaviour.h"
#include "game/wildlife/AITriggerBehaviour.h"

// A trigger volume that sends an animal entering it to a goal for a while (a clearing where deer
// graze, a den a wolf idles in); the animal's trigger behaviour reads it.
class TriggerGoalSetter : public engine::Behaviour, public ITriggerAIGoalSetter {
public:
    AIBehaviourStates GetGoal() const override { return _goal; }
    float GetTime() const override { return _time; }
    void Set(AIBehaviourStates goal, float time) {
        _goal = goal;
        _time = time;
    }

private:
    AIBehaviourStates _goal = AIBehaviourStates::Idle;
    float _time = 0.0f;
};
