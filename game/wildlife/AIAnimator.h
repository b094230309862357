#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/AITypes.h"

class AIController;
namespace engine {
class Animator;
}

// An animation state of the animal's model and the playback speed it runs at.
struct AnimationStateData {
    std::string Name;
    float Speed = 1.0f;

    template <class A>
    void Serialize(A& a) {
        a("Name", Name);
        a("Speed", Speed);
    }
};

// One row of a species' table from movement state to animation.
struct StateData {
    AIMovementStates State = AIMovementStates::Idle;
    AnimationStateData Data;

    template <class A>
    void Serialize(A& a) {
        a("State", State);
        a("Data", Data);
    }
};

// A species' animation table and its death and landing states, as content writes them.
struct AnimalAnimationSettings {
    std::vector<StateData> States;
    std::string Death;
    std::string HitGround;

    template <class A>
    void Serialize(A& a) {
        a("States", States);
        a("Death", Death);
        a("HitGround", HitGround);
    }
};

// Plays an animal's movement on its model: each movement state has its animation and speed; at
// death the death animation plays once and movement is ignored, while every landing of the
// falling body still plays the ground hit. A pause freezes the pose.
class AIAnimator : public engine::Behaviour, public IPausable {
public:
    // The table, built once; a repeated state is logged naming `owner` and keeps its first row.
    void SetStates(const std::vector<StateData>& states, std::string deathName, std::string hitGroundName,
                   std::string owner);
    void SetController(AIController* controller);
    void SetAnimator(engine::Animator* animator);
    // What announces the movement state, and reads the present one.
    void SetMovementSource(engine::Event<AIMovementStates>* stateChanged, std::function<AIMovementStates()> current);

    void OnStateChanged(AIMovementStates state);
    void Death(AIController* controller);
    void OnHitGround();
    void PlayAnimation(const std::string& stateName);
    void Pause() override;
    void Resume() override;

    bool IsAlive() const { return _isAlive; }
    engine::Animator* GetAnimator() const;
    const AnimationStateData* Entry(AIMovementStates state) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);

    engine::Ref<AIController> _aiController;
    engine::Ref<engine::Animator> _animator;
    engine::Event<AIMovementStates>* _stateChanged = nullptr;
    std::function<AIMovementStates()> _currentState;
    std::map<AIMovementStates, AnimationStateData> _stateAnimationDictionary;
    std::string _deathAnimationName;
    std::string _hitGroundAnimationName;
    std::string _owner;
    std::set<AIMovementStates> _reportedMissing;
    bool _isAlive = true;
    bool _bound = false;
};
