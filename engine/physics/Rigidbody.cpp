/*
 * Stores what game code asks of a body until the simulation picks it up. Property setters go
 * through Changed(), which flags the body as dirty, while commands raise the proxy's commanded
 * flag and leave their values in fields here. Enabling registers the body with its World's
 * simulation and disabling removes it, which may release that simulation. A body without a proxy
 * still records its values.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

// Each change of which bodies exist and are live is counted, for the colliders' message caches.
Rigidbody::Rigidbody() { ++BodySetVersion(); }

Rigidbody::~Rigidbody() {
    ++BodySetVersion();
    // Covers a body destroyed while still registered, so the simulation isn't left with a dangling
    // pointer.
    if (physics_) physics_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
    ++BodySetVersion();
    PhysicsWorld::Of(gameObject()->world()).AddBody(this);
}

void Rigidbody::OnDisable() {
    ++BodySetVersion();
    if (physics_) physics_->RemoveBody(this);
}

void Rigidbody::OnDestroy() { ++BodySetVersion(); }

void Rigidbody::Changed() {
    if (physics_) physics_->BodyChanged(this);
}

// A command (a velocity, a force, a move, sleep or wake) marks the body for the next step to read;
// a sleeping body given none is passed over (see BodyProxy::commanded).
void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    velocitySet_ = true;
    if (proxy_) proxy_->commanded = true;
    // A zero velocity is still recorded as a command but doesn't clear the sleeping flag.
    if (v.sqrMagnitude() > 0) sleeping_ = false;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    angularVelocitySet_ = true;
    if (proxy_) proxy_->commanded = true;
    if (w.sqrMagnitude() > 0) sleeping_ = false;
}

void Rigidbody::SetUseGravity(bool g) {
    // Setting the same value again returns early and doesn't mark the body dirty.
    if (g == useGravity_) return;
    useGravity_ = g;
    Changed();
}

void Rigidbody::SetDetectCollisions(bool d) {
    if (d == detectCollisions_) return;
    detectCollisions_ = d;
    Changed();
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    wakeAsked_ = true;
    // Wake and sleep requests cancel each other, so the last call before the step wins.
    sleepAsked_ = false;
    if (proxy_) proxy_->commanded = true;
}

void Rigidbody::SetIsKinematic(bool k) {
    if (k == isKinematic_) return;
    isKinematic_ = k;
    // Whatever was pushed on the dynamic body no longer applies.
    force_ = impulse_ = torque_ = angularImpulse_ = Vector3::zero();
    sleeping_ = false;
    Changed();
}

void Rigidbody::SetMass(float m) {
    // The floor keeps the mass above zero. With this argument order std::max also turns NaN into
    // 1e-7.
    mass_ = std::max(1e-7f, m);
    Changed();
}
void Rigidbody::SetDrag(float d) {
    drag_ = std::max(0.0f, d);
    Changed();
}
void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    Changed();
}

// Sorts a value into the continuous or the instant sum and brings it to force or impulse units.
// With mass 2, an Acceleration of 3 adds a force of 6 and a VelocityChange of 5 adds an impulse of
// 10. The mass is read at the call, so a later SetMass doesn't rescale what was added.
void Rigidbody::Accumulate(Vector3 value, ForceMode mode, Vector3& continuous, Vector3& instant) const {
    switch (mode) {
        case ForceMode::Force: continuous += value; break;
        case ForceMode::Acceleration: continuous += value * mass_; break;
        case ForceMode::Impulse: instant += value; break;
        case ForceMode::VelocityChange: instant += value * mass_; break;
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Kinematic bodies drop forces at once, so none are waiting if the body turns dynamic later.
    if (isKinematic_) return;
    Accumulate(force, mode, force_, impulse_);
    if (proxy_) proxy_->commanded = true;
    sleeping_ = false;
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(transform() ? transform()->TransformDirection(force) : force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic_) return;
    Accumulate(torque, mode, torque_, angularImpulse_);
    if (proxy_) proxy_->commanded = true;
    sleeping_ = false;
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform() ? transform()->TransformDirection(torque) : torque, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Just the last position asked for is kept; calls before the next step don't add up.
    pendingPosition_ = position;
    hasPendingPosition_ = true;
    if (proxy_) proxy_->commanded = true;
    sleeping_ = false;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    pendingRotation_ = rotation;
    hasPendingRotation_ = true;
    if (proxy_) proxy_->commanded = true;
    sleeping_ = false;
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity_ = angularVelocity_ = Vector3::zero();
    sleepAsked_ = true;
    wakeAsked_ = false;
    if (proxy_) proxy_->commanded = true;
}

// Drops the accumulated forces and pending moves, so they aren't applied twice. The velocity, wake
// and sleep flags are left as they are.
void Rigidbody::ClearPendingCommands() {
    force_ = impulse_ = torque_ = angularImpulse_ = Vector3::zero();
    hasPendingPosition_ = hasPendingRotation_ = false;
}

}  // namespace engine
