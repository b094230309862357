// Ray casts, shape casts and overlap tests on a physics world. None allocates per call, except
// where it fills the caller's vector.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The longest query reach: beyond it Bullet's precision in single floats gets poor.
constexpr float kMaxReach = 1.0e5f;

// A query that asks for Collide gets triggers whatever the shared setting says, UseGlobal defers
// to that setting, and other values leave triggers out. Queries work this out once and store it in
// their callback, so it isn't looked up again for each candidate.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers());
}

// Layer mask and trigger handling, checked one way: a query's own layer plays no part.
bool Accepts(const btBroadphaseProxy* proxy, int mask, bool triggers, const btCollisionObject* ignore) {
    // The object's group is tested against the query's mask: with group 8, mask 12 passes because
    // 12 & 8 is 8, while mask 4 fails. The object's own filter mask isn't read, so layers that
    // ignore each other in the simulation can still be found by a query.
    if ((proxy->m_collisionFilterGroup & mask) == 0) return false;
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj == ignore) return false;
    if (!triggers && obj->getUserIndex() == kTriggerKind) return false;
    return true;
}

// Keeps the nearest hit of a ray. Bullet clips the ray at the fraction addSingleResult returns, so
// a later hit can simply overwrite an earlier one. hasHit() looks at m_collisionObject, which is
// why it has to be set here.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    btVector3 normal;
    int child = -1;
    ClosestRay(int m, bool t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers, nullptr); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Bullet uses m_triangleIndex for the child number in a compound shape and for the
        // triangle number in a mesh. It is taken as a child index just for kBodyKind objects;
        // elsewhere -1 stands for no child.
        child = r.m_localShapeInfo && r.m_collisionObject->getUserIndex() == kBodyKind
                    ? r.m_localShapeInfo->m_triangleIndex
                    : -1;
        return r.m_hitFraction;
    }
};

// Gathers the hits along the ray in whatever order Bullet reports them; RaycastAll sorts them
// afterwards.
struct AllRays : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    struct Hit {
        const btCollisionObject* obj;
        float fraction;
        btVector3 normal;
        int child;
    };
    std::vector<Hit> hits;
    AllRays(int m, bool t) : mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers, nullptr); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        int child = r.m_localShapeInfo && r.m_collisionObject->getUserIndex() == kBodyKind
                        ? r.m_localShapeInfo->m_triangleIndex
                        : -1;
        // The fraction goes into the record and m_closestHitFraction keeps its starting value of
        // 1. Returning r.m_hitFraction instead would clip the ray and lose the hits behind this
        // one.
        hits.push_back({r.m_collisionObject, r.m_hitFraction, n, child});
        return m_closestHitFraction;  // keep looking along the whole ray
    }
};

// The swept-shape counterpart of ClosestRay. Bullet's convex callback has no object member of its
// own and its hasHit() tests m_closestHitFraction < 1, so both that fraction and hitObject must be
// updated on a hit.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    int mask;
    bool triggers;
    const btCollisionObject* ignore;
    const btCollisionObject* hitObject = nullptr;
    btVector3 normal, point;
    int child = -1;
    ClosestSweep(int m, bool t, const btCollisionObject* i) : mask(m), triggers(t), ignore(i) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers, ignore); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        m_closestHitFraction = r.m_hitFraction;
        hitObject = r.m_hitCollisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : hitObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, this point comes from a sweep in world space, so it needs no
        // transform, unlike the normal above.
        point = r.m_hitPointLocal;
        child = r.m_localShapeInfo && hitObject->getUserIndex() == kBodyKind ? r.m_localShapeInfo->m_triangleIndex : -1;
        return r.m_hitFraction;
    }
};

// Collects the colliders that touch a probe object. Contacts arrive one point at a time, so the
// same collider can turn up repeatedly.
struct Overlaps : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld::Impl& impl;
    const btCollisionObject* self;
    int mask;
    bool triggers;
    std::vector<Collider*>& out;
    Overlaps(const PhysicsWorld::Impl& i, const btCollisionObject* s, int m, bool t, std::vector<Collider*>& o)
        : impl(i), self(s), mask(m), triggers(t), out(o) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, triggers, self); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may report points that are still apart, with a positive distance. A gap of 0.001
        // is dropped here, while 0.00005 or a penetration of -0.01 counts as touching.
        if (cp.getDistance() > 1e-4f) return 0;
        // The probe can be on either side of the pair. The child index must come from the same
        // side as the other object, or a compound body would yield the wrong collider.
        const bool selfIs0 = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = impl.ColliderOf(other, selfIs0 ? index1 : index0);
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        return 0;
    }
};

// Finds the deepest contact of a probe and the vector that undoes it. Triggers are left out, since
// they don't block movement.
struct PushOut : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const btCollisionObject* ignore;
    int mask;
    btVector3 push{0, 0, 0};
    // Starting at zero means contacts that are apart or just touching are passed over, leaving
    // push at zero. Penetration is negative, so with distances -0.02, -0.05 and -0.03 the second
    // replaces the first and the third is skipped.
    float deepest = 0;
    PushOut(const btCollisionObject* s, const btCollisionObject* i, int m) : self(s), ignore(i), mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Accepts(proxy, mask, false, ignore); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d >= deepest) return 0;
        deepest = d;
        // The normal on B points from B towards A.
        const btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // d is negative here, so -d is the depth and push points out of the other object; a
        // distance of -0.05 gives a push 0.05 long. Pushes from several contacts aren't summed.
        push = n * -d;
        return 0;
    }
};

void FillHit(const PhysicsWorld::Impl& impl, const btCollisionObject* obj, int child, Vector3 point, Vector3 normal,
             float distance, RaycastHit& hit) {
    hit.point = point;
    // A zero normal is kept as it is, because normalizing it would divide by zero.
    hit.normal = normal.sqrMagnitude() > 0 ? normal.normalized() : normal;
    hit.distance = distance;
    hit.collider = impl.ColliderOf(obj, child);
    hit.rigidbody = impl.BodyOf(obj);
    // The object may carry no body of its own although its collider is attached to one. That body
    // is reported if it is active and enabled.
    if (!hit.rigidbody && hit.collider) {
        Rigidbody* rb = hit.collider->attachedRigidbody();
        hit.rigidbody = rb && rb->isActiveAndEnabled() ? rb : nullptr;
    }
    // The body's transform wins over the collider's, so a hit on a child collider reports the
    // object that moves.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : hit.collider ? hit.collider->transform() : nullptr;
}

// Direction and reach of a query: a zero or non-finite direction is no query at all.
bool Ray(Vector3 origin, Vector3 direction, float maxDistance, Vector3& unit, float& reach) {
    // The negated comparison also turns away NaN. An infinite maxDistance passes and is cut to
    // kMaxReach below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || !(maxDistance > 0)) return false;
    const float len = direction.magnitude();
    if (!(len > 1e-12f) || !std::isfinite(len)) return false;
    // The direction's length doesn't scale the query: (0, 0, 2) with an infinite maxDistance gives
    // unit (0, 0, 1) and reach 100000.
    unit = direction / len;
    reach = std::min(maxDistance, kMaxReach);
    return true;
}

btCapsuleShape CapsuleBetween(Vector3 p1, Vector3 p2, float radius, btQuaternion& orientation) {
    Vector3 axis = p2 - p1;
    float len = axis.magnitude();
    // Points that coincide give no axis to rotate to; the identity is used and the capsule is in
    // effect a sphere.
    Quaternion q = len > 1e-6f ? Quaternion::FromToRotation(Vector3::up(), axis / len) : Quaternion::identity();
    orientation = ToBt(q);
    return btCapsuleShape(std::max(radius, 1e-4f), len);
}

}  // namespace

// Returns false and leaves hit untouched when the input is refused or nothing is struck.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) const {
    Vector3 unit;
    float reach;
    if (!Ray(origin, direction, maxDistance, unit, reach)) return false;
    // Changed colliders and bodies are marked dirty and wait. Flushing before the Bullet test lets
    // the query see those changes, so it must stay ahead of rayTest.
    impl_->Flush();
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * reach);
    ClosestRay cb(mask.value, HitsTriggers(triggers));
    impl_->dynamics->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    // Bullet gives the hit as a fraction of the segment: 0.25 with a reach of 40 is a distance of
    // 10.
    const float d = cb.m_closestHitFraction * reach;
    FillHit(*impl_, cb.m_collisionObject, cb.child, origin + unit * d, FromBt(cb.normal), d, hit);
    return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                             LayerMask mask, QueryTriggerInteraction triggers) const {
    // Cleared before the input is checked, so a refused query can't leave old hits behind.
    hits.clear();
    Vector3 unit;
    float reach;
    if (!Ray(origin, direction, maxDistance, unit, reach)) return 0;
    impl_->Flush();
    AllRays cb(mask.value, HitsTriggers(triggers));
    impl_->dynamics->rayTest(ToBt(origin), ToBt(origin + unit * reach), cb);
    // Nearest first. Hits with equal fractions may come out in either order.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const AllRays::Hit& a, const AllRays::Hit& b) {
        return a.fraction < b.fraction;
    });
    for (auto& h : cb.hits) {
        RaycastHit hit;
        const float d = h.fraction * reach;
        FillHit(*impl_, h.obj, h.child, origin + unit * d, FromBt(h.normal), d, hit);
        hits.push_back(hit);
    }
    return static_cast<int>(hits.size());
}

// The reported distance is how far the centre travels, not how far away the contact is: a sphere
// of radius 0.5 sent straight at a wall 10 away stops at about 9.5, with hit.point on the wall.
bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                              LayerMask mask, QueryTriggerInteraction triggers) const {
    Vector3 unit;
    float reach;
    if (!Ray(origin, direction, maxDistance, unit, reach) || !(radius > 0)) return false;
    impl_->Flush();
    btSphereShape sphere(radius);
    ClosestSweep cb(mask.value, HitsTriggers(triggers), nullptr);
    const btQuaternion none = btQuaternion::getIdentity();
    impl_->dynamics->convexSweepTest(&sphere, btTransform(none, ToBt(origin)),
                                     btTransform(none, ToBt(origin + unit * reach)), cb);
    if (!cb.hasHit()) return false;
    FillHit(*impl_, cb.hitObject, cb.child, FromBt(cb.point), FromBt(cb.normal), cb.m_closestHitFraction * reach, hit);
    return true;
}

// Sweeps the capsule by its midpoint with a fixed orientation. Ray() checks p1, so p2 needs its
// own check.
bool PhysicsWorld::CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, RaycastHit& hit,
                               float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                               const Collider* ignore) const {
    Vector3 unit;
    float reach;
    if (!Finite(p2) || !Ray(p1, direction, maxDistance, unit, reach) || !(radius > 0)) return false;
    impl_->Flush();
    btQuaternion orientation;
    btCapsuleShape capsule = CapsuleBetween(p1, p2, radius, orientation);
    const Vector3 mid = (p1 + p2) * 0.5f;
    // The exclusion works on whole collision objects, so other colliders that share the ignored
    // one's object are skipped as well.
    ClosestSweep cb(mask.value, HitsTriggers(triggers), impl_->ObjectOf(ignore));
    impl_->dynamics->convexSweepTest(&capsule, btTransform(orientation, ToBt(mid)),
                                     btTransform(orientation, ToBt(mid + unit * reach)), cb);
    if (!cb.hasHit()) return false;
    FillHit(*impl_, cb.hitObject, cb.child, FromBt(cb.point), FromBt(cb.normal), cb.m_closestHitFraction * reach, hit);
    return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask mask,
                                QueryTriggerInteraction triggers) const {
    out.clear();
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return 0;
    impl_->Flush();
    btSphereShape sphere(radius);
    // The probe is a temporary on the stack that isn't added to the world; it and its shape just
    // have to outlive contactTest.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    Overlaps cb(*impl_, &probe, mask.value, HitsTriggers(triggers), out);
    impl_->dynamics->contactTest(&probe, cb);
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::vector<Collider*>& out,
                             LayerMask mask, QueryTriggerInteraction triggers) const {
    out.clear();
    if (!Finite(center) || !Finite(halfExtents) || !Finite(orientation)) return 0;
    impl_->Flush();
    // Half extents are raised to at least 1e-4, so (1, 0, 1) becomes (1, 0.0001, 1) and a flat box
    // can still be tested.
    btBoxShape box(ToBt(Vector3::Max(halfExtents, {1e-4f, 1e-4f, 1e-4f})));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(ToBt(center, orientation));
    Overlaps cb(*impl_, &probe, mask.value, HitsTriggers(triggers), out);
    impl_->dynamics->contactTest(&probe, cb);
    return static_cast<int>(out.size());
}

// Returns the shift that clears the deepest single overlap, or zero if nothing overlaps or the
// input is refused. In a corner, one shift may leave another overlap, so a caller may need to
// repeat it from the new position.
Vector3 PhysicsWorld::CapsulePushOut(Vector3 p1, Vector3 p2, float radius, LayerMask mask,
                                     const Collider* ignore) const {
    if (!Finite(p1) || !Finite(p2) || !(radius > 0)) return Vector3::zero();
    impl_->Flush();
    btQuaternion orientation;
    btCapsuleShape capsule = CapsuleBetween(p1, p2, radius, orientation);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(orientation, ToBt((p1 + p2) * 0.5f)));
    PushOut cb(&probe, impl_->ObjectOf(ignore), mask.value);
    impl_->dynamics->contactTest(&probe, cb);
    return FromBt(cb.push);
}

}  // namespace engine
