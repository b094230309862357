/*
 * Flies an arrow from the shot to its impact and back to the pool. StartFlying resets a possibly
 * reused arrow, and FixedUpdate then moves it step by step, casting a ray ahead of the nose. That
 * ray, the trigger callback and the collision callback all end in TryStop, where _isFlying lets
 * only the first accepted contact count. TryStop passes the hit on, swaps the visible model and
 * schedules Despawn.
 */
#include "game/wildlife/Arrow.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectPool.h"
#include "game/dog/DogHittableCollider.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/OutlineCollectableHandler.h"
#include "game/inventory/PhysicalCollectable.h"
#include "game/inventory/Weapon.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerManager.h"
#include "game/player/Surface.h"
#include "game/shell/Hittable.h"
#include "game/shell/save/SaveSystem.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/TemperatureZone.h"

namespace {
// Invoke and CancelInvoke find each other by this name, so both must use the same constant.
constexpr const char* kDespawnCall = "Despawn";
}

void Arrow::SetParts(const Parts& parts) {
    _activeArrow = parts.activeArrow;
    _brokenArrow = parts.brokenArrow;
    _rigidbody = parts.rigidbody;
    _collider = parts.collider;
}

void Arrow::SetActive(const engine::Ref<engine::GameObject>& model, bool active) {
    if (engine::GameObject* go = model.Get()) go->SetActive(active);
}

void Arrow::StartFlying(engine::Vector3 target, const Weapon* parentWeapon, engine::GameObject* attacker) {
    // An arrow in flight ignores a second launch; it has to stop or be switched off first.
    if (_isFlying) return;
    // An arrow launched again soon after a hit may still have its old despawn pending, which would
    // take it away in mid-flight.
    CancelInvoke(kDespawnCall);
    engine::Transform* t = transform();
    t->SetParent(nullptr);
    // The limit is on the squared distance, so a target closer than 0.0001 gives no usable
    // direction and the arrow keeps its rotation.
    if ((target - t->position()).sqrMagnitude() > 1e-8f) t->LookAt(target);
    t->SetLocalScale({1, 1, 1});
    if (t->childCount() > 0) t->GetChild(0)->SetLocalEulerAngles(_tuning.additionalAngle);

    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    _startFlyingPos = _lastPos = t->position();
    _flyingStartTime = engine::Time::time();
    _parentWeapon = parentWeapon;
    _attacker = attacker;

    SetActive(_activeArrow, true);
    SetActive(_brokenArrow, false);
    _isFlying = true;
}

void Arrow::Despawn() {
    _isFlying = false;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    engine::ObjectPool::Return(gameObject());
}

void Arrow::OnDisable() {
    // Parked by the pool or switched off with what it stuck in: a later take starts afresh.
    _isFlying = false;
}

// Climbs from the collider through its parents, so colliders on the arrow's child parts count as
// its own too.
bool Arrow::IsOwnCollider(const engine::Collider* collider) const {
    if (!collider) return false;
    for (const engine::Transform* t = collider->transform(); t; t = t->parent())
        if (t == transform()) return true;
    return false;
}

engine::Vector3 Arrow::Nose() const { return transform()->position() + transform()->forward() * _tuning.noseOffset; }

engine::Vector3 Arrow::RestFor(engine::Vector3 contact) const {
    // Puts the arrow's origin behind the contact so that the nose ends noseDepth inside. With an
    // offset of 0.8 and a depth of 0.1, the origin rests 0.7 back and the nose reaches 0.1 past
    // the surface.
    return contact - transform()->forward() * (_tuning.noseOffset - _tuning.noseDepth);
}

void Arrow::FixedUpdate() {
    if (!_isFlying) return;
    // Bounds the flight of an arrow that meets nothing, so it still gets back to the pool.
    if (engine::Time::time() - _flyingStartTime > _tuning.maxFlyingTime) {
        Despawn();
        return;
    }
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = transform();
    const engine::Vector3 from = t->position();
    const engine::Vector3 to = from + t->forward() * (_tuning.flySpeed * dt);
    _lastPos = from;

    // Look along the whole step of the nose before taking it: whatever lies on the segment is met,
    // whatever the speed, and the arrow rests where it struck.
    const engine::Vector3 step = to - from;
    const float length = step.magnitude();
    if (length > 0.0f) {
        std::vector<engine::RaycastHit> hits;
        // The ray starts at the nose but is as long as the origin's step, since both move equally
        // far. Triggers are included, and Stops decides which of them matter.
        engine::Physics::RaycastAll(Nose(), step, hits, length, engine::LayerMask::DefaultRaycastLayers(),
                                    engine::QueryTriggerInteraction::Collide);
        for (const engine::RaycastHit& hit : hits) {
            if (!hit.collider || IsOwnCollider(hit.collider)) continue;
            // TryStop returns false for things the arrow flies through, so the search goes on
            // behind them. Once it has stopped, the move below must not run, or it would carry the
            // arrow on from its resting place.
            if (TryStop(hit.collider->gameObject(), hit.collider, hit.point)) return;
        }
    }

    // The nose dips about the arrow's own right axis.
    const engine::Quaternion pitched =
        t->rotation() * engine::Quaternion::Euler({_tuning.flyingAngleChangePerSec * dt, 0.0f, 0.0f});
    // Only a non-kinematic body is moved through physics; otherwise the transform is set directly.
    if (engine::Rigidbody* body = _rigidbody.Get(); body && !body->isKinematic()) {
        body->MovePosition(to);
        body->MoveRotation(pitched);
    } else {
        t->SetPositionAndRotation(to, pitched);
    }
}

void Arrow::OnTriggerEnter(engine::Collider& other) {
    if (IsOwnCollider(&other)) return;
    // A trigger callback carries no contact point, so the nose stands in for it.
    TryStop(other.gameObject(), &other, Nose());
}

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || IsOwnCollider(collision.collider)) return;
    const engine::Vector3 contact =
        collision.contacts.empty() ? Nose() : collision.contacts.front().point;
    TryStop(collision.gameObject, collision.collider, contact);
}

// Looks at the components of the struck object itself. Players, pick-ups and warmth or temperature
// zones let the arrow pass; whatever isn't listed stops it.
bool Arrow::Stops(const engine::GameObject& other, const engine::Collider* collider) {
    if (other.GetComponent<PlayerManager>() || other.GetComponent<HealthController>() ||
        other.GetComponent<OutlineCollectableHandler>() || other.GetComponent<BonfireWarmZone>() ||
        other.GetComponent<PhysicalCollectable>() || other.GetComponent<TemperatureZone>() ||
        other.GetComponent<Collectable>())
        return false;
    // Surface markers also sit on floors and steps, which must stop an arrow; only a marked
    // trigger volume is flown through.
    if (other.GetComponent<Surface>() && collider && collider->isTrigger()) return false;
    return true;
}

bool Arrow::TryStop(engine::GameObject* other, const engine::Collider* collider, engine::Vector3 contact) {
    if (!_isFlying || !other || !Stops(*other, collider)) return false;
    // Cleared before any listener or receiver runs, so a further contact reported during the hit
    // is turned away by the check above.
    _isFlying = false;
    if (engine::Collider* own = _collider.Get()) own->SetEnabled(false);
    OnHit.Invoke(contact);

    Hittable* hittable = ShootHandler::FindHittable(other);
    // The dog's case comes first because its collider is also a Hittable and would otherwise
    // receive the damage. The arrow still stops and is despawned later.
    if (dynamic_cast<DogHittableCollider*>(hittable)) {
        // Arrows never hurt the dog.
    } else if (hittable) {
        PlayerManager* player = PlayerManager::Instance();
        const float damage = _parentWeapon ? _parentWeapon->Damage : 0.0f;
        // The hit is credited to the player when there is one, and otherwise to the attacker given
        // at launch. Without a weapon the damage is 0.
        ProjectileShotHitData data(this, _parentWeapon, player ? player->gameObject() : _attacker.Get(), contact,
                                   damage);
        // Before the hit, so a receiver that keeps the arrow (an animal's bone) finds it in place.
        if (transform()->parent() == nullptr) transform()->SetPosition(RestFor(contact));
        hittable->Hit(data);
        SetActive(_activeArrow, false);
        if (!SaveSystem::IsTutorialActive()) SetActive(_brokenArrow, true);
    } else {
        // Nothing here takes damage, so the arrow model is hidden and, outside the tutorial, its
        // transform is handed to listeners as the place for a collectable arrow.
        if (transform()->parent() == nullptr) transform()->SetPosition(RestFor(contact));
        SetActive(_activeArrow, false);
        if (!SaveSystem::IsTutorialActive())
            if (engine::GameObject* model = _activeArrow.Get()) OnSpawnCollectableArrow.Invoke(model->transform());
    }
    // A receiver may have switched the arrow off with itself; a parked arrow has nothing to wait for.
    if (isActiveAndEnabled()) Invoke(kDespawnCall, _tuning.despawnTime, [this] { Despawn(); });
    return true;
}
