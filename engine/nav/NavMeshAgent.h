#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// How carefully an agent steers round other agents (Detour's crowd sampling quality).
enum class ObstacleAvoidanceType { NoObstacleAvoidance, LowQuality, MedQuality, GoodQuality, HighQuality };

// A character that walks the navmesh. The navigation system moves it with Detour's crowd after
// every Update: it places the agent on the mesh when it is enabled (or when the mesh arrives),
// steers it along its path round other agents and writes its position (and, with
// `updateRotation`, its heading) to the transform. Moving the transform from game code is a warp.
class NavMeshAgent : public Behaviour {
public:
    ~NavMeshAgent() override;

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s > 0 ? s : 0; }
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float s) { angularSpeed_ = s > 0 ? s : 0; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a) { acceleration_ = a > 0 ? a : 0; }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d > 0 ? d : 0; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r > 0.01f ? r : 0.01f; }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h > 0.01f ? h : 0.01f; }
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool s) { isStopped_ = s; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool u) { updateRotation_ = u; }
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool b) { autoBraking_ = b; }
    int areaMask() const { return areaMask_; }
    void SetAreaMask(int m) { areaMask_ = m; }
    // 0 (most important) to 99. Detour's crowd avoids reciprocally, so the value is kept for the
    // game but does not change who gives way.
    int avoidancePriority() const { return avoidancePriority_; }
    void SetAvoidancePriority(int p) { avoidancePriority_ = p < 0 ? 0 : p > 99 ? 99 : p; }
    ObstacleAvoidanceType obstacleAvoidanceType() const { return avoidance_; }
    void SetObstacleAvoidanceType(ObstacleAvoidanceType t) { avoidance_ = t; }

    // State the navigation system keeps.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    // Along the path to its end; infinity while the path is pending or when none was found, 0
    // with no path asked for. Kept as it was on arrival.
    float remainingDistance() const { return remainingDistance_; }
    Vector3 destination() const { return destination_; }
    Vector3 velocity() const { return velocity_; }
    Vector3 desiredVelocity() const { return desiredVelocity_; }

    // Asks for a path to `target`, found over the next frames (`pathPending` until then). A
    // target off the mesh is taken to the nearest point on it (a partial path). False for a
    // target that is not a number (logged), an agent that is not active or not on the mesh, or
    // a scene whose navmesh has nothing walkable. While the mesh is still building the request
    // is kept and made when it arrives.
    bool SetDestination(Vector3 target);
    void ResetPath();
    // Moves the agent to the mesh point at `position`; false (and nothing changes) when there is
    // none close by.
    bool Warp(Vector3 position);
    // Follows a path made by CalculatePath. False for an invalid path or an agent off the mesh.
    bool SetPath(const NavMeshPath& path);
    // A path from where the agent stands, at once and into `path`; false when it is invalid.
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool isStopped_ = false;
    bool updateRotation_ = true;
    bool autoBraking_ = true;
    int areaMask_ = -1;
    int avoidancePriority_ = 50;
    ObstacleAvoidanceType avoidance_ = ObstacleAvoidanceType::HighQuality;

    int crowdIndex_ = -1;
    bool pathPending_ = false;
    bool hasPath_ = false;
    bool requestWaiting_ = false;  // a destination to ask for once the agent is on the mesh
    bool snapped_ = false;         // the destination was moved onto the mesh from afar
    bool endInSight_ = false;      // the path's end is among the crowd's next corners
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    float remainingDistance_ = 0;
    Vector3 destination_;
    Vector3 requested_;
    Vector3 velocity_, desiredVelocity_;
    Vector3 written_;  // the position last written to the transform
    std::uint64_t targetRef_ = 0;
};

}  // namespace engine
