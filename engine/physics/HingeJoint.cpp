/*
 * Holds a hinge's settings and the angle and speed last read from its Bullet constraint. Each
 * setter that accepts its input stores it and calls Rebuild, which has the physics world build the
 * joint from the current fields. ReadBack then turns the constraint's state into degrees.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Defined here because the header only forward-declares btHingeConstraint, and unique_ptr needs
// the complete type to delete it.
HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
    if (physics_) physics_->RemoveJoint(this);
}

void HingeJoint::OnEnable() { PhysicsWorld::Of(gameObject()->world()).AddJoint(this); }

void HingeJoint::OnDisable() {
    if (physics_) physics_->RemoveJoint(this);
}

void HingeJoint::Rebuild() {
    if (physics_) physics_->impl()->BuildJoint(*this);
}

void HingeJoint::SetAnchor(Vector3 a) {
    if (!Finite(a)) {
        Log::Warning("[HingeJoint] refused an anchor that is not finite on " + name());
        return;
    }
    anchor_ = a;
    Rebuild();
}

void HingeJoint::SetAxis(Vector3 a) {
    // The squared length is compared, so axes shorter than about 0.00001 are refused before
    // normalising.
    if (!Finite(a) || a.sqrMagnitude() < 1e-10f) {
        Log::Warning("[HingeJoint] refused a zero or non-finite axis on " + name());
        return;
    }
    axis_ = a.normalized();
    Rebuild();
}

void HingeJoint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Rebuild();
}

void HingeJoint::SetLimits(bool use, float minDegrees, float maxDegrees) {
    // Both limits must be finite even when `use` is false.
    if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees)) {
        Log::Warning("[HingeJoint] refused limits that are not finite on " + name());
        return;
    }
    useLimits_ = use;
    // The maximum wins: 30 and 10 become 10 and 10.
    limitMin_ = std::min(minDegrees, maxDegrees);
    limitMax_ = maxDegrees;
    Rebuild();
}

void HingeJoint::ReadBack() {
    if (!constraint_) {
        angle_ = velocity_ = 0;
        return;
    }
    angle_ = constraint_->getHingeAngle() * Mathf::Rad2Deg;
    const btRigidBody& a = constraint_->getRigidBodyA();
    const btRigidBody& b = constraint_->getRigidBodyB();
    // Bullet's hinge turns about the Z axis of its frame, hence column 2, rotated into world space
    // by body A.
    btVector3 worldAxis = a.getWorldTransform().getBasis() * constraint_->getAFrame().getBasis().getColumn(2);
    // Body A's spin relative to B, so a hinge whose two bodies turn together reads zero.
    btVector3 relative = a.getAngularVelocity() - b.getAngularVelocity();
    velocity_ = relative.dot(worldAxis) * Mathf::Rad2Deg;
}

}  // namespace engine
