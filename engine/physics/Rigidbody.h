#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {


enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// A simulated body on an object. This holds the body's state and the commands given to it;
// the physics step reads the accumulated forces and pending moves, integrates, and writes the
// velocities, the sleeping state and the pose back. A body takes part in the simulation while it
// is enabled and has at least one solid collider on its object or below it (colliders of a
// nested body belong to that one). A disabled body leaves its colliders standing still. Final:
// contact messages find a collider's body by its exact type.
class Rigidbody final : public Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 w);
    float speed() const { return velocity_.magnitude(); }

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool k);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool g);
    float mass() const { return mass_; }
    void SetMass(float m);  // at least 1e-7
    float drag() const { return drag_; }
    void SetDrag(float d);  // not negative
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool d);

    // Forces act at the next physics step; a kinematic body ignores them. Each call wakes the body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The body reaches the pose at the next physics step (moving through it, for a kinematic body).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // How far the physics steps have carried this body through its MovePosition commands, summed
    // since it was made: a character standing on a kinematic platform rides along by the change.
    Vector3 kinematicTravel() const { return kinematicTravel_; }

    bool IsSleeping() const { return sleeping_; }
    void Sleep();
    void WakeUp();

    // Physics-step interface: what was asked since the last step, in force units (N and N*s;
    // torques likewise). Take* clears it.
    Vector3 accumulatedForce() const { return force_; }
    Vector3 accumulatedImpulse() const { return impulse_; }
    Vector3 accumulatedTorque() const { return torque_; }
    Vector3 accumulatedAngularImpulse() const { return angularImpulse_; }
    bool hasPendingPosition() const { return hasPendingPosition_; }
    Vector3 pendingPosition() const { return pendingPosition_; }
    bool hasPendingRotation() const { return hasPendingRotation_; }
    Quaternion pendingRotation() const { return pendingRotation_; }
    void ClearPendingCommands();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    // Tells the physics world that a property it mirrors changed.
    void Changed();
    // Converts a force given in `mode` to either a continuous force or an impulse.
    void Accumulate(Vector3 value, ForceMode mode, Vector3& continuous, Vector3& instant) const;

    Vector3 velocity_{};
    Vector3 angularVelocity_{};
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    bool detectCollisions_ = true;
    bool sleeping_ = false;

    Vector3 force_{}, impulse_{}, torque_{}, angularImpulse_{};
    Vector3 kinematicTravel_{};
    bool hasPendingPosition_ = false, hasPendingRotation_ = false;
    Vector3 pendingPosition_{};
    Quaternion pendingRotation_{};
    // Set by the game, pushed to the simulation at the next step.
    bool velocitySet_ = false, angularVelocitySet_ = false, sleepAsked_ = false, wakeAsked_ = false;
    BodyProxy* proxy_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine
