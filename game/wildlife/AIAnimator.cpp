/*
 * Turns movement states into animations through a table looked up by state. While enabled it
 * listens to the movement source and to the controller's death event; death shuts out further
 * movement until the component is enabled again. Bind is the one place that subscribes and
 * unsubscribes, and the setters go through it when a source is swapped.
 */
#include "game/wildlife/AIAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/wildlife/AIController.h"

void AIAnimator::SetStates(const std::vector<StateData>& states, std::string deathName, std::string hitGroundName,
                           std::string owner) {
    _owner = std::move(owner);
    _stateAnimationDictionary.clear();
    // A new table reports its own gaps afresh.
    _reportedMissing.clear();
    for (const StateData& row : states) {
        // emplace leaves an existing key alone, so for two Idle rows the second is dropped and
        // logged.
        if (!_stateAnimationDictionary.emplace(row.State, row.Data).second)
            engine::Log::Warning("[AIAnimator] " + _owner + ": movement state " + std::string(engine::EnumName(row.State)) +
                                 " is in the table twice; its first row is kept");
    }
    _deathAnimationName = std::move(deathName);
    _hitGroundAnimationName = std::move(hitGroundName);
}

// Unbinds while the old controller is still stored, since Bind can only unsubscribe from the
// current one; swapped first, the old animal's death would still reach this animator.
void AIAnimator::SetController(AIController* controller) {
    const bool rebind = _bound;
    if (rebind) Bind(false);
    _aiController = controller;
    if (rebind) Bind(true);
}

void AIAnimator::SetAnimator(engine::Animator* animator) { _animator = animator; }
engine::Animator* AIAnimator::GetAnimator() const { return _animator.Get(); }

// The event is held as a plain pointer, so it must stay alive until it is replaced or this
// component is disabled. Swapping the source does not play its present state; that waits for the
// next change or OnEnable.
void AIAnimator::SetMovementSource(engine::Event<AIMovementStates>* stateChanged, std::function<AIMovementStates()> current) {
    const bool rebind = _bound;
    if (rebind) Bind(false);
    _stateChanged = stateChanged;
    _currentState = std::move(current);
    if (rebind) Bind(true);
}

const AnimationStateData* AIAnimator::Entry(AIMovementStates state) const {
    auto it = _stateAnimationDictionary.find(state);
    return it == _stateAnimationDictionary.end() ? nullptr : &it->second;
}

void AIAnimator::OnEnable() {
    // Must come before the present state is shown, because OnStateChanged ignores everything while
    // not alive. It also means enabling the component after a death brings movement animation
    // back.
    _isAlive = true;
    Bind(true);
    // A re-enabled animal shows its present movement at once.
    if (_currentState) OnStateChanged(_currentState());
}

void AIAnimator::OnDisable() {
    _isAlive = false;
    Bind(false);
}

// Calls that change nothing return early, so no handler is subscribed twice. The flag is set even
// when the source or controller is missing, which tells the setters to subscribe whatever arrives
// later.
void AIAnimator::Bind(bool on) {
    if (on == _bound) return;
    _bound = on;
    if (_stateChanged) {
        if (on)
            _stateChanged->Subscribe(this, ENGINE_METHOD(AIAnimator::OnStateChanged));
        else
            _stateChanged->Unsubscribe(this, ENGINE_METHOD(AIAnimator::OnStateChanged));
    }
    if (AIController* controller = _aiController.Get()) {
        if (on)
            controller->OnDeath.Subscribe(this, ENGINE_METHOD(AIAnimator::Death));
        else
            controller->OnDeath.Unsubscribe(this, ENGINE_METHOD(AIAnimator::Death));
    }
}

// Without an animator it returns before the table lookup, so no missing row is reported then.
void AIAnimator::OnStateChanged(AIMovementStates state) {
    if (!_isAlive) return;
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    const AnimationStateData* entry = Entry(state);
    if (!entry) {
        // The pose stays as it is; one line per species and state is enough to find the gap.
        if (_reportedMissing.insert(state).second)
            engine::Log::Warning("[AIAnimator] " + _owner + ": no animation for movement state " +
                                 std::string(engine::EnumName(state)));
        return;
    }
    // The speed is set on the whole animator and stays until another state with a table row sets
    // it.
    animator->SetSpeed(entry->Speed);
    // Asked again for the state it plays, the animation runs on rather than restarting.
    animator->Play(entry->Name);
}

void AIAnimator::Death(AIController*) {
    // Cleared before the death animation, so later movement changes cannot replace it.
    _isAlive = false;
    // The last movement's speed stays: a running animal falls at its running pace.
    PlayAnimation(_deathAnimationName);
}

// Each landing of the falling body starts the ground hit again.
void AIAnimator::OnHitGround() {
    if (engine::Animator* animator = _animator.Get(); animator && !_hitGroundAnimationName.empty())
        animator->Play(_hitGroundAnimationName, 0, 0.0f);
}

// An empty name plays nothing, so a species without a death animation keeps its last one running.
void AIAnimator::PlayAnimation(const std::string& stateName) {
    if (engine::Animator* animator = _animator.Get(); animator && !stateName.empty()) animator->Play(stateName);
}

// Only the animator is switched off: the subscriptions and the alive flag stay, so a death during
// the pause is still noted.
void AIAnimator::Pause() {
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
}

void AIAnimator::Resume() {
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
}
