/*
 * Turns the controller's current goal into movement, through a navmesh agent if there is one and
 * otherwise through the transform mover. ApplyGoal reacts once to a new goal by setting path,
 * speed and movement state; Update then keeps the goal going each frame by choosing new points
 * when a path is done or out of date. Both end in SetPath or SetDestination, which stamp
 * _timeSinceLastTargetPositionSet, the time that following and panic measure from. Attack and
 * follow points are worked out from the combat target and its barrier radius. Death stops all of
 * it, and a blizzard changes the speed of the current state.
 */
#include "game/wildlife/AIMovementController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "game/wildlife/WildlifeRandom.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/player/PlayerManager.h"
#include "game/shell/services/AnalyticsSystem.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIRouteController.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/ICombatActor.h"
#include "game/wildlife/MovementBarrier.h"
#include "game/wildlife/RetreatPointsHolder.h"
#include "game/wildlife/TransformMovementComponent.h"
#include "game/world/BlizzardController.h"

using engine::Vector3;

namespace {

std::string Text(Vector3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

std::string Fixed(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Tests for not-a-number alone; an infinite coordinate passes.
bool IsNumber(Vector3 v) { return !std::isnan(v.x) && !std::isnan(v.y) && !std::isnan(v.z); }

Vector3 Horizontal(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void AIMovementController::SetParts(AIController* controller, AIRouteController* routes) {
    const bool rebind = _bound;
    // The old controller must be released while it is still stored, because Bind reaches it
    // through _aiController. A component that was not bound stays unbound and picks up the new
    // controller in OnEnable.
    if (rebind) Bind(false);
    _aiController = controller;
    _routeController = routes;
    if (rebind) Bind(true);
}

void AIMovementController::SetNavMeshAgent(engine::NavMeshAgent* agent) {
    // From here on the agent takes precedence over the mover; a null agent hands movement back to
    // the mover.
    _agent = agent ? std::make_unique<NavMeshAgentDriver>(agent) : nullptr;
}

void AIMovementController::SetMovementComponent(TransformMovementComponent* mover) { _movementComponent = mover; }

const AIMovementData* AIMovementController::Settings() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config ? &config->MovementSettings : nullptr;
}

// A true result also promises that controller, config and settings exist, which the callers below
// rely on when they read Settings() without a check.
bool AIMovementController::CanMove() const {
    const AIMovementData* settings = Settings();
    return settings && settings->CanMove() && (_agent || _movementComponent.Get());
}

std::string AIMovementController::Name() const { return gameObject()->name; }

AIRouteController* AIMovementController::RouteController() const { return _routeController.Get(); }

int AIMovementController::RouteNumber() const {
    const AIRouteController* routes = _routeController.Get();
    return routes ? routes->RouteNumber() : 0;
}

int AIMovementController::RouteIndex() const {
    const AIRouteController* routes = _routeController.Get();
    return routes ? routes->Index() : 0;
}

Vector3 AIMovementController::GetDestination() const {
    if (_agent) return _agent->Destination();
    if (const TransformMovementComponent* mover = _movementComponent.Get()) return mover->Destination();
    return transform()->position();
}

float AIMovementController::GetStoppingDistance() const {
    if (_agent) return _agent->StoppingDistance();
    if (const TransformMovementComponent* mover = _movementComponent.Get()) return mover->GetStoppingDistance();
    return 0.0f;
}

float AIMovementController::CurrentSpeed() const {
    if (_agent) return _agent->Speed();
    if (const TransformMovementComponent* mover = _movementComponent.Get()) return mover->Speed();
    return 0.0f;
}

// An agent must be enabled and standing on the mesh before it can take path calls; a mover has no
// such condition.
bool AIMovementController::IsPositionValid() const {
    if (_agent) return _agent->IsOnNavMesh() && _agent->IsActiveAndEnabled();
    return _movementComponent.Get() != nullptr;
}

void AIMovementController::Report(const std::string& text) const {
    engine::Log::Warning("[AIMovementController] " + text);
    if (AnalyticsSystem* analytics = AnalyticsSystem::Instance())
        analytics->LogEvent("error", {{"severity", "warning"}, {"message", text}});
}

// --- Life ---

void AIMovementController::OnEnable() { Bind(true); }
void AIMovementController::OnDisable() { Bind(false); }

void AIMovementController::Bind(bool on) {
    // Bound state is tracked so that enabling, disabling and SetParts can each call this without
    // doubling or losing a subscription. The blizzard event is joined even when there is no
    // controller.
    if (on == _bound) return;
    _bound = on;
    if (AIController* controller = _aiController.Get()) {
        if (on) {
            controller->GoalChanged.Subscribe(this, ENGINE_METHOD(AIMovementController::OnTargetChanged));
            controller->OnDeath.Subscribe(this, ENGINE_METHOD(AIMovementController::OnDeath));
        } else {
            controller->GoalChanged.Unsubscribe(this, ENGINE_METHOD(AIMovementController::OnTargetChanged));
            controller->OnDeath.Unsubscribe(this, ENGINE_METHOD(AIMovementController::OnDeath));
        }
    }
    if (on)
        BlizzardController::OnBlizzardActivityChanged.Subscribe(this, ENGINE_METHOD(AIMovementController::OnBlizzardActivityChanged));
    else
        BlizzardController::OnBlizzardActivityChanged.Unsubscribe(this, ENGINE_METHOD(AIMovementController::OnBlizzardActivityChanged));
}

void AIMovementController::Initialize(AIBehaviourStates state) {
    if (_agent) {
        // The animal is moved onto the mesh before its agent is switched on, so that the agent
        // starts from a point the mesh knows. If no point is close enough it is enabled where it
        // stands.
        Vector3 point;
        if (_agent->SamplePosition(transform()->position(), InitializeSampleDistance, engine::NavMesh::AllAreas, point))
            transform()->SetPosition(point);
        _agent->SetEnabled(true);
    }
    ApplyGoal(state);
}

void AIMovementController::OnTargetChanged(AIBehaviourStates goal) { ApplyGoal(goal); }

void AIMovementController::OnDeath(AIController*) {
    _isActive = false;
    _isAlive = false;
    AIRouteController* routes = _routeController.Get();
    OnClearRoute.Invoke(routes ? routes->Route() : nullptr);
    // The path must be cleared before the agent is switched off, since a disabled agent no longer
    // counts as valid and would be skipped.
    ClearPathIfValid();
    if (_agent)
        _agent->SetEnabled(false);
    else if (TransformMovementComponent* mover = _movementComponent.Get())
        mover->SetActive(false);
}

void AIMovementController::Pause() {
    if (!_isActive) return;
    // The goal is left untouched, so after Resume the next Update carries on with it; meanwhile
    // Update does nothing and SetPath refuses.
    _isActive = false;
    ClearPathIfValid();
}

void AIMovementController::Resume() { _isActive = true; }

void AIMovementController::SetPosition(Vector3 position) {
    if (_isActive && _isAlive && IsPositionValid()) TeleportToPosition(position);
}

void AIMovementController::TeleportToPosition(Vector3 position) {
    if (_agent) {
        Vector3 point;
        // If the exact point is refused, the nearest mesh point within WarpSampleDistance is
        // tried; with neither, the animal stays where it was.
        if (!_agent->Warp(position) &&
            _agent->SamplePosition(position, WarpSampleDistance, engine::NavMesh::AllAreas, point))
            _agent->Warp(point);
    } else if (TransformMovementComponent* mover = _movementComponent.Get()) {
        mover->TeleportToPosition(position);
    }
    // Also restarts the clock that following and panic measure from.
    _timeSinceLastTargetPositionSet = engine::Time::time();
}

// --- Goals and states ---

void AIMovementController::ApplyGoal(AIBehaviourStates goal) {
    if (!_isAlive) return;
    // Stored before the movement check, so Update works towards the latest goal if the missing
    // settings or mover turn up later.
    _goal = goal;
    if (!CanMove()) {
        // Told once, naming the field: the species' file or the template lacks what moving needs.
        if (!_toldCannotMove) {
            // The first failing condition gives the reason, so null settings must be tested before
            // their fields are read.
            const AIMovementData* settings = Settings();
            std::string why = !settings ? "no species settings"
                              : !(settings->WalkSpeed > 0.0f) ? "MovementSettings.WalkSpeed " + Fixed(settings->WalkSpeed)
                              : !(settings->RunSpeed > 0.0f)  ? "MovementSettings.RunSpeed " + Fixed(settings->RunSpeed)
                                                              : "no navmesh agent and no flight mover";
            engine::Log::Warning("[AIMovementController] " + Name() + ": " + why + ", the animal stands still");
            _toldCannotMove = true;
        }
        return;
    }
    switch (goal) {
        case AIBehaviourStates::Idle:
            ClearPathIfValid();
            EnterState(AIMovementStates::Idle);
            break;
        // Scouting keeps the path, speed and movement state of the goal before it.
        case AIBehaviourStates::Scout: break;
        case AIBehaviourStates::Patrol: EnterState(AIMovementStates::Walk); break;
        case AIBehaviourStates::Follow:
            FollowTarget();
            // Stamped so that Update does not ask for another path in the same moment.
            _lastFollowTime = engine::Time::time();
            EnterState(AIMovementStates::Run);
            break;
        case AIBehaviourStates::Hide:
        // Both goals start with the same run; they differ in Update, where hiding goes on without
        // a time limit.
        case AIBehaviourStates::Panic:
            GoToRetreatPoint();
            EnterState(AIMovementStates::Run);
            break;
        case AIBehaviourStates::Attack:
            // Attack speed is set here because EnterState sets a speed for walking and running
            // alone.
            ApplyAttackSpeed();
            if (engine::Transform* target = CombatTarget()) FollowToAttackDistance(target);
            EnterState(AIMovementStates::Attack);
            break;
    }
}

void AIMovementController::EnterState(AIMovementStates state) {
    _moveState = state;
    const AIMovementData* settings = Settings();
    if (settings && state == AIMovementStates::Walk) SetSpeed(settings->WalkSpeed * SpeedFactor());
    if (settings && state == AIMovementStates::Run) SetSpeed(settings->RunSpeed * SpeedFactor());
    if (_isDebugMode && state == AIMovementStates::Attack)
        engine::Log::Info("[AIMovementController] " + Name() + ": ENTER ATTACK STATE. speed=" + Fixed(CurrentSpeed()));
    // Raised last, so listeners find the new state and its speed already in place. It is raised
    // even if the state is the same as before.
    StateChanged.Invoke(state);
}

float AIMovementController::SpeedFactor() const {
    const BlizzardController* blizzard = BlizzardController::Instance();
    // No blizzard controller, or a destroyed one, means normal speed.
    return blizzard && !blizzard->IsDestroyed() && blizzard->IsActive() ? 1.0f / BlizzardSpeedDivider : 1.0f;
}

void AIMovementController::SetSpeed(float speed) {
    if (_agent)
        _agent->SetSpeed(speed);
    else if (TransformMovementComponent* mover = _movementComponent.Get())
        mover->SetSpeed(speed);
}

float AIMovementController::AttackSpeed() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    if (!config) return 0.0f;
    // For example, a run speed of 6 with a multiplier of 1.5 gives 9 in clear weather, and that
    // divided by BlizzardSpeedDivider in a blizzard.
    return config->MovementSettings.RunSpeed * config->AttackSettings.AttackMoveSpeedMultiplier * SpeedFactor();
}

void AIMovementController::ApplyAttackSpeed() {
    const float speed = AttackSpeed();
    SetSpeed(speed);
    if (_isDebugMode) {
        // Read without null checks: the call comes from ApplyGoal after CanMove has proved that
        // controller and config exist. A new caller must make the same check first.
        const AnimalConfig* config = _aiController.Get()->Config();
        engine::Log::Info("[AIMovementController] " + Name() + ": set attack speed. runSpeed=" +
                          Fixed(config->MovementSettings.RunSpeed) + ", multiplier=" +
                          Fixed(config->AttackSettings.AttackMoveSpeedMultiplier) + ", result=" + Fixed(speed));
    }
}

void AIMovementController::OnBlizzardActivityChanged(bool) {
    // The speed is worked out afresh from the settings rather than scaled from the current one, so
    // repeated weather changes cannot add up.
    if (!_isAlive || !CanMove()) return;
    const AIMovementData* settings = Settings();
    switch (_moveState) {
        case AIMovementStates::Walk: SetSpeed(settings->WalkSpeed * SpeedFactor()); break;
        case AIMovementStates::Run: SetSpeed(settings->RunSpeed * SpeedFactor()); break;
        case AIMovementStates::Attack: SetSpeed(AttackSpeed()); break;
        case AIMovementStates::Idle: break;
    }
}

// --- Every frame ---

void AIMovementController::Update() {
    // CanMove also guards the panic branch below, which reads Settings() directly.
    if (!_isActive || !_isAlive || !CanMove()) return;
    const float now = engine::Time::time();
    switch (_goal) {
        case AIBehaviourStates::Patrol: {
            AIRouteController* routes = _routeController.Get();
            // An animal left without a route (more animals than routes) idles where it is. Off
            // the mesh (it is still building) the route waits: advancing then would skip points.
            if (!IsPathDone() || !routes || !routes->Route() || !IsPositionValid()) break;
            // Asking for the neighbour moves the route on, which is why it comes after all the
            // tests above.
            SetDestination(routes->ChangePositionToNeighbor());
            break;
        }
        case AIBehaviourStates::Follow: {
            // One path per 0.2 s at most: a new random offset every frame would make followers
            // jitter and cost a path query per animal per frame.
            if (now - _lastFollowTime < FollowRepathDelay) break;
            engine::Transform* target = CombatTarget();
            bool inside = false;
            if (target) {
                const float r = CombatTargetBarrierRadius();
                // Inside means closer than the barrier radius: with a radius of 2, a distance of
                // 1.5 gives 2.25 < 4. Without a barrier the radius is 0 and this stays false.
                inside = Vector3::SqrDistance(transform()->position(), target->position()) < r * r;
            }
            // A new path is wanted when the old one is finished, when it is older than the delay
            // because the target may have moved, or when the animal has come inside the barrier
            // and must step out.
            if (IsPathDone() || now - _timeSinceLastTargetPositionSet >= FollowRepathDelay || inside) {
                // Stamped before the attempt, so a failed search also waits for the delay and is
                // not repeated each frame.
                _lastFollowTime = now;
                FollowTarget();
            }
            break;
        }
        case AIBehaviourStates::Hide:
            // On arrival a retreat point is asked for again from the new position, so the animal
            // keeps moving if another one is chosen.
            if (IsPathDone()) GoToRetreatPoint();
            break;
        case AIBehaviourStates::Attack:
            if (engine::Transform* target = CombatTarget()) {
                const Vector3 direction = target->position() - transform()->position();
                // A direction of almost no length has no facing to turn to, so the rotation is
                // left alone. The height difference is included, so the animal also pitches
                // towards a target above or below it.
                if (direction.sqrMagnitude() > 1e-8f)
                    transform()->SetRotation(engine::Quaternion::Slerp(
                        transform()->rotation(), engine::Quaternion::LookRotation(direction),
                        AttackTurnSpeed * engine::Time::deltaTime()));
                FollowToAttackDistance(target);
            } else {
                // With the target gone the animal stops, but the goal and state remain until the
                // controller changes them.
                ClearPathIfValid();
            }
            break;
        case AIBehaviourStates::Panic:
            if (!IsPathDone()) break;
            // The time runs from the last destination, not from the start of the panic. With a
            // duration of 5, a leg finished after 3 s leads to another run, and one finished after
            // 6 s ends it; with the path cleared and the time still past, the animal then stays
            // put.
            if (now - _timeSinceLastTargetPositionSet < Settings()->PanicRunDuration)
                GoToRetreatPoint();
            else
                ClearPathIfValid();
            break;
        case AIBehaviourStates::Idle:
        case AIBehaviourStates::Scout: break;
    }
}

bool AIMovementController::IsPathDone() const {
    if (_agent) {
        // A path still being worked out has no usable remaining distance, so it counts as not
        // done; otherwise the goal would replace it before it began.
        if (_agent->PathPending()) return false;
        // An agent off the mesh or stopped has nothing left to finish, so callers may hand it a
        // new point.
        if (!_agent->IsOnNavMesh() || _agent->IsStopped()) return true;
        return _agent->RemainingDistance() <= _agent->StoppingDistance();
    }
    if (const TransformMovementComponent* mover = _movementComponent.Get()) return mover->ShouldUpdatePath();
    return true;
}

// --- Points and paths ---

bool AIMovementController::SamplePoint(Vector3 wanted, Vector3& snapped) const {
    // A mover is not tied to the mesh, so the wanted point is taken as it is.
    if (!_agent) {
        snapped = wanted;
        return true;
    }
    const AIMovementData* settings = Settings();
    const float radius = settings ? settings->RequiredClosenessToSamplePoint : 5.0f;
    return _agent->SamplePosition(wanted, radius, _agent->AreaMask(), snapped);
}

bool AIMovementController::IsSameAsCurrentPosition(Vector3 point) const {
    const float d2 = Vector3::SqrDistance(point, transform()->position());
    const float stop = GetStoppingDistance();
    // Within the stopping distance there is nothing to walk: a stop of 1.5 accepts squared
    // distances up to 2.25. The tiny first limit covers rounding when the stopping distance is 0.
    return d2 < 1e-10f || d2 <= stop * stop;
}

void AIMovementController::ClearPath() {
    if (_agent)
        _agent->ResetPath();
    else if (TransformMovementComponent* mover = _movementComponent.Get())
        mover->ResetPath();
}

void AIMovementController::ClearPathIfValid() {
    // Path calls to an agent that is disabled or off the mesh are left out here, so callers can
    // stop the animal without checking first.
    if (IsPositionValid()) ClearPath();
}

bool AIMovementController::SetPath(Vector3 origin, Vector3 target) {
    // Paused and dead animals take no new path, and the caller learns this from the result.
    if (!_isActive || !_isAlive) return false;
    if (_agent) {
        // The path is worked out first and held by the driver until SetCalculatedPath applies it.
        // A target with no path ends here quietly, without a report, so that the caller can try
        // another point.
        if (!_agent->CalculatePath(origin, target)) return false;
        const std::string prefix = Name() + " try to set path from " + Text(origin) + " to " + Text(target);
        if (!_agent->IsActiveAndEnabled()) {
            Report(prefix + " when agent isn't active and enabled");
            return false;
        }
        if (!_agent->IsOnNavMesh()) {
            Vector3 point;
            if (_agent->SamplePosition(origin, 2.0f * _agent->Height(), engine::NavMesh::AllAreas, point)) {
                _agent->Warp(point);
                Report(prefix + " when agent isn't on navmesh. Warping to " + Text(point));
            } else {
                Report(prefix + " when agent isn't on navmesh. Can't warp");
            }
        }
        _agent->SetCalculatedPath();
    } else if (TransformMovementComponent* mover = _movementComponent.Get()) {
        std::vector<Vector3> points;
        mover->CalculatePath(origin, target, points);
        mover->SetPath(points);
    } else {
        return false;
    }
    // Reached on success alone: after a refusal the old time stands, so following still sees its
    // path as out of date and tries again.
    _timeSinceLastTargetPositionSet = engine::Time::time();
    return true;
}

void AIMovementController::SetDestination(Vector3 destination) {
    if (_agent) {
        if (_agent->IsOnNavMesh()) {
            // On the mesh but disabled, the agent is not given the point, though the time below is
            // stamped all the same.
            if (_agent->IsActiveAndEnabled()) _agent->SetDestination(destination);
        } else {
            // Off the mesh: back onto the mesh where it stands, not a jump to the destination;
            // only with no mesh close by does it go to the destination itself.
            Vector3 point;
            // The search reaches twice the agent's height: 3 for an agent 1.5 high.
            if (_agent->SamplePosition(transform()->position(), 2.0f * _agent->Height(), engine::NavMesh::AllAreas, point))
                _agent->Warp(point);
            else
                _agent->Warp(destination);
            _agent->SetDestination(destination);
        }
    } else if (TransformMovementComponent* mover = _movementComponent.Get()) {
        mover->SetDestination(destination);
    }
    _timeSinceLastTargetPositionSet = engine::Time::time();
}

bool AIMovementController::RetreatPoint(Vector3& point) const {
    RetreatPointsHolder* holder = RetreatPointsHolder::Instance();
    const AIRouteController* routes = _routeController.Get();
    // Without a holder, or for an animal whose route controller takes no route, the retreat point
    // is where it stands, so it has nowhere to run and still counts as having a point.
    if (!holder || holder->IsDestroyed() || (routes && !routes->TakesRoute())) {
        point = transform()->position();
        return true;
    }
    engine::Transform* chosen = holder->GetRetreatPoint(transform()->position());
    // False means there is a holder but it offered nothing; GoToRetreatPoint then stops the
    // animal.
    if (!chosen) return false;
    point = chosen->position();
    return true;
}

void AIMovementController::GoToRetreatPoint() {
    Vector3 point;
    if (RetreatPoint(point))
        SetDestination(point);
    else
        ClearPathIfValid();
}

void AIMovementController::FollowTarget() {
    engine::Transform* target = CombatTarget();
    if (!target) {
        ClearPathIfValid();
        return;
    }
    const Vector3 position = transform()->position();
    const Vector3 targetPosition = target->position();
    Vector3 wanted = targetPosition;
    const float r = CombatTargetBarrierRadius();
    if (r > 0.0f) {
        // The point lies on the animal's side of the target, turned about the vertical by a random
        // angle so that followers spread out. With the target at the origin, the animal at (10, 0,
        // 0), a radius of 2 and no turn, it is (2 * BarrierMargin, 0, 0).
        const Vector3 away = (position - targetPosition).normalized();
        const float turn = WildlifeRandom().Range(0.0f, MaxFollowTurnDegrees);
        wanted = targetPosition + engine::Quaternion::AngleAxis(turn, Vector3::up()) * away * (r * BarrierMargin);
    }
    // Checked before sampling, so a broken position never reaches the path query; the animal stops
    // instead of following its old path.
    if (!IsNumber(wanted)) {
        engine::Log::Warning("AIMovementController.TryFollowTarget GetTargetPosition failed on " + Name() +
                             ": the point is not a number");
        ClearPathIfValid();
        return;
    }
    Vector3 snapped;
    // With no mesh near the wanted point the current path is kept.
    if (!SamplePoint(wanted, snapped)) return;
    if (!IsSameAsCurrentPosition(snapped)) {
        // The snapped point is tried first, then the raw one. If both are refused, or the animal
        // already stands at the snapped point, SearchAround looks for some other place to step to.
        if (SetPath(position, snapped) || SetPath(position, wanted)) return;
    }
    SearchAround(wanted);
}

bool AIMovementController::SearchAround(Vector3 wanted) {
    const Vector3 position = transform()->position();
    const Vector3 direction = (wanted - position).normalized();
    const float distance = GetStoppingDistance() * BarrierMargin;
    const Vector3 flat = Horizontal(direction);
    for (int i = 0; i < 8; ++i) {
        // The first try goes straight towards the wanted point, and the next ones turn by 45
        // degrees each: i = 2 is 90 degrees, i = 7 is 315. The direction is flattened first, so
        // every step stays level.
        const Vector3 step = i == 0 ? flat : (engine::Quaternion::AngleAxis(i * 45.0f, Vector3::up()) * flat).normalized();
        Vector3 snapped;
        // A step that snaps back to within the stopping distance would not move the animal, so it
        // is passed over.
        if (!SamplePoint(position + step * distance, snapped) || IsSameAsCurrentPosition(snapped)) continue;
        // This does not depend on the direction, so trying further steps would not help.
        if (!IsPositionValid()) return false;
        SetDestination(snapped);
        return true;
    }
    RetreatPointsHolder* holder = RetreatPointsHolder::Instance();
    // With all eight directions used up, a retreat point is the last resort; false tells that no
    // destination was set.
    if (!holder || holder->IsDestroyed() || !holder->HasPoints()) return false;
    if (engine::Transform* point = holder->GetRetreatPoint(position)) {
        SetDestination(point->position());
        return true;
    }
    return false;
}

bool AIMovementController::GetAttackFollowPosition(engine::Transform* target, Vector3& point) {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    const Vector3 at = target->position();
    // Stays 0 without a config, which makes the target's own position the wanted point.
    float d = 0.0f;
    if (config) {
        if (target->gameObject()->GetComponentInParent<PlayerManager>()) {
            const MovementBarrier* barrier = BarrierOf(target);
            const float r = barrier ? barrier->Radius() : 0.0f;
            // The player is kept at the larger of the two distances, so that a wide barrier pushes
            // the attacker further out than the species asks for. Other animals use their own
            // distance, and their barrier is not considered.
            d = std::max(config->AttackSettings.PlayerDesiredAttackDistance, BarrierMargin * r);
        } else {
            d = config->AttackSettings.AnimalDesiredAttackDistance;
        }
    }
    point = at;
    if (d <= 0.0f) return true;
    Vector3 offset = Horizontal(transform()->position() - at);
    // Standing on the target, or straight above or below it, gives no side to approach from, so
    // the spot behind the target is used.
    if (offset.sqrMagnitude() <= 1e-4f) offset = Horizontal(-target->forward());
    const float length = offset.magnitude();
    if (length <= 1e-5f) return true;
    // Placed at distance d on the line from target to animal. With the target at (10, 0, 0), the
    // animal at (4, 0, 0) and d = 2, the offset (-6, 0, 0) shrinks to (-2, 0, 0), giving (8, 0,
    // 0). An animal already at (9, 0, 0) gets the same point and so backs away.
    point = at + offset * (d / length);
    point.y = at.y;
    return true;
}

void AIMovementController::FollowToAttackDistance(engine::Transform* target) {
    Vector3 wanted;
    GetAttackFollowPosition(target, wanted);
    Vector3 snapped;
    // If the point cannot be brought onto the mesh, the path from before stays in use.
    if (!SamplePoint(wanted, snapped)) return;
    if (_isDebugMode)
        engine::Log::Info("[AIMovementController] " + Name() + ": attack follow target=" + target->gameObject()->name +
                          ", distance=" + Fixed(Vector3::Distance(transform()->position(), target->position())) +
                          ", desiredPosition=" + Text(wanted));
    // Called each frame during an attack, so an animal already in place asks for no path.
    if (!IsSameAsCurrentPosition(snapped)) SetPath(transform()->position(), snapped);
}

// --- Reach and barriers ---

bool AIMovementController::CanReachCombatTarget(const ICombatActor* target) {
    // A question alone: it uses the same attack point as the real approach but neither moves the
    // animal nor changes its path in use.
    if (!target || !_isAlive) return false;
    engine::GameObject* object = target->GetGameObject();
    if (!object || object->IsDestroyed()) return false;
    Vector3 wanted;
    GetAttackFollowPosition(object->transform(), wanted);
    Vector3 snapped;
    if (!SamplePoint(wanted, snapped)) return false;
    // Already in place counts as reachable without a path query.
    if (IsSameAsCurrentPosition(snapped)) return true;
    return CanBuildPathTo(transform()->position(), snapped);
}

bool AIMovementController::CanBuildPathTo(Vector3 origin, Vector3 target) {
    // The path worked out here is not applied; SetPath calculates its own before applying one, so
    // the result left in the driver does no harm.
    if (_agent) return _agent->IsActiveAndEnabled() && _agent->IsOnNavMesh() && _agent->CalculatePath(origin, target);
    return _movementComponent.Get() != nullptr;
}

engine::Transform* AIMovementController::CombatTarget() const {
    const AIController* controller = _aiController.Get();
    return controller ? controller->GetTarget() : nullptr;
}

float AIMovementController::CombatTargetBarrierRadius() {
    engine::Transform* target = CombatTarget();
    if (!target) {
        // The cache is emptied with the target, so the next one, even the same object again, is
        // searched afresh.
        _hasMovementBarrierTargetCache = false;
        _movementBarrierTarget = nullptr;
        _movementBarrier = nullptr;
        return 0.0f;
    }
    const MovementBarrier* barrier = BarrierOf(target);
    return barrier ? barrier->Radius() : 0.0f;
}

MovementBarrier* AIMovementController::BarrierOf(engine::Transform* target) {
    // The separate flag lets a result of no barrier be remembered too; a null barrier alone could
    // not be told from a search not yet made. In return, a barrier added to the same target later
    // is not noticed until the target changes or is cleared.
    if (_hasMovementBarrierTargetCache && _movementBarrierTarget.Get() == target) return _movementBarrier.Get();
    engine::GameObject* object = target->gameObject();
    MovementBarrier* barrier = object->GetComponent<MovementBarrier>();
    // The target's own object comes first, then its children; the first one found wins.
    if (!barrier) barrier = object->GetComponentInChildren<MovementBarrier>();
    // A target that is part of the player may have no barrier below it, so the torch's barrier is
    // looked for from the player's root object.
    if (!barrier)
        if (PlayerManager* player = object->GetComponentInParent<PlayerManager>())
            barrier = player->GetComponentInChildren<TorchMovementBarrier>();
    _movementBarrierTarget = target;
    _movementBarrier = barrier;
    _hasMovementBarrierTargetCache = true;
    return barrier;
}
