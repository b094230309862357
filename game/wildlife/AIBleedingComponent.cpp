/*
 * Keeps a wounded animal's bleeding going on three separate clocks. Update counts down how long it
 * lasts in frame time, OnNewMinute deals the damage once per game minute, and a self-renewing
 * Invoke places the blood drops. StartBleeding and StopBleeding switch all three through
 * _shouldBleed, while _isActive pauses them without ending the bleeding. Bleeding begins either
 * from Initialize, with a remaining time to resume, or from a goal change to Panic. The controller
 * and the hours to kill must be set before that, or StartBleeding does nothing.
 */
#include "game/wildlife/AIBleedingComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectPool.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/BloodSplat.h"
#include "game/wildlife/HitData.h"

namespace {

constexpr const char* kDropInvoke = "BleedDrop";

}  // namespace

void AIBleedingComponent::SetController(AIController* controller) { _aiController = controller; }

void AIBleedingComponent::SetHoursToKill(float hours) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught
    // together with zero and negative values.
    if (!(hours > 0.0f) || !std::isfinite(hours)) {
        engine::Log::Warning("[AIBleedingComponent] " + gameObject()->name + ": hours to kill " + std::to_string(hours) +
                             " is not usable, the animal does not bleed");
        hours = 0.0f;
    }
    _hoursToKill = hours;
}

void AIBleedingComponent::SetDrops(engine::Transform* spawnPoint, std::string dropPrefab, float seconds) {
    _fxSpawnPoint = spawnPoint;
    _bleedingBloodFx = std::move(dropPrefab);
    // The value is the gap between drops in seconds, so 0.5 gives two drops a second. Zero,
    // negative or NaN falls back to 1.
    _fxSpawnFrequency = seconds > 0.0f ? seconds : 1.0f;
}

void AIBleedingComponent::Initialize(bool shouldBleed, float remainingBleedSeconds) {
    // Has to precede StartBleeding, whose first drop is placed at once and only while active.
    _isActive = true;
    CancelInvoke(kDropInvoke);
    StopBleeding();
    if (shouldBleed) StartBleeding(remainingBleedSeconds);
}

void AIBleedingComponent::StartBleeding(float remainingBleedSeconds) {
    const AIController* controller = _aiController.Get();
    if (!CanBleedAtAll() || !controller) return;
    _shouldBleed = true;
    // Zero or less asks for a fresh wound with the full duration; a positive value resumes an
    // earlier one.
    _remainingBleedSeconds = remainingBleedSeconds > 0.0f ? remainingBleedSeconds : _bleedingDurationSeconds;
    // Spreads the full health over the hours in game minutes: a maximum of 120 and 2 hours give
    // 120 / 120 = 1 per minute. The bleeding may run out long before that time is up.
    _damagePerMinute = controller->GetMaxHealth() / (_hoursToKill * 60.0f);
    TryToSpawnBleedFx();
}

void AIBleedingComponent::StopBleeding() {
    _shouldBleed = false;
    _remainingBleedSeconds = 0.0f;
    CancelInvoke(kDropInvoke);
}

void AIBleedingComponent::OnEnable() {
    Bind(true);
    // Catches an animal that was already panicking before the subscription existed.
    if (const AIController* controller = _aiController.Get()) OnGoalChanged(controller->Goal());
}

void AIBleedingComponent::OnDisable() { Bind(false); }

void AIBleedingComponent::Bind(bool on) {
    if (on) {
        TimeSystem::OnNewMinute.Subscribe(this, ENGINE_METHOD(AIBleedingComponent::OnNewMinute));
        if (AIController* controller = _aiController.Get()) {
            controller->GoalChanged.Subscribe(this, ENGINE_METHOD(AIBleedingComponent::OnGoalChanged));
            controller->OnDeath.Subscribe(this, ENGINE_METHOD(AIBleedingComponent::OnAnimalDeath));
            // Kept so that unbinding reaches this controller even if SetController has since put
            // in another.
            _boundController = controller;
        }
        return;
    }
    TimeSystem::OnNewMinute.Unsubscribe(this, ENGINE_METHOD(AIBleedingComponent::OnNewMinute));
    if (AIController* controller = _boundController.Get()) {
        controller->GoalChanged.Unsubscribe(this, ENGINE_METHOD(AIBleedingComponent::OnGoalChanged));
        controller->OnDeath.Unsubscribe(this, ENGINE_METHOD(AIBleedingComponent::OnAnimalDeath));
    }
    _boundController = nullptr;
}

void AIBleedingComponent::OnGoalChanged(AIBehaviourStates goal) {
    const AIController* controller = _aiController.Get();
    const AIHealthHandler* health = controller ? controller->Health() : nullptr;
    // An animal that is already bleeding is left alone, so renewed panic does not extend the
    // remaining time.
    if (goal != AIBehaviourStates::Panic || _shouldBleed || !health || !health->IsAlive()) return;
    if (health->WasLastDamagedByAnimal()) return;
    StartBleeding(0.0f);
}

void AIBleedingComponent::Update() {
    if (!_isActive || !_shouldBleed) return;
    _remainingBleedSeconds -= engine::Time::deltaTime();
    if (_remainingBleedSeconds <= 0.0f) StopBleeding();
}

void AIBleedingComponent::OnNewMinute(int) {
    if (!_isActive || !_shouldBleed) return;
    const TimeSystem* clock = TimeSystem::Instance();
    // Minutes that pass while time is being skipped deal no damage.
    if (clock && !clock->IsDestroyed() && clock->IsSkipMode()) return;
    const AIController* controller = _aiController.Get();
    AIHealthHandler* health = controller ? controller->Health() : nullptr;
    if (!health) return;
    // Its own object as the attacker: the last outside attacker stays, so an animal that bleeds to
    // death after the player's shot counts as the player's kill.
    HitData hit(gameObject(), engine::Vector3{}, _damagePerMinute);
    health->Hit(hit);
}

void AIBleedingComponent::TryToSpawnBleedFx() {
    if (!_shouldBleed) return;
    if (_isActive && !_bleedingBloodFx.empty()) {
        const engine::Transform* point = _fxSpawnPoint.Get() ? _fxSpawnPoint.Get() : transform();
        if (engine::GameObject* drop = engine::ObjectPool::Take(_bleedingBloodFx, point->position(), point->rotation()))
            if (BloodSplat* splat = drop->GetComponent<BloodSplat>()) splat->Initialize(engine::Vector3{});
    }
    // Scheduled even when no drop was placed, so the chain survives a pause and drops return after
    // Resume. StopBleeding ends it by cancelling the invoke.
    Invoke(kDropInvoke, _fxSpawnFrequency, [this] { TryToSpawnBleedFx(); });
}
