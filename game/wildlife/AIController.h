#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/wildlife/AITypes.h"
#include "game/wildlife/AnimalsSaveData.h"
#include "game/wildlife/HitData.h"

class AnimalConfig;
class AIHealthHandler;
class AIMovementController;
class AIRouteController;
class AITriggerBehaviour;
class CombatActor;
namespace engine {
class Transform;
}

// An animal's hub: its species, its spawn identity and its behaviour goal. It brings a spawned
// animal to life (new, loaded or respawned), resolves the goal from the combat goal and its own
// goal, raises the animal's life events and writes its save record.
class AIController final : public engine::Behaviour {
public:
    static inline engine::Event<AIController*> OnCreate;
    static inline engine::Event<AIController*, const AnimalSaveData&> OnLoad;
    static inline engine::Event<AIController*, const AnimalSaveData&> OnRestore;
    // Any animal's death, after its own OnDeath.
    static inline engine::Event<AIController*> OnDeathStatic;

    engine::Event<AIController*> OnDeath;
    engine::Event<AIBehaviourStates> GoalChanged;

    // A new animal at the full health of its species for the slot's difficulty.
    void Create();
    // An animal brought back from its record. Its maximum health is its species' for the slot's
    // difficulty and the saved value is its current health, so a wounded animal stays wounded.
    void Load(const AnimalSaveData& data);
    // A dead animal respawned, at full health; its route places it.
    void Restore(const AnimalSaveData& data);
    AnimalSaveData GetSaveData() const;

    AIBehaviourStates Goal() const { return _goal; }
    const AnimalConfig* Config() const { return _config; }
    AIHealthHandler* Health() const;
    CombatActor* GetCombatActor() const;
    AITriggerBehaviour* NonCombatGoalSelector() const;
    AIMovementController* Movement() const;
    AIRouteController* RouteController() const;
    int ID() const { return _id; }
    void SetID(int id) { _id = id; }
    AITypes Type() const;
    bool IsPredator() const { return Type() == AITypes::Wolf || Type() == AITypes::Bear; }
    bool IsHerbivore() const { return !IsPredator(); }
    bool IsAlive() const;
    float GetNormalizedHealth() const;
    float GetAbsoluteHealth() const;
    float GetMaxHealth() const;
    bool FearsPlayer() const;
    bool CanAttackPlayer() const;
    float GetPlayerVictimPriority() const;
    AIRelationType GetRelationTo(AITypes other) const;
    bool FearsType(AITypes other) const { return GetRelationTo(other) == AIRelationType::Fear; }
    bool CanAttackType(AITypes other) const { return GetRelationTo(other) == AIRelationType::Attack; }
    bool IgnoresType(AITypes other) const { return GetRelationTo(other) == AIRelationType::Ignore; }
    // The transform of the combat target's object while the goal is a combat one, else none.
    engine::Transform* GetTarget() const;
    bool IsGoalLoopRunning() const { return _goalLoop.IsRunning(); }

    // The behaviour goal for a combat goal; None and a missing combat actor give the fallback.
    AIBehaviourStates ResolveGoal(AIBehaviourStates fallback) const;
    // The trigger selector's goal, else Patrol or Scout by the species.
    AIBehaviourStates ResolveNonCombatGoal() const;
    void RefreshGoal(std::optional<AIBehaviourStates> fallback = std::nullopt);

    // Template wiring.
    void SetConfig(const AnimalConfig* config) { _config = config; }
    void SetParts(AIHealthHandler* health, CombatActor* combatActor, AITriggerBehaviour* trigger);
    void SetMovement(AIMovementController* movement);
    // A placed animal (not spawned) comes to life by itself on its first frame.
    void SetCreateOnStart(bool create) { _createOnStart = create; }
    bool IsBroughtToLife() const { return _isBroughtToLife; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void InitializeCommon(std::optional<AIBehaviourStates> initialFallback);
    void StopGoalLoop();
    engine::Routine GoalLoop();
    void SetGoal(AIBehaviourStates goal);
    void Bind(bool on);
    void Death();
    void OnCombatGoalChanged(CombatGoalTypes) { RefreshGoal(); }
    void OnNonCombatGoalChanged(AIBehaviourStates goal) { RefreshGoal(goal); }
    int SpeciesHealth() const;

    const AnimalConfig* _config = nullptr;
    engine::Ref<AIHealthHandler> _aiHealthHandler;
    engine::Ref<CombatActor> _combatActor;
    engine::Ref<AITriggerBehaviour> _nonCombatGoalSelector;
    engine::Ref<AIMovementController> _movement;
    engine::RoutineHandle _goalLoop;
    AIBehaviourStates _goal = AIBehaviourStates::Idle;
    int _id = 0;
    bool _bound = false;
    bool _createOnStart = false;
    bool _isBroughtToLife = false;
};
