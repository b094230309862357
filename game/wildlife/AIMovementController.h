#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/AIAgent.h"
#include "game/wildlife/AITypes.h"
#include "game/wildlife/IMovementController.h"

class AIController;
class AIRoute;
class AIRouteController;
class ICombatActor;
class MovementBarrier;
class TransformMovementComponent;
struct AIMovementData;
namespace engine {
class NavMeshAgent;
class Transform;
}

// Turns an animal's behaviour goal into movement: walking its patrol route, running after its
// combat target, closing in to bite, fleeing to retreat points, standing still. A walking animal
// moves on its navmesh agent; one without an agent flies with its flight mover. It keeps
// followers and attackers outside the fire barrier round their target, slows every animal in a
// blizzard, tells the combat vision whether a target can be reached and frees the route of an
// animal that died. Navigation problems fail the step and are reported, never thrown.
class AIMovementController : public engine::Behaviour, public IMovementController, public IPausable {
public:
    static constexpr float BlizzardSpeedDivider = 1.5f;
    // How far from its start an animal is looked for on the mesh, and how far a failed warp.
    static constexpr float InitializeSampleDistance = 30.0f;
    static constexpr float WarpSampleDistance = 100.0f;
    // At most one follow path per this many seconds.
    static constexpr float FollowRepathDelay = 0.2f;
    static constexpr float BarrierMargin = 1.1f;
    static constexpr float MaxFollowTurnDegrees = 45.0f;
    static constexpr float AttackTurnSpeed = 5.0f;

    // An animal died; the payload is its route (none when it had no route).
    static inline engine::Event<AIRoute*> OnClearRoute;
    // Every state entry, also of the present state.
    engine::Event<AIMovementStates> StateChanged;

    // After creation, load or restore: onto the mesh near where it stands, then the goal.
    void Initialize(AIBehaviourStates state);
    virtual void OnTargetChanged(AIBehaviourStates goal);
    void SetPosition(engine::Vector3 position) override;
    void TeleportToPosition(engine::Vector3 position);
    bool CanReachCombatTarget(const ICombatActor* target);
    bool CanBuildPathTo(engine::Vector3 origin, engine::Vector3 target);
    // Where an attacker wants to stand to bite `target`: outside the player's barrier, or at its
    // distance from an animal, on the side it comes from.
    bool GetAttackFollowPosition(engine::Transform* target, engine::Vector3& position);

    AIMovementStates MovementState() const { return _moveState; }
    AIBehaviourStates Goal() const { return _goal; }
    const AIMovementData* Settings() const;
    bool IsNavMeshAgentInUse() const { return static_cast<bool>(_agent); }
    int RouteNumber() const;
    int RouteIndex() const;
    AIRouteController* RouteController() const;
    engine::Vector3 GetDestination() const;
    float GetStoppingDistance() const;
    float CurrentSpeed() const;
    bool IsActive() const { return _isActive; }
    bool IsAlive() const { return _isAlive; }
    bool IsPositionValid() const;
    // The barrier radius round the present combat target (0 without one).
    float CombatTargetBarrierRadius();
    // Game time of the last destination, path or teleport.
    float LastTargetPositionTime() const { return _timeSinceLastTargetPositionSet; }

    void Pause() override;
    void Resume() override;

    // Template wiring: agent mode with an agent, flight mode with a flight mover.
    void SetParts(AIController* controller, AIRouteController* routes);
    void SetNavMeshAgent(engine::NavMeshAgent* agent);
    void SetAgent(std::unique_ptr<IAIAgent> agent) { _agent = std::move(agent); }
    IAIAgent* Agent() const { return _agent.get(); }
    void SetMovementComponent(TransformMovementComponent* mover);
    void SetDebugMode(bool on) { _isDebugMode = on; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void ApplyGoal(AIBehaviourStates goal);

private:
    void Bind(bool on);
    void OnDeath(AIController*);
    void OnBlizzardActivityChanged(bool);
    void EnterState(AIMovementStates state);
    float SpeedFactor() const;
    void SetSpeed(float speed);
    float AttackSpeed() const;
    void ApplyAttackSpeed();
    bool IsPathDone() const;
    bool SamplePoint(engine::Vector3 wanted, engine::Vector3& snapped) const;
    bool IsSameAsCurrentPosition(engine::Vector3 point) const;
    void ClearPath();
    void ClearPathIfValid();
    bool SetPath(engine::Vector3 origin, engine::Vector3 target);
    void SetDestination(engine::Vector3 destination);
    void FollowTarget();
    bool SearchAround(engine::Vector3 wanted);
    void FollowToAttackDistance(engine::Transform* target);
    void GoToRetreatPoint();
    bool RetreatPoint(engine::Vector3& point) const;
    MovementBarrier* BarrierOf(engine::Transform* target);
    engine::Transform* CombatTarget() const;
    void Report(const std::string& text) const;
    std::string Name() const;
    bool CanMove() const;

    engine::Ref<AIController> _aiController;
    std::unique_ptr<IAIAgent> _agent;
    engine::Ref<AIRouteController> _routeController;
    engine::Ref<TransformMovementComponent> _movementComponent;
    bool _isDebugMode = false;
    AIBehaviourStates _goal = AIBehaviourStates::Idle;
    AIMovementStates _moveState = AIMovementStates::Idle;
    float _timeSinceLastTargetPositionSet = 0.0f;
    float _lastFollowTime = -1e9f;
    bool _isActive = true;
    bool _isAlive = true;
    bool _bound = false;
    bool _toldCannotMove = false;
    engine::Ref<engine::Transform> _movementBarrierTarget;
    engine::Ref<MovementBarrier> _movementBarrier;
    bool _hasMovementBarrierTargetCache = false;
};

// A tutorial animal keeps the goal it was started with, whatever its controller announces.
class TutorialAIMovementController : public AIMovementController {
public:
    void OnTargetChanged(AIBehaviourStates) override {}
};
