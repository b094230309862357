/*
 * Runs a pooled drop through one flight: Initialize makes it physical and starts a timer, the
 * first collision freezes it, lays a stain and restarts the timer, and ReturnToPool hands back
 * both. The _isActive flag separates flight from rest, and both timers share one invoke name so
 * that either can be cancelled.
 */
#include "game/wildlife/BloodSplat.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectPool.h"

namespace {
constexpr const char* kReturnInvoke = "ReturnToPool";
}

void BloodSplat::SetParts(engine::Rigidbody* body, engine::Collider* collider, std::string decalPrefab, float lifetime) {
    _rigidbody = body;
    _collider = collider;
    _bloodDecalFXPrefab = std::move(decalPrefab);
    _lifeTime = lifetime;
}

void BloodSplat::Initialize(engine::Vector3 velocity) {
    _isActive = true;
    // Undoes what an earlier landing left on a reused drop: collider off, body kinematic.
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetVelocity(velocity);
    }
    // A drop that never touches anything still goes back.
    CancelInvoke(kReturnInvoke);
    Invoke(kReturnInvoke, _lifeTime, [this] { ReturnToPool(); });
}

void BloodSplat::OnCollisionEnter(const engine::Collision& collision) {
    if (!_isActive) return;
    _isActive = false;
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetIsKinematic(true);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    const engine::Vector3 point = collision.contacts.empty() ? transform()->position() : collision.contacts.front().point;
    engine::Vector3 normal = collision.contacts.empty() ? engine::Vector3::up() : collision.contacts.front().normal;
    // A normal shorter than 0.001 gives no usable direction, so straight up replaces it.
    if (normal.sqrMagnitude() < 1e-6f) normal = engine::Vector3::up();
    if (!_bloodDecalFXPrefab.empty())
        // The stain's flat side (its local up) lies along the surface's normal.
        _decal = engine::ObjectPool::Take(_bloodDecalFXPrefab, point,
                                          engine::Quaternion::FromToRotation(engine::Vector3::up(), normal.normalized()));
    // The stay counts from landing: with a lifetime of 30, a drop that lands after 2 seconds goes
    // back at 32.
    CancelInvoke(kReturnInvoke);
    Invoke(kReturnInvoke, _lifeTime, [this] { ReturnToPool(); });
}

void BloodSplat::ReturnToPool() {
    if (engine::GameObject* decal = _decal.Get()) engine::ObjectPool::Return(decal);
    // Cleared so that the next use of this drop cannot return a stain already handed back.
    _decal = nullptr;
    engine::ObjectPool::Return(gameObject());
}

void BloodSplat::OnDisable() { _isActive = false; }
