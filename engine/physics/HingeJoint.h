#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

class btHingeConstraint;

namespace engine {

class Rigidbody;

// Lets the body on its object turn about one axis only, around an anchor, relative to another
// body or (without one) to the world: a door on its frame. Anchor and axis are in the body's
// own space. The angle and its speed are read back after each step.
class HingeJoint : public Behaviour {
public:
    HingeJoint();
    ~HingeJoint() override;

    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 a);
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 a);
    Rigidbody* connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Rigidbody* body);
    bool useLimits() const { return useLimits_; }
    float limitMin() const { return limitMin_; }
    float limitMax() const { return limitMax_; }
    // Degrees either side of the pose the joint was made in; min is raised to max if above it.
    void SetLimits(bool use, float minDegrees, float maxDegrees);

    // Degrees from the pose the joint was made in, and degrees per second about the axis.
    float angle() const { return angle_; }
    float velocity() const { return velocity_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    void Rebuild();
    void ReadBack();

    Vector3 anchor_{};
    Vector3 axis_{0, 1, 0};
    Rigidbody* connectedBody_ = nullptr;
    bool useLimits_ = false;
    float limitMin_ = 0, limitMax_ = 0;
    float angle_ = 0, velocity_ = 0;
    std::unique_ptr<btHingeConstraint> constraint_;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine
