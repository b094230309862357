/*
 * Runs an animal's swing as a small state machine stepped by Update, while the combat actor's goal
 * decides whether it runs at all. Goal changes reach CombatActorOnGoalChanged, which switches the
 * handler on or off and presets the cooldown; Update then counts the cooldown, starts a swing,
 * checks for damage once and ends the swing. _cooldownTimer counts between swings and _attackTimer
 * during one, never both in the same frame. Settings are looked up through the controller at each
 * use, so without a controller or its config no swing starts.
 */
#include "game/wildlife/AIAttackHandler.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerManager.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/AttackSettings.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/IAISoundCues.h"
#include "game/wildlife/MovementBarrier.h"

namespace {

engine::GameObject* ObjectOf(const ICombatActor* actor) {
    engine::GameObject* object = actor ? actor->GetGameObject() : nullptr;
    return object && !object->IsDestroyed() ? object : nullptr;
}

bool IsAliveActor(const ICombatActor* actor) {
    const IHaveHealth* health = actor ? actor->GetHealthObject() : nullptr;
    return health && health->IsAlive();
}

std::string NameOf(const ICombatActor* actor) {
    const engine::GameObject* object = ObjectOf(actor);
    return object ? object->name : "NULL";
}

std::string Fixed(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

void AIAttackHandler::SetParts(AIController* controller, CombatActor* combatActor, IAISoundCues* sounds) {
    // Unbinding comes first because Bind(false) unsubscribes the death handler from whatever
    // _aiController holds; after the assignment the previous controller would keep its
    // subscription.
    Bind(false);
    _aiController = controller;
    SetCombatActor(combatActor);
    _soundController = sounds;
    if (isActiveAndEnabled()) Bind(true);
}

const AttackSettings* AIAttackHandler::Settings() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config ? &config->AttackSettings : nullptr;
}

float AIAttackHandler::GetDamage() const {
    const AttackSettings* settings = Settings();
    return settings ? settings->Damage : 0.0f;
}

void AIAttackHandler::Debug(const std::string& text) const {
    if (_isDebugMode) engine::Log::Info("[AIAttackHandler] " + gameObject()->name + text);
}

void AIAttackHandler::OnEnable() { Bind(true); }
void AIAttackHandler::OnDisable() { Bind(false); }

void AIAttackHandler::Bind(bool on) {
    // SetParts and OnEnable can both ask for binding; a repeated request ends here, so no event is
    // subscribed twice.
    if (on == _bound) return;
    _bound = on;
    if (on) {
        CombatActor* actor = GetCombatActor();
        if (actor && actor->CanUpdateGoal()) {
            actor->GoalChanged().Subscribe(this, ENGINE_METHOD(AIAttackHandler::CombatActorOnGoalChanged));
            _boundActor = actor;
            // The current goal is replayed at once, because an actor that is already attacking
            // raises no event until its goal changes again.
            CombatActorOnGoalChanged(actor->GetGoal());
        }
        if (AIController* controller = _aiController.Get())
            controller->OnDeath.Subscribe(this, ENGINE_METHOD(AIAttackHandler::OnDeathAI));
    } else {
        // Releases the remembered actor instead of asking GetCombatActor() again, so the
        // unsubscribe does not depend on what CanUpdateGoal() answers by now.
        if (CombatActor* actor = _boundActor.Get())
            actor->GoalChanged().Unsubscribe(this, ENGINE_METHOD(AIAttackHandler::CombatActorOnGoalChanged));
        _boundActor = nullptr;
        if (AIController* controller = _aiController.Get())
            controller->OnDeath.Unsubscribe(this, ENGINE_METHOD(AIAttackHandler::OnDeathAI));
    }
}

// Update relies on a true result to use GetCombatActor() without a null test of its own.
bool AIAttackHandler::CanProcessAttack() const {
    const CombatActor* actor = GetCombatActor();
    return IsActive() && IsAlive() && actor && actor->IsActive() && actor->GetGoal() == CombatGoalTypes::Attack;
}

void AIAttackHandler::Update() {
    if (!CanProcessAttack()) return;
    ICombatActor* target = GetCombatActor()->GetTarget();
    if (!target || !IsAliveActor(target)) {
        if (_isDebugMode) Debug(": no valid target. target=" + NameOf(target));
        // Drops a running swing without damage and zeroes the cooldown, so the next valid target
        // is met with a full cooldown still to wait.
        ResetAttackState();
        return;
    }
    const AttackSettings* settings = Settings();
    if (!settings) return;
    const float dt = engine::Time::deltaTime();
    if (_isAttackInProgress) {
        _attackTimer += dt;
        // The impact is tested before the end of the swing, so one long frame cannot skip it. With
        // ImpactDelay 0.4 and AttackDuration 1, a frame of 1.2 seconds still makes the damage
        // check and then finishes.
        if (!_isDamageApplied && _attackTimer >= settings->ImpactDelay) {
            TryApplyAttackDamage(target);
            // Set after a miss as well: a target that steps into range later in the same swing is
            // not bitten by it.
            _isDamageApplied = true;
        }
        if (_attackTimer >= settings->AttackDuration) FinishAttack();
        return;
    }
    // Reached only between swings, so the cooldown counts from the end of a swing. With
    // AttackDuration 1 and Cooldown 2, swings start about 3 seconds apart. The timer keeps growing
    // while the target is out of range, so a swing can start in the first frame it comes within
    // reach.
    _cooldownTimer += dt;
    if (_cooldownTimer < settings->Cooldown) {
        if (_isDebugMode)
            Debug(": cooldown not ready. timer=" + Fixed(_cooldownTimer) + ", cooldown=" + Fixed(settings->Cooldown));
        return;
    }
    const bool inside = IsTargetInsideStartAttackRange(target);
    if (_isDebugMode) Debug(": target=" + NameOf(target) + ", insideStartRange=" + Bool(inside));
    if (inside) BeginAttack(target);
}

// Needs Settings() to be non-null, which Update has checked, since the debug text reads it
// directly.
void AIAttackHandler::BeginAttack(ICombatActor* target) {
    _cooldownTimer = 0.0f;
    _attackTimer = 0.0f;
    _isAttackInProgress = true;
    _isDamageApplied = false;
    if (_isDebugMode) {
        const AttackSettings* settings = Settings();
        Debug(": BEGIN ATTACK target=" + NameOf(target) + ", impactDelay=" + Fixed(settings->ImpactDelay) +
              ", duration=" + Fixed(settings->AttackDuration));
    }
    if (IAISoundCues* sounds = _soundController.Get()) sounds->PlaySound(AISoundEventType::Attack);
}

void AIAttackHandler::TryApplyAttackDamage(ICombatActor* target) {
    if (!IsAliveActor(target)) {
        Debug(": damage skipped, invalid target.");
        return;
    }
    const bool inside = IsTargetInsideDamageRange(target);
    if (_isDebugMode) Debug(": IMPACT CHECK target=" + NameOf(target) + ", insideDamageRange=" + Bool(inside));
    // The range check has already required an undestroyed target object, so ObjectOf does not give
    // null here.
    if (inside) Attack(ObjectOf(target));
}

// Leaves _cooldownTimer alone: BeginAttack zeroed it and it has stood still during the swing.
void AIAttackHandler::FinishAttack() {
    _attackTimer = 0.0f;
    _isAttackInProgress = false;
    _isDamageApplied = false;
}

void AIAttackHandler::ResetAttackState() {
    FinishAttack();
    _cooldownTimer = 0.0f;
}

bool AIAttackHandler::IsPlayerTarget(const ICombatActor* target) {
    const engine::GameObject* object = ObjectOf(target);
    return object && object->GetComponentInParent<PlayerManager>();
}

bool AIAttackHandler::IsTargetInsideStartAttackRange(const ICombatActor* target) {
    const AttackSettings* settings = Settings();
    return settings && IsTargetInsideRange(target, settings->GetStartAttackRange(IsPlayerTarget(target)));
}

bool AIAttackHandler::IsTargetInsideDamageRange(const ICombatActor* target) {
    const AttackSettings* settings = Settings();
    return settings && IsTargetInsideRange(target, settings->GetDamageRange(IsPlayerTarget(target)));
}

// Reach is the band from the barrier radius out to the range, both ends included. With a range of
// 2 and a radius of 1.5, a target at 1.7 is in reach and one at 1.2 is not; with a radius of 3 no
// distance fits.
bool AIAttackHandler::IsTargetInsideRange(const ICombatActor* target, float range) {
    const CombatActor* actor = GetCombatActor();
    engine::GameObject* mine = actor ? ObjectOf(actor) : nullptr;
    engine::GameObject* theirs = ObjectOf(target);
    if (!mine || !theirs) return false;
    const float d = engine::Vector3::Distance(mine->transform()->position(), theirs->transform()->position());
    const TorchMovementBarrier* barrier = GetTargetTorchMovementBarrier(theirs);
    const float r = barrier ? barrier->Radius() : 0.0f;
    // Inside a lit torch's barrier the target is never in reach, however near.
    const bool result = (r <= 0.0f || d >= r) && d <= range;
    if (_isDebugMode)
        Debug(": range check target=" + theirs->name + ", distance=" + Fixed(d) + ", range=" + Fixed(range) +
              ", barrierRadius=" + Fixed(r) + ", result=" + Bool(result));
    return result;
}

// Remembers the answer for the last target's transform, since the range checks would otherwise
// search the hierarchy each time. A null answer is remembered too, which is why a separate flag
// marks the cache as filled. A different target replaces the entry.
TorchMovementBarrier* AIAttackHandler::GetTargetTorchMovementBarrier(engine::GameObject* targetObject) {
    if (_hasTorchBarrierTargetCache && _torchBarrierTarget.Get() == targetObject->transform())
        return _targetTorchMovementBarrier.Get();
    TorchMovementBarrier* barrier = targetObject->GetComponentInChildren<TorchMovementBarrier>();
    // The target object may be only a part of the player, with the barrier on another branch, so
    // the second search starts from the PlayerManager.
    if (!barrier)
        if (PlayerManager* player = targetObject->GetComponentInParent<PlayerManager>())
            barrier = player->GetComponentInChildren<TorchMovementBarrier>();
    _torchBarrierTarget = targetObject->transform();
    _targetTorchMovementBarrier = barrier;
    _hasTorchBarrierTargetCache = true;
    return barrier;
}

void AIAttackHandler::CombatActorOnGoalChanged(CombatGoalTypes) {
    if (ShouldAttack()) {
        SetActive(true);
        const AttackSettings* settings = Settings();
        // The first bite after entering the attack waits three quarters of a cooldown.
        _cooldownTimer = settings ? 0.25f * settings->Cooldown : 0.0f;
        return;
    }
    ResetAttackState();
    SetActive(false);
}

void AIAttackHandler::OnDeathAI(AIController*) {
    OnDeath();
    // Drops a swing in progress, so its pending impact does not land after the animal's death.
    ResetAttackState();
}
