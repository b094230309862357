/*
 * Passes the agent's calls on to the NavWorld of its own World, which does the path finding and
 * movement and keeps the agent's state fields. Enabling registers the agent and disabling removes
 * it; requests made where no NavWorld is found answer false.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavWorld.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() { NavWorld::Of(gameObject()->world()).AddAgent(this); }

void NavMeshAgent::OnDisable() {
    if (auto* n = NavWorld::Find(gameObject()->world())) n->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (auto* n = NavWorld::Find(gameObject()->world())) return n->SetDestination(*this, target);
    return false;
}

void NavMeshAgent::ResetPath() {
    if (auto* n = NavWorld::Find(gameObject()->world())) {
        n->ResetPath(*this);
        return;
    }
    // With no NavWorld to do it, the agent clears its own request and path flags; a distance of 0
    // stands for no path asked for.
    requestWaiting_ = pathPending_ = hasPath_ = false;
    remainingDistance_ = 0;
}

bool NavMeshAgent::Warp(Vector3 position) {
    auto* n = NavWorld::Find(gameObject()->world());
    return n && n->Warp(*this, position);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    auto* n = NavWorld::Find(gameObject()->world());
    return n && n->SetPath(*this, path);
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    auto* n = NavWorld::Find(gameObject()->world());
    if (!n) {
        path.ClearCorners();
        return false;
    }
    return n->CalculatePath(*this, target, path);
}

}  // namespace engine
