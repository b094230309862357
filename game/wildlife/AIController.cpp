/*
 * Brings an animal to life as new, from its record or respawned, then keeps its behaviour goal up
 * to date. Each way sets up health first, raises its own event and ends in a shared setup that
 * starts the goal loop, resolves the goal and hands it to movement. Later the loop and the events
 * of the combat actor and the trigger selector lead to the same resolving step, where an active
 * combat goal outranks the animal's own.
 */
#include "game/wildlife/AIController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSystem.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIMovementController.h"
#include "game/wildlife/AITriggerBehaviour.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActor.h"

namespace {

Difficulties SlotDifficulty() {
    SaveSystem* saves = SaveSystem::Instance();
    DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return difficulty ? difficulty->Difficulty : Difficulties::Normal;
}

}  // namespace

void AIController::SetParts(AIHealthHandler* health, CombatActor* combatActor, AITriggerBehaviour* trigger) {
    // Bind reaches the parts only through these fields, so the old ones must be unbound before the
    // swap and the new ones bound after it.
    const bool rebind = _bound;
    if (rebind) Bind(false);
    _aiHealthHandler = health;
    _combatActor = combatActor;
    _nonCombatGoalSelector = trigger;
    if (rebind) Bind(true);
}

AIHealthHandler* AIController::Health() const { return _aiHealthHandler.Get(); }
CombatActor* AIController::GetCombatActor() const { return _combatActor.Get(); }
AITriggerBehaviour* AIController::NonCombatGoalSelector() const { return _nonCombatGoalSelector.Get(); }
AIMovementController* AIController::Movement() const { return _movement.Get(); }
void AIController::SetMovement(AIMovementController* movement) { _movement = movement; }
AIRouteController* AIController::RouteController() const {
    const AIMovementController* movement = Movement();
    return movement ? movement->RouteController() : nullptr;
}

// Without a species the animal counts as a rabbit, and so as a herbivore.
AITypes AIController::Type() const { return _config ? _config->Type : AITypes::Rabbit; }

int AIController::SpeciesHealth() const { return _config ? _config->GetHealth(SlotDifficulty()) : 1; }

// The flag keeps Start from creating the animal a second time. Health is set before OnCreate so
// that listeners find it full.
void AIController::Create() {
    _isBroughtToLife = true;
    if (AIHealthHandler* health = Health()) health->Initialize(static_cast<float>(SpeciesHealth()), false, 0, 0.0f);
    OnCreate.Invoke(this);
    InitializeCommon(std::nullopt);
}

void AIController::Load(const AnimalSaveData& data) {
    _isBroughtToLife = true;
    _id = data.ID;
    if (data.Pos) transform()->SetPosition(data.Pos->ToVector3());
    if (data.Rot) transform()->SetEulerAngles(data.Rot->ToVector3());
    if (AIHealthHandler* health = Health()) {
        // Records written before the maximum came from the species held the current value only;
        // they load the same way.
        const float maximum = static_cast<float>(SpeciesHealth());
        float current = data.Health;
        // NaN has to be caught first: comparisons with it are false, so the range test below would
        // let it through.
        if (std::isnan(current)) {
            engine::Log::Warning("[AIController] " + gameObject()->name + ": saved Health is not a number, loaded full");
            current = maximum;
        } else if (current < 0.0f || current > maximum) {
            // With a maximum of 100, a saved 120 is held at 100 and a saved -5 at 0.
            const float held = std::clamp(current, 0.0f, maximum);
            ReportSaveRepair("AIController", gameObject()->name + ": saved Health " + std::to_string(current) +
                                                 " is outside 0.." + std::to_string(maximum) + ", held at " +
                                                 std::to_string(held));
            current = held;
        }
        health->Initialize(current, maximum, data.IsBleeding, data.DeathHour,
                           data.BleedingRemainingSeconds);
    }
    // Set before OnLoad so that listeners see the saved goal, then passed on as the fallback, so
    // it survives the first refresh when there is no combat goal.
    SetGoal(data.State);
    OnLoad.Invoke(this, data);
    InitializeCommon(data.State);
    // The position is given again through movement, which has to be initialized by
    // InitializeCommon first.
    if (AIMovementController* movement = Movement(); movement && data.Pos) movement->TeleportToPosition(data.Pos->ToVector3());
}

// Only the ID is taken from the record here; the whole record goes to the OnRestore listeners.
// Idle replaces the goal held before, until InitializeCommon resolves a new one.
void AIController::Restore(const AnimalSaveData& data) {
    _isBroughtToLife = true;
    _id = data.ID;
    if (AIHealthHandler* health = Health()) health->Initialize(static_cast<float>(SpeciesHealth()), false, 0, 0.0f);
    SetGoal(AIBehaviourStates::Idle);
    OnRestore.Invoke(this, data);
    InitializeCommon(std::nullopt);
}

void AIController::InitializeCommon(std::optional<AIBehaviourStates> initialFallback) {
    // Ends an earlier loop, so a second call can't leave two running.
    StopGoalLoop();
    // Without the loop, the goal changes only through events and direct RefreshGoal calls.
    if (_config && _config->ShouldUpdateGoal && isActiveAndEnabled()) _goalLoop = StartRoutine(GoalLoop());
    // Resolved before movement is initialized, because movement is given the result.
    RefreshGoal(initialFallback);
    if (AIMovementController* movement = Movement()) movement->Initialize(_goal);
}

void AIController::StopGoalLoop() {
    if (_goalLoop.IsRunning()) StopRoutine(_goalLoop);
    _goalLoop = {};
}

engine::Routine AIController::GoalLoop() {
    while (IsAlive()) {
        RefreshGoal();
        co_await engine::WaitForSeconds{0.1f};
    }
}

AIBehaviourStates AIController::ResolveGoal(AIBehaviourStates fallback) const {
    const CombatActor* actor = _combatActor.Get();
    if (!actor) return fallback;
    // An animal loaded with a saved Patrol goal keeps it on None, but attacks if its combat goal
    // is already Attack.
    switch (actor->GetGoal()) {
        case CombatGoalTypes::None: return fallback;
        case CombatGoalTypes::Hide: return AIBehaviourStates::Hide;
        case CombatGoalTypes::Attack: return AIBehaviourStates::Attack;
        case CombatGoalTypes::Follow: return AIBehaviourStates::Follow;
        case CombatGoalTypes::Panic: return AIBehaviourStates::Panic;
    }
    return ResolveNonCombatGoal();
}

AIBehaviourStates AIController::ResolveNonCombatGoal() const {
    if (const AITriggerBehaviour* selector = _nonCombatGoalSelector.Get()) return selector->GetGoal();
    return !_config || _config->CanPatrol ? AIBehaviourStates::Patrol : AIBehaviourStates::Scout;
}

// The goal loop and combat changes pass no fallback and get the animal's own goal; a trigger
// change passes the goal it has just announced.
void AIController::RefreshGoal(std::optional<AIBehaviourStates> fallback) {
    SetGoal(ResolveGoal(fallback.value_or(ResolveNonCombatGoal())));
}

// The field is written before the event, so a listener that reads Goal() gets the new one. Setting
// the same goal again raises nothing.
void AIController::SetGoal(AIBehaviourStates goal) {
    if (goal == _goal) return;
    _goal = goal;
    GoalChanged.Invoke(_goal);
}

void AIController::OnEnable() { Bind(true); }

void AIController::OnDisable() {
    StopGoalLoop();
    Bind(false);
}

void AIController::Start() {
    if (_createOnStart && !_isBroughtToLife) Create();
}

// A repeated call with the same state does nothing, which prevents double subscriptions. Each part
// is optional and is bound only if present.
void AIController::Bind(bool on) {
    if (on == _bound) return;
    _bound = on;
    if (CombatActor* actor = _combatActor.Get()) {
        if (on)
            actor->GoalChanged().Subscribe(this, ENGINE_METHOD(AIController::OnCombatGoalChanged));
        else
            actor->GoalChanged().Unsubscribe(this, ENGINE_METHOD(AIController::OnCombatGoalChanged));
    }
    if (AITriggerBehaviour* selector = _nonCombatGoalSelector.Get()) {
        if (on)
            selector->GoalChanged.Subscribe(this, ENGINE_METHOD(AIController::OnNonCombatGoalChanged));
        else
            selector->GoalChanged.Unsubscribe(this, ENGINE_METHOD(AIController::OnNonCombatGoalChanged));
    }
    if (AIHealthHandler* health = Health()) {
        if (on)
            health->OnDieEvent.Subscribe(this, ENGINE_METHOD(AIController::Death));
        else
            health->OnDieEvent.Unsubscribe(this, ENGINE_METHOD(AIController::Death));
    }
}

void AIController::Death() {
    // Routines are stopped before the events, so listeners run with the goal loop already ended.
    StopGoalLoop();
    StopAllRoutines();
    OnDeath.Invoke(this);
    OnDeathStatic.Invoke(this);
}

AnimalSaveData AIController::GetSaveData() const {
    AnimalSaveData data;
    data.Type = Type();
    data.ID = _id;
    data.Pos = LightVector3(transform()->position());
    data.Rot = LightVector3(transform()->eulerAngles());
    // Without movement, the route fields keep the record's defaults.
    if (const AIMovementController* movement = Movement()) {
        data.RouteNumber = movement->RouteNumber();
        data.RoutePointIndex = movement->RouteIndex();
    }
    data.State = _goal;
    const AIHealthHandler* health = Health();
    // This is the current value, not a share of the maximum; Load takes the maximum from the
    // species again.
    data.Health = health ? health->GetAbsoluteHealth() : 1.0f;
    if (health) {
        data.DeathHour = health->DeathHour();
        data.IsBleeding = health->IsBleeding();
        data.BleedingRemainingSeconds = health->GetRemainingBleedSeconds();
    }
    return data;
}

// An animal without a health part counts as alive, so its goal loop keeps running.
bool AIController::IsAlive() const {
    const AIHealthHandler* health = Health();
    return !health || health->IsAlive();
}

float AIController::GetNormalizedHealth() const {
    const AIHealthHandler* health = Health();
    return health ? health->GetNormalizedHealth() : 1.0f;
}
float AIController::GetAbsoluteHealth() const {
    const AIHealthHandler* health = Health();
    return health ? health->GetAbsoluteHealth() : 1.0f;
}
float AIController::GetMaxHealth() const {
    const AIHealthHandler* health = Health();
    return health ? health->GetMaxHealth() : 1.0f;
}

// Without a species the animal neither fears nor attacks the player, and it ignores the other
// types.
bool AIController::FearsPlayer() const { return _config && _config->FearPlayer; }
bool AIController::CanAttackPlayer() const { return _config && _config->CanAttackPlayer; }
float AIController::GetPlayerVictimPriority() const { return _config ? _config->PlayerVictimPriority : 0.0f; }
AIRelationType AIController::GetRelationTo(AITypes other) const {
    return _config ? _config->GetRelationTo(other) : AIRelationType::Ignore;
}

// While the goal is Patrol, for example, the result is null even if the combat actor still holds a
// target.
engine::Transform* AIController::GetTarget() const {
    switch (_goal) {
        case AIBehaviourStates::Follow:
        case AIBehaviourStates::Hide:
        case AIBehaviourStates::Attack:
        case AIBehaviourStates::Panic: break;
        default: return nullptr;
    }
    const CombatActor* actor = _combatActor.Get();
    const ICombatActor* target = actor ? actor->GetTarget() : nullptr;
    engine::GameObject* object = target ? target->GetGameObject() : nullptr;
    return object ? object->transform() : nullptr;
}
