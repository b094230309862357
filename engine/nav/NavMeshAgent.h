#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// A character that walks the navmesh. This holds the agent's steering settings; the navigation
// system (crowd) reads them when it moves the agent.
class NavMeshAgent : public Behaviour {
public:
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float s) { angularSpeed_ = s; }
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a) { acceleration_ = a; }
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; }
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool s) { isStopped_ = s; }
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool u) { updateRotation_ = u; }
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool b) { autoBraking_ = b; }
    int areaMask() const { return areaMask_; }
    void SetAreaMask(int m) { areaMask_ = m; }

private:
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
};

}  // namespace engine
