#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

// What the animal movement asks of a walking animal's navmesh agent and of the mesh under it.
// The game's one form is `NavMeshAgentDriver`; tests drive the movement through a fake.
class IAIAgent {
public:
    virtual ~IAIAgent() = default;
    virtual bool IsActiveAndEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsOnNavMesh() const = 0;
    virtual bool PathPending() const = 0;
    virtual bool IsStopped() const = 0;
    virtual float RemainingDistance() const = 0;
    virtual float StoppingDistance() const = 0;
    virtual float Height() const = 0;
    virtual int AreaMask() const = 0;
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual engine::Vector3 Velocity() const = 0;
    virtual engine::Vector3 Destination() const = 0;
    virtual void SetDestination(engine::Vector3 target) = 0;
    virtual void ResetPath() = 0;
    virtual bool Warp(engine::Vector3 position) = 0;
    // A complete path from `origin` to `target` on the agent's areas, kept for SetCalculatedPath.
    virtual bool CalculatePath(engine::Vector3 origin, engine::Vector3 target) = 0;
    // Hands the last calculated path to the agent.
    virtual void SetCalculatedPath() = 0;
    // The nearest mesh point within `maxDistance` on the areas of `areaMask`.
    virtual bool SamplePosition(engine::Vector3 source, float maxDistance, int areaMask, engine::Vector3& point) const = 0;
};

// The navmesh agent of a walking animal, with the one path object all its path and
// reachability questions are calculated into.
class NavMeshAgentDriver final : public IAIAgent {
public:
    explicit NavMeshAgentDriver(engine::NavMeshAgent* agent) : _agent(agent) {}

    bool IsActiveAndEnabled() const override;
    void SetEnabled(bool enabled) override;
    bool IsOnNavMesh() const override;
    bool PathPending() const override;
    bool IsStopped() const override;
    float RemainingDistance() const override;
    float StoppingDistance() const override;
    float Height() const override;
    int AreaMask() const override;
    float Speed() const override;
    void SetSpeed(float speed) override;
    engine::Vector3 Velocity() const override;
    engine::Vector3 Destination() const override;
    void SetDestination(engine::Vector3 target) override;
    void ResetPath() override;
    bool Warp(engine::Vector3 position) override;
    bool CalculatePath(engine::Vector3 origin, engine::Vector3 target) override;
    void SetCalculatedPath() override;
    bool SamplePosition(engine::Vector3 source, float maxDistance, int areaMask, engine::Vector3& point) const override;

    engine::NavMeshAgent* Agent() const { return _agent.Get(); }

private:
    engine::Ref<engine::NavMeshAgent> _agent;
    engine::NavMeshPath _cachedReachabilityPath;
};
