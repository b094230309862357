/*
 * Passes the animal movement's questions and orders to the engine's navmesh agent. The agent
 * reference is fetched and tested on each call that needs it, so a missing agent turns orders into
 * no-ops and questions into neutral answers. CalculatePath and SetCalculatedPath share one stored
 * path and belong together in that order.
 */
#include "game/wildlife/AIAgent.h"

#include "engine/nav/NavMeshAgent.h"

bool NavMeshAgentDriver::IsActiveAndEnabled() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a && a->isActiveAndEnabled();
}
void NavMeshAgentDriver::SetEnabled(bool enabled) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetEnabled(enabled);
}
bool NavMeshAgentDriver::IsOnNavMesh() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a && a->isOnNavMesh();
}
bool NavMeshAgentDriver::PathPending() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a && a->pathPending();
}
// Without an agent the answer is true, unlike the other yes-or-no questions here: nothing is there
// to move.
bool NavMeshAgentDriver::IsStopped() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return !a || a->isStopped();
}
// Without an agent this and StoppingDistance are both 0, which a distance comparison reads as
// arrived.
float NavMeshAgentDriver::RemainingDistance() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a ? a->remainingDistance() : 0.0f;
}
float NavMeshAgentDriver::StoppingDistance() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a ? a->stoppingDistance() : 0.0f;
}
float NavMeshAgentDriver::Height() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a ? a->height() : 0.0f;
}
// Falls back to every area, so a mask taken from here still lets SamplePosition search the whole
// mesh.
int NavMeshAgentDriver::AreaMask() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a ? a->areaMask() : engine::NavMesh::AllAreas;
}
float NavMeshAgentDriver::Speed() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a ? a->speed() : 0.0f;
}
void NavMeshAgentDriver::SetSpeed(float speed) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetSpeed(speed);
}
engine::Vector3 NavMeshAgentDriver::Velocity() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a ? a->velocity() : engine::Vector3::zero();
}
engine::Vector3 NavMeshAgentDriver::Destination() const {
    const engine::NavMeshAgent* a = _agent.Get();
    return a ? a->destination() : engine::Vector3::zero();
}
void NavMeshAgentDriver::SetDestination(engine::Vector3 target) {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetDestination(target);
}
void NavMeshAgentDriver::ResetPath() {
    if (engine::NavMeshAgent* a = _agent.Get()) a->ResetPath();
}
// False means either that there is no agent or that the agent refused the move.
bool NavMeshAgentDriver::Warp(engine::Vector3 position) {
    engine::NavMeshAgent* a = _agent.Get();
    return a && a->Warp(position);
}
// Only a path that reaches the target counts: one that stops partway returns false though it was
// calculated. The stored path is the output of each search, so a new call replaces the previous
// result; without an agent it is left untouched.
bool NavMeshAgentDriver::CalculatePath(engine::Vector3 origin, engine::Vector3 target) {
    const engine::NavMeshAgent* a = _agent.Get();
    if (!a) return false;
    return engine::NavMesh::CalculatePath(origin, target, a->areaMask(), _cachedReachabilityPath) &&
           _cachedReachabilityPath.status() == engine::NavMeshPathStatus::PathComplete;
}
// Hands over whatever the last search stored, without checking its status, so call it only after
// CalculatePath returned true.
void NavMeshAgentDriver::SetCalculatedPath() {
    if (engine::NavMeshAgent* a = _agent.Get()) a->SetPath(_cachedReachabilityPath);
}
// Asks the mesh directly and works without an agent. On failure `point` keeps its old value, so
// test the result before using it.
bool NavMeshAgentDriver::SamplePosition(engine::Vector3 source, float maxDistance, int areaMask, engine::Vector3& point) const {
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(source, hit, maxDistance, areaMask)) return false;
    point = hit.position;
    return true;
}
