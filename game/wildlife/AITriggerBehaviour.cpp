/*
 * Switches an animal to a trigger volume's goal and swaps back once that volume's time has run
 * out. EnterTrigger starts the timer, Update counts it and swaps, and OnPlayerShot shortens it
 * through the _goalTime that Update compares against. Both changes go out through GoalChanged.
 */
#include "game/wildlife/AITriggerBehaviour.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/wildlife/AIPerception.h"
#include "game/wildlife/ShootHandler.h"

void AITriggerBehaviour::OnEnable() {
    ShootHandler::OnShotFromWeapon.Subscribe(this, ENGINE_METHOD(AITriggerBehaviour::OnPlayerShot));
}

void AITriggerBehaviour::OnDisable() {
    ShootHandler::OnShotFromWeapon.Unsubscribe(this, ENGINE_METHOD(AITriggerBehaviour::OnPlayerShot));
}

void AITriggerBehaviour::OnTriggerEnter(engine::Collider& other) {
    for (const auto& component : other.gameObject()->components())
        if (const auto* setter = dynamic_cast<const ITriggerAIGoalSetter*>(component.get())) {
            EnterTrigger(*setter);
            return;
        }
}

void AITriggerBehaviour::EnterTrigger(const ITriggerAIGoalSetter& setter) {
    const AIBehaviourStates goal = setter.GetGoal();
    // Only the goal just replaced is remembered: Patrol, then Hide, then Follow returns to Hide.
    if (goal != _currentTarget) {
        _cachedTarget = _currentTarget;
        _currentTarget = goal;
        GoalChanged.Invoke(_currentTarget);
    }
    _goalTime = setter.GetTime();
    _timeCounter = 0.0f;
}

void AITriggerBehaviour::Update() {
    if (!_isActive || !IsTimerRunning()) return;
    _timeCounter += engine::Time::deltaTime();
    if (_timeCounter < _goalTime) return;
    if (_cachedTarget != _currentTarget) {
        std::swap(_cachedTarget, _currentTarget);
        GoalChanged.Invoke(_currentTarget);
    }
    // Negative infinity reads as stopped in IsTimerRunning, so the swap happens once per run,
    // until EnterTrigger sets the counter to 0 again.
    _timeCounter = -std::numeric_limits<float>::infinity();
}

void AITriggerBehaviour::OnPlayerShot(const Weapon* weapon) {
    PlayerManager* player = PlayerManager::Instance();
    if (!weapon || !player || player->IsDestroyed()) return;
    const float reach = AnimalPerceptionDistanceMultiplier() * static_cast<float>(weapon->ShotSoundDistance);
    const float distance2 = (transform()->position() - player->transform()->position()).sqrMagnitude();
    // Squared lengths spare a square root. The swap itself is left to Update, so a paused animal
    // reacts only after Resume.
    if (distance2 < reach * reach) _goalTime = 0.0f;
}
