// Keeping Bullet's objects in step with the components: building shapes, bodies and joints,
// syncing poses around each step, and finding the contacts that become messages.
#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FrameMover.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kMinExtent = 0.001f;

float Clamped(float v, const char* what, const Collider& c) {
    if (v > kMinExtent && std::isfinite(v)) return v;
    Log::Warning(std::string("[Physics] ") + what + " of " + c.name() + " is zero, negative or not finite; using " +
                 std::to_string(kMinExtent));
    return kMinExtent;
}

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

int LayerOf(const Component* c) { return c->gameObject() ? c->gameObject()->layer() : 0; }

// Linear damping per second as Bullet wants it, from a drag that slows by 1/(1 + drag * dt).
float DampingFromDrag(float drag) { return 1.0f - std::exp(-std::max(0.0f, drag)); }

void SetFilter(btCollisionObject* obj, int layer, bool detect) {
    if (auto* proxy = obj->getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = static_cast<int>(1u << (layer & 31));
        proxy->m_collisionFilterMask = detect ? Physics::CollisionMask(layer) : 0;
    }
}

// Whether an object stays where the step leaves it: a standing collider or a kinematic body.
bool Immovable(const btCollisionObject* o) { return o->getUserIndex() != kBodyKind || o->isStaticOrKinematicObject(); }

// About how far the shape's centre lies inside it in every direction: the radius of the sphere
// Bullet sweeps along a fast step. Read from the shape's extent along a spread of
// directions; kept a little short of it, so that the sphere meets nothing the shape would not.
btScalar InnerRadius(const btConvexShape& shape) {
    btScalar inner = BT_LARGE_FLOAT;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                if (!x && !y && !z) continue;
                const btVector3 d = btVector3(x, y, z).normalized();
                inner = std::min(inner, shape.localGetSupportingVertex(d).dot(d));
            }
    return std::max(btScalar(0.005), inner * btScalar(0.9));
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!oa || !ob) return true;
    const bool triggerA = oa->getUserIndex() == kTriggerKind, triggerB = ob->getUserIndex() == kTriggerKind;
    if (triggerA && triggerB) {
        // Two volumes meet only when one of them asks to, and the other waits for more than bodies.
        const auto* pa = static_cast<const ColliderProxy*>(oa->getUserPointer());
        const auto* pb = static_cast<const ColliderProxy*>(ob->getUserPointer());
        return (pa->meetsTriggers && !pb->bodiesOnly) || (pb->meetsTriggers && !pa->bodiesOnly);
    }
    // A trigger keeps its pairs with whatever may touch it, standing or not: its overlap list is
    // what the exact test walks. One that only bodies enter keeps only those.
    if (triggerA) return ob->getUserIndex() == kBodyKind || !static_cast<const ColliderProxy*>(oa->getUserPointer())->bodiesOnly;
    if (triggerB) return oa->getUserIndex() == kBodyKind || !static_cast<const ColliderProxy*>(ob->getUserPointer())->bodiesOnly;
    return !(Immovable(oa) && Immovable(ob));
}

bool PairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Queries and the exact trigger test go through the same algorithms, which ask this too.
    if (!stepping_) return btCollisionDispatcher::needsCollision(a, b);
    const int ka = a->getUserIndex(), kb = b->getUserIndex();
    if (ka == kTriggerKind || kb == kTriggerKind) return false;
    const bool fixedA = Immovable(a), fixedB = Immovable(b);
    if (fixedA && fixedB) return false;
    // A sleeping body against a standing collider or a kinematic body left where it is (both
    // asleep) is left out by Bullet's own test: a kinematic body the game moves is awake, so it
    // meets, pushes and wakes a sleeping body in its way.
    return btCollisionDispatcher::needsCollision(a, b);
}

void PairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                               btDispatcher* dispatcher) {
    stepping_ = true;
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    stepping_ = false;
}

PhysicsWorld::Impl::Impl(World& w, PhysicsWorld* o) : world(&w), owner(o) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<PairDispatcher>(config.get());
    UseSolidGround(*dispatcher);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    ghostCallback = std::make_unique<btGhostPairCallback>();
    broadphase->getOverlappingPairCache()->setInternalGhostPairCallback(ghostCallback.get());
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    dynamics->setGravity(ToBt(Physics::gravity()));
    // Only awake objects' bounds change in a step; the rest are updated where they are moved.
    dynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() { Shutdown(); }

void PhysicsWorld::Impl::Shutdown() {
    if (!dynamics) return;
    for (auto* j : joints) DropJoint(*j);
    for (auto& bp : bodies) {
        DropBodyObject(*bp);
        bp->body->proxy_ = nullptr;
        bp->body->physics_ = nullptr;
    }
    for (auto& p : colliders) {
        if (p->object) dynamics->removeCollisionObject(p->object.get());
        p->collider->proxy_ = nullptr;
        p->collider->physics_ = nullptr;
    }
    pairs.clear();
    pendingExits.clear();
    messages.clear();
    ForgetMovedList();
    bodies.clear();
    colliders.clear();
    dynamics.reset();
    ghostCallback.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

// ---------------------------------------------------------------------------------------------
// Shapes.

bool PhysicsWorld::Impl::MakeShape(ColliderProxy& p, Vector3 scale, bool forBody) {
    Collider& c = *p.collider;
    p.shape.reset();
    p.mesh.reset();
    p.offset = btTransform::getIdentity();
    scale = Abs(scale);
    if (!Finite(scale)) scale = Vector3::one();
    Vector3 center{};
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        Vector3 s = box->size();
        Vector3 half{Clamped(s.x * scale.x, "box size x", c) * 0.5f, Clamped(s.y * scale.y, "box size y", c) * 0.5f,
                     Clamped(s.z * scale.z, "box size z", c) * 0.5f};
        p.shape = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet keeps a box's margin inside its extents; small boxes need a smaller one.
        p.shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.2f));
        center = box->center();
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        float s = std::max(scale.x, std::max(scale.y, scale.z));
        p.shape = std::make_unique<btSphereShape>(Clamped(sphere->radius() * s, "sphere radius", c));
        center = sphere->center();
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
        int d = cap->direction();
        float axisScale = scale[d];
        float radialScale = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
        float r = Clamped(cap->radius() * radialScale, "capsule radius", c);
        float h = std::max(0.0f, cap->height() * axisScale - 2 * r);
        if (!std::isfinite(h)) h = 0;
        if (d == 0) p.shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (d == 2) p.shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else p.shape = std::make_unique<btCapsuleShape>(r, h);
        center = cap->center();
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        std::vector<int> good;
        good.reserve(t.size());
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            bool ok = true;
            for (int k = 0; k < 3; ++k)
                if (t[i + k] < 0 || static_cast<size_t>(t[i + k]) >= v.size() || !Finite(v[t[i + k]])) ok = false;
            if (ok) good.insert(good.end(), {t[i], t[i + 1], t[i + 2]});
        }
        if (good.empty()) {
            Log::Warning("[Physics] mesh collider of " + c.name() + " has no triangles; it is left out");
            return false;
        }
        if (mesh->convex() || forBody) {
            // A mesh names each corner once per triangle: the hull keeps each point once, and
            // only the points on its surface, as every contact query walks all of them.
            std::vector<btVector3> points;
            points.reserve(good.size());
            for (int i : good) points.push_back(ToBt(Vector3::Scale(v[i], scale)));
            std::sort(points.begin(), points.end(), [](const btVector3& x, const btVector3& y) {
                if (x.x() != y.x()) return x.x() < y.x();
                if (x.y() != y.y()) return x.y() < y.y();
                return x.z() < y.z();
            });
            points.erase(std::unique(points.begin(), points.end()), points.end());
            auto hull = std::make_unique<btConvexHullShape>();
            for (const btVector3& q : points) hull->addPoint(q, false);
            if (points.size() > 4) {
                hull->optimizeConvexHull();
                // A flat or degenerate set may come back empty: it stays as given.
                if (hull->getNumPoints() == 0)
                    for (const btVector3& q : points) hull->addPoint(q, false);
            }
            hull->recalcLocalAabb();
            p.shape = std::move(hull);
        } else {
            auto triangles = std::make_unique<btTriangleMesh>();
            for (size_t i = 0; i < good.size(); i += 3)
                triangles->addTriangle(ToBt(Vector3::Scale(v[good[i]], scale)), ToBt(Vector3::Scale(v[good[i + 1]], scale)),
                                    ToBt(Vector3::Scale(v[good[i + 2]], scale)));
            p.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
            p.mesh = std::move(triangles);
        }
    } else if (auto* terrain = dynamic_cast<TerrainCollider*>(&c)) {
        const int rx = terrain->resolutionX(), rz = terrain->resolutionZ();
        const auto& h = terrain->heights();
        if (rx < 2 || rz < 2 || h.size() < static_cast<size_t>(rx) * static_cast<size_t>(rz)) {
            Log::Warning("[Physics] terrain collider of " + c.name() + " needs 2 x 2 heights or more; it is left out");
            return false;
        }
        const float sx = Clamped(terrain->sizeX(), "terrain size x", c), sz = Clamped(terrain->sizeZ(), "terrain size z", c);
        // The ground's triangles in the object's own space, from its origin; solid to convex
        // shapes (UseSolidGround).
        p.mesh = GroundTriangles(h.data(), rx, rz, btVector3(sx / (rx - 1) * scale.x, scale.y, sz / (rz - 1) * scale.z));
        if (!p.mesh) {
            Log::Warning("[Physics] terrain collider of " + c.name() + " has too many cells; it is left out");
            return false;
        }
        p.shape = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
        MarkAsGround(*p.shape);
    } else {
        return false;
    }
    p.offset.setOrigin(ToBt(Vector3::Scale(center, scale)));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Colliders.

void PhysicsWorld::Impl::AddCollider(Collider* c) {
    ForgetMovedList();
    if (c->proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    c->proxy_ = p.get();
    c->physics_ = owner;
    colliders.push_back(std::move(p));
    // Built at the next step or query, so that values set right after adding are used.
    dirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider* c) {
    ForgetMovedList();
    ColliderProxy* p = c->proxy_;
    if (!p) return;
    EndPairsOf(c);
    Unbuild(*p);
    c->proxy_ = nullptr;
    c->physics_ = nullptr;
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(),
                                   [&](const std::unique_ptr<ColliderProxy>& x) { return x.get() == p; }),
                    colliders.end());
}

void PhysicsWorld::Impl::Unbuild(ColliderProxy& p) {
    if (p.object) {
        dynamics->removeCollisionObject(p.object.get());
        p.object.reset();
    }
    if (BodyProxy* bp = p.owner) {
        p.owner = nullptr;
        bp->parts.erase(std::remove(bp->parts.begin(), bp->parts.end(), &p), bp->parts.end());
        RebuildBody(*bp);
    }
    p.shape.reset();
    p.mesh.reset();
    p.built = false;
}

void PhysicsWorld::Impl::Build(ColliderProxy& p) {
    Unbuild(p);
    p.dirty = false;
    Collider& c = *p.collider;
    Transform* t = c.transform();
    Rigidbody* rb = c.isTrigger() ? nullptr : c.attachedRigidbody();
    BodyProxy* bp = rb && rb->physics_ == owner ? rb->proxy_ : nullptr;
    if (!MakeShape(p, t->lossyScale(), bp != nullptr)) return;
    p.built = true;
    p.bodiesOnly = c.isTrigger() && c.bodiesOnly();
    p.meetsTriggers = c.isTrigger() && c.meetsTriggers();
    p.lastLayer = LayerOf(&c);
    p.lastPosition = t->position();
    p.lastRotation = t->rotation();
    p.lastStamp = t->worldPoseStamp();
    MarkMoved(p.moved);
    if (bp) {
        p.owner = bp;
        bp->parts.push_back(&p);
        bp->dirty = true;
        dirty = true;
        return;
    }
    if (c.isTrigger()) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        ghost->setUserIndex(kTriggerKind);
        p.object = std::move(ghost);
    } else {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setUserIndex(kStaticKind);
    }
    p.object->setCollisionShape(p.shape.get());
    p.object->setUserPointer(&p);
    if (Finite(p.lastPosition) && Finite(p.lastRotation)) {
        p.object->setWorldTransform(ToBt(p.lastPosition, p.lastRotation) * p.offset);
    } else {
        Log::Warning("[Physics] " + c.name() + " has a pose that is not finite; its collider stays at the origin");
    }
    const int layer = p.lastLayer;
    dynamics->addCollisionObject(p.object.get(), static_cast<int>(1u << (layer & 31)), Physics::CollisionMask(layer));
    // Asleep, as Bullet keeps its own static bodies: the step then leaves their bounds alone
    // (a move by the game updates them, see SyncBeforeStep).
    p.object->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::EndPairsOf(const Collider* c) {
    auto it = std::remove_if(pairs.begin(), pairs.end(), [&](const ContactPair& pr) {
        if (pr.a != c && pr.b != c) return false;
        pendingExits.push_back(pr);
        return true;
    });
    pairs.erase(it, pairs.end());
}

void PhysicsWorld::Impl::RefreshFilters() {
    ForgetMovedList();
    // Everything is searched again: no pair is carried over as resting.
    for (auto& p : colliders) {
        p->moved = true;
        if (p->object) SetFilter(p->object.get(), p->lastLayer, true);
    }
    for (auto& bp : bodies) {
        bp->moved = true;
        bp->resting = false;
        if (bp->rb) {
            bp->rb->setUserIndex2(0);
            SetFilter(bp->rb.get(), bp->lastLayer, bp->body->detectCollisions());
        }
    }
    // Pairs found under the old filters are dropped and found again.
    dynamics->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(nullptr, dispatcher.get());
    for (auto& p : colliders)
        if (p->object && p->object->getBroadphaseHandle())
            dynamics->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(p->object->getBroadphaseHandle(),
                                                                                     dispatcher.get());
    for (auto& bp : bodies)
        if (bp->rb && bp->rb->getBroadphaseHandle())
            dynamics->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(bp->rb->getBroadphaseHandle(),
                                                                                     dispatcher.get());
}

// ---------------------------------------------------------------------------------------------
// Bodies.

void PhysicsWorld::Impl::AddBody(Rigidbody* b) {
    ForgetMovedList();
    if (b->proxy_) return;
    auto bp = std::make_unique<BodyProxy>();
    bp->body = b;
    b->proxy_ = bp.get();
    b->physics_ = owner;
    bodies.push_back(std::move(bp));
    // Colliders below the body move with it from the next step or query on.
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->proxy_ && c->physics_ == owner) c->proxy_->dirty = true;
    dirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody* b) {
    ForgetMovedList();
    BodyProxy* bp = b->proxy_;
    if (!bp) return;
    for (HingeJoint* j : std::vector<HingeJoint*>(bp->joints)) DropJoint(*j);
    DropBodyObject(*bp);
    auto parts = bp->parts;
    for (ColliderProxy* p : parts) p->owner = nullptr;
    bp->parts.clear();
    b->proxy_ = nullptr;
    b->physics_ = nullptr;
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                [&](const std::unique_ptr<BodyProxy>& x) { return x.get() == bp; }),
                 bodies.end());
    // Its colliders stay in the world as standing ones while they are enabled.
    for (ColliderProxy* p : parts) Build(*p);
}

void PhysicsWorld::Impl::DropBodyObject(BodyProxy& bp) {
    for (HingeJoint* j : bp.joints) DropJoint(*j);
    if (bp.rb)
        for (BodyAttachment* a : attachments)
            if (a->AttachedBody() == bp.body) a->BodyDropped();
    if (bp.rb) {
        dynamics->removeRigidBody(bp.rb.get());
        bp.rb.reset();
    }
    bp.motion.reset();
    bp.compound.reset();
    bp.centre = btTransform::getIdentity();
}

void PhysicsWorld::Impl::RebuildBody(BodyProxy& bp) {
    Rigidbody& b = *bp.body;
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    bool wasAsleep = false;
    if (bp.rb && !bp.rb->isKinematicObject()) {
        lin = bp.rb->getLinearVelocity();
        ang = bp.rb->getAngularVelocity();
        wasAsleep = bp.rb->getActivationState() == ISLAND_SLEEPING;
    } else {
        // A body leaving kinematic keeps what the game gave it, not the speed of its last move.
        if (Finite(b.velocity_)) lin = ToBt(b.velocity_);
        if (Finite(b.angularVelocity_)) ang = ToBt(b.angularVelocity_);
    }
    std::vector<HingeJoint*> joints = bp.joints;
    DropBodyObject(bp);
    bp.joints = joints;
    bp.dirty = false;
    MarkMoved(bp.moved);
    bp.stillSteps = 0;
    bp.currentStamp = 0;
    if (bp.parts.empty()) return;  // a body without a solid collider is not simulated

    Transform* t = b.transform();
    const Vector3 pos = t->position();
    const Quaternion rot = t->rotation().normalized();
    const bool finite = Finite(pos) && Finite(rot);
    if (!finite) Log::Warning("[Physics] " + b.name() + " has a pose that is not finite; it starts at the origin");
    const btTransform bodyPose = finite ? ToBt(pos, rot) : btTransform::getIdentity();
    const btTransform toBody = bodyPose.inverse();
    bp.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bp.parts.size()));
    for (ColliderProxy* p : bp.parts) {
        Transform* ct = p->collider->transform();
        // A collider on the body's own object sits at its pose exactly (even one refused as not
        // finite, which the body left at the origin).
        const btTransform colliderPose = ct == t ? bodyPose : ToBt(ct->position(), ct->rotation());
        bp.compound->addChildShape(toBody * colliderPose * p->offset, p->shape.get());
    }
    const bool kinematic = b.isKinematic();
    btCollisionShape* shape = bp.compound.get();
    if (!kinematic && bp.parts.size() == 1 && bp.parts[0]->shape->isConvex()) {
        bp.centre = bp.compound->getChildTransform(0);
        shape = bp.parts[0]->shape.get();
    }
    const float mass = kinematic ? 0.0f : b.mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = bodyPose * bp.centre;
    if (kinematic) {
        bp.motion = std::make_unique<btDefaultMotionState>(bodyPose);
        info.m_motionState = bp.motion.get();
    }
    bp.rb = std::make_unique<btRigidBody>(info);
    bp.rb->setUserIndex(kBodyKind);
    bp.rb->setUserPointer(&bp);
    if (kinematic) {
        bp.rb->setCollisionFlags(bp.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        bp.rb->setActivationState(DISABLE_DEACTIVATION);
    }
    bp.rb->setDamping(DampingFromDrag(b.drag()), DampingFromDrag(b.angularDrag()));
    if (!b.useGravity()) bp.rb->setFlags(bp.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bp.lastLayer = LayerOf(&b);
    dynamics->addRigidBody(bp.rb.get(), static_cast<int>(1u << (bp.lastLayer & 31)),
                           b.detectCollisions() ? Physics::CollisionMask(bp.lastLayer) : 0);
    if (!b.useGravity()) bp.rb->setGravity(btVector3(0, 0, 0));
    if (!kinematic) {
        // A step that moves a body of one convex shape further than the sphere inside it is
        // swept: the body stops where that sphere meets a surface, so its centre never passes
        // through a thin one (the terrain, a floor) however fast it falls.
        if (shape->isConvex()) {
            const btScalar inner = InnerRadius(*static_cast<btConvexShape*>(shape));
            bp.rb->setCcdSweptSphereRadius(inner);
            bp.rb->setCcdMotionThreshold(inner);
        }
        bp.rb->setLinearVelocity(lin);
        bp.rb->setAngularVelocity(ang);
        if (wasAsleep) bp.rb->setActivationState(ISLAND_SLEEPING);
    }
    bp.lastPosition = bp.previousPosition = bp.currentPosition = pos;
    bp.lastStamp = t->worldPoseStamp();
    bp.lastRotation = bp.previousRotation = bp.currentRotation = rot;
    for (HingeJoint* j : bp.joints) BuildJoint(*j);
    for (BodyAttachment* a : attachments)
        if (a->AttachedBody() == &b) a->BodyBuilt(bp);
}

// ---------------------------------------------------------------------------------------------
// Joints.

void PhysicsWorld::Impl::AddJoint(HingeJoint* j) {
    if (std::find(joints.begin(), joints.end(), j) != joints.end()) return;
    joints.push_back(j);
    j->physics_ = owner;
    Rigidbody* b = j->GetComponent<Rigidbody>();
    if (!b) {
        Log::Warning("[Physics] hinge joint on " + j->name() + " needs a Rigidbody on its object");
        return;
    }
    if (b->proxy_) {
        b->proxy_->joints.push_back(j);
        BuildJoint(*j);
    }
}

void PhysicsWorld::Impl::RemoveJoint(HingeJoint* j) {
    DropJoint(*j);
    for (auto& bp : bodies) bp->joints.erase(std::remove(bp->joints.begin(), bp->joints.end(), j), bp->joints.end());
    joints.erase(std::remove(joints.begin(), joints.end(), j), joints.end());
    j->physics_ = nullptr;
}

void PhysicsWorld::Impl::DropJoint(HingeJoint& j) {
    if (j.constraint_) {
        dynamics->removeConstraint(j.constraint_.get());
        j.constraint_.reset();
    }
}

void PhysicsWorld::Impl::BuildJoint(HingeJoint& j) {
    DropJoint(j);
    Rigidbody* b = j.GetComponent<Rigidbody>();
    if (!b || !b->proxy_ || !b->proxy_->rb) return;
    btRigidBody& a = *b->proxy_->rb;
    // The anchor and axis are in the object's frame; a body of one collider has its own at the
    // collider's centre.
    const btTransform& centre = b->proxy_->centre;
    btVector3 pivot = centre.invXform(ToBt(j.anchor()));
    Vector3 axisV = j.axis().sqrMagnitude() > 1e-8f ? j.axis().normalized() : Vector3::up();
    btVector3 axis = centre.getBasis().transpose() * ToBt(axisV);
    Rigidbody* other = j.connectedBody();
    std::unique_ptr<btHingeConstraint> hinge;
    if (other && other->proxy_ && other->proxy_->rb) {
        btRigidBody& o = *other->proxy_->rb;
        btTransform toOther = o.getWorldTransform().inverse() * a.getWorldTransform();
        hinge = std::make_unique<btHingeConstraint>(a, o, pivot, toOther * pivot, axis, toOther.getBasis() * axis);
    } else {
        hinge = std::make_unique<btHingeConstraint>(a, pivot, axis);
    }
    if (j.useLimits()) hinge->setLimit(j.limitMin() * Mathf::Deg2Rad, j.limitMax() * Mathf::Deg2Rad);
    j.constraint_ = std::move(hinge);
    dynamics->addConstraint(j.constraint_.get(), true);
}

// ---------------------------------------------------------------------------------------------
// Stepping.

void PhysicsWorld::Impl::Flush() {
    if (!dirty) return;
    dirty = false;
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->dirty) Build(*colliders[i]);
    for (auto& bp : bodies)
        if (bp->dirty) RebuildBody(*bp);
    dirty = false;
}

void PhysicsWorld::Impl::Step(float dt) {
    Flush();
    SyncBeforeStep();
    dynamics->stepSimulation(dt, 0, dt);
    SyncAfterStep();
    ++stepsThisFrame;
    for (HingeJoint* j : joints) j->ReadBack();
    FindContacts();
}

void PhysicsWorld::Impl::SyncBeforeStep() {
    // Standing colliders and triggers follow their transforms.
    for (auto& pp : colliders) {
        ColliderProxy& p = *pp;
        if (!p.object) continue;
        Transform* t = p.collider->transform();
        const int layer = LayerOf(p.collider);
        if (layer != p.lastLayer) {
            p.lastLayer = layer;
            SetFilter(p.object.get(), layer, true);
            MarkMoved(p.moved);
        }
        const unsigned long long stamp = t->worldPoseStamp();
        if (stamp == p.lastStamp) continue;
        p.lastStamp = stamp;
        Vector3 pos = t->position();
        Quaternion rot = t->rotation();
        if (pos == p.lastPosition && rot == p.lastRotation) continue;
        if (!Finite(pos) || !Finite(rot)) {
            Log::Warning("[Physics] refused a pose that is not finite for " + p.collider->name());
            p.lastPosition = pos;
            p.lastRotation = rot;
            continue;
        }
        p.lastPosition = pos;
        p.lastRotation = rot;
        MarkMoved(p.moved);
        p.object->setWorldTransform(ToBt(pos, rot) * p.offset);
        dynamics->updateSingleAabb(p.object.get());
    }
    for (auto& bpp : bodies) {
        BodyProxy& bp = *bpp;
        Rigidbody& b = *bp.body;
        if (!bp.rb) {
            b.ClearPendingCommands();
            bp.commanded = false;
            continue;
        }
        btRigidBody& rb = *bp.rb;
        const int layer = LayerOf(&b);
        if (layer != bp.lastLayer) {
            bp.lastLayer = layer;
            SetFilter(&rb, layer, b.detectCollisions());
            MarkMoved(bp.moved);
        }
        Transform* t = b.transform();
        const unsigned long long stamp = t->worldPoseStamp();
        // Asleep (a kinematic body settled so), not moved and given no command since the latest
        // step: there is nothing to push in, and the step leaves it as it is.
        if (!bp.commanded && stamp == bp.lastStamp && !rb.isActive() && (!b.isKinematic() || bp.stillSteps >= 2)) {
            bp.restingThroughStep = true;
            bp.previousPosition = bp.currentPosition;
            bp.previousRotation = bp.currentRotation;
            continue;
        }
        Vector3 pos = bp.lastPosition;
        Quaternion rot = bp.lastRotation;
        if (stamp != bp.lastStamp) {
            pos = t->position();
            rot = t->rotation();
            bp.lastStamp = stamp;
        }
        const bool moved = !(pos == bp.lastPosition && rot == bp.lastRotation);
        if (b.hasPendingPosition_) pos = b.pendingPosition_;
        if (b.hasPendingRotation_) rot = b.pendingRotation_;
        const bool target = moved || b.hasPendingPosition_ || b.hasPendingRotation_;
        if (target && (!Finite(pos) || !Finite(rot))) {
            Log::Warning("[Physics] refused a pose that is not finite for " + b.name());
        } else if (target) {
            btTransform pose = ToBt(pos, rot);
            if (b.isKinematic()) {
                bp.motion->setWorldTransform(pose);
                // A kinematic move lands where it was sent in this step, and the object goes with it.
                if (b.hasPendingPosition_ || b.hasPendingRotation_) {
                    const Vector3 before = t->position();
                    t->SetPositionAndRotation(pos, rot);
                    b.kinematicTravel_ += t->position() - before;
                }
            } else if (moved && !b.hasPendingPosition_ && !b.hasPendingRotation_) {
                // The game put the body somewhere: it is there now, keeping its velocity.
                pose *= bp.centre;
                rb.setWorldTransform(pose);
                rb.setInterpolationWorldTransform(pose);
                rb.activate(true);
            } else {
                // A move of a dynamic body goes through the step: velocity that reaches the pose.
                pose *= bp.centre;
                btTransform now = rb.getWorldTransform();
                rb.setWorldTransform(pose);
                rb.setInterpolationWorldTransform(now);
                rb.activate(true);
            }
            bp.lastPosition = t->position();
            bp.lastRotation = t->rotation();
            MarkMoved(bp.moved);
            // A body put to sleep in this same step would keep its old bounds otherwise.
            if (!b.isKinematic()) dynamics->updateSingleAabb(&rb);
        }
        if (b.isKinematic()) {
            // A kinematic body the game leaves where it is sleeps, as a standing collider does:
            // the step then neither reads its motion state nor renews its bounds. It stays awake
            // one step past its latest move, so that Bullet sees it stop (its speed goes to
            // zero) before it sleeps; a move wakes it for the step that makes it.
            if (target) {
                bp.stillSteps = 0;
                if (rb.getActivationState() != DISABLE_DEACTIVATION) rb.forceActivationState(DISABLE_DEACTIVATION);
            } else if (bp.stillSteps < 2 && ++bp.stillSteps == 2) {
                rb.forceActivationState(ISLAND_SLEEPING);
            }
        }
        if (!b.isKinematic()) {
            auto refuse = [&](const char* what) {
                Log::Warning(std::string("[Physics] refused a ") + what + " that is not finite for " + b.name());
            };
            if (b.velocitySet_) {
                if (Finite(b.velocity_)) rb.setLinearVelocity(ToBt(b.velocity_)), rb.activate(true);
                else refuse("velocity");
            }
            if (b.angularVelocitySet_) {
                if (Finite(b.angularVelocity_)) rb.setAngularVelocity(ToBt(b.angularVelocity_)), rb.activate(true);
                else refuse("angular velocity");
            }
            const Vector3 zero = Vector3::zero();
            if (!(b.force_ == zero)) {
                if (Finite(b.force_)) rb.applyCentralForce(ToBt(b.force_)), rb.activate(true);
                else refuse("force");
            }
            if (!(b.impulse_ == zero)) {
                if (Finite(b.impulse_)) rb.applyCentralImpulse(ToBt(b.impulse_)), rb.activate(true);
                else refuse("impulse");
            }
            if (!(b.torque_ == zero)) {
                if (Finite(b.torque_)) rb.applyTorque(ToBt(b.torque_)), rb.activate(true);
                else refuse("torque");
            }
            if (!(b.angularImpulse_ == zero)) {
                if (Finite(b.angularImpulse_)) rb.applyTorqueImpulse(ToBt(b.angularImpulse_)), rb.activate(true);
                else refuse("angular impulse");
            }
            if (b.sleepAsked_) {
                rb.setLinearVelocity(btVector3(0, 0, 0));
                rb.setAngularVelocity(btVector3(0, 0, 0));
                rb.setActivationState(ISLAND_SLEEPING);
            } else if (b.wakeAsked_) {
                rb.activate(true);
            }
        }
        // Asleep and left alone by the game: the step leaves it as it is (see SyncAfterStep).
        bp.restingThroughStep = !rb.isActive() && !target && !b.velocitySet_ && !b.angularVelocitySet_ && !b.sleepAsked_;
        b.velocitySet_ = b.angularVelocitySet_ = b.sleepAsked_ = b.wakeAsked_ = false;
        b.ClearPendingCommands();
        bp.commanded = false;
        bp.previousPosition = bp.currentPosition;
        bp.previousRotation = bp.currentRotation;
    }
}

void PhysicsWorld::Impl::SyncAfterStep() {
    for (auto& bpp : bodies) {
        BodyProxy& bp = *bpp;
        if (!bp.rb) continue;
        btRigidBody& rb = *bp.rb;
        // Asleep through the step and left alone (still marked asleep, as the game's commands
        // would have woken it): nothing to read back. The body is built kinematic or not as the
        // component is (a switch rebuilds it before the step).
        if (bp.restingThroughStep && !bp.moved && !rb.isActive() && !rb.isKinematicObject()) {
            bp.resting = true;
            rb.setUserIndex2(kResting);
            continue;
        }
        Rigidbody& b = *bp.body;
        if (b.isKinematic()) {
            Transform* t = b.transform();
            if (const unsigned long long stamp = t->worldPoseStamp(); stamp != bp.currentStamp) {
                bp.currentStamp = stamp;
                bp.currentPosition = t->position();
                bp.currentRotation = t->rotation();
            }
            b.sleeping_ = false;
            bp.resting = bp.restingThroughStep && !rb.isActive() && !bp.moved;
            rb.setUserIndex2(bp.resting ? kResting : 0);
            continue;
        }
        const bool asleep = !rb.isActive();
        b.sleeping_ = asleep;
        // A body asleep before and after the step, and not touched by the game, kept its pose and
        // its (zero) speed: nothing to read back.
        bp.resting = asleep && bp.restingThroughStep && !bp.moved;
        rb.setUserIndex2(bp.resting ? kResting : 0);
        if (asleep && bp.restingThroughStep) continue;
        if (!asleep) MarkMoved(bp.moved);
        b.velocity_ = FromBt(rb.getLinearVelocity());
        b.angularVelocity_ = FromBt(rb.getAngularVelocity());
        const btTransform pose = rb.getWorldTransform() * bp.centre.inverse();
        Vector3 pos = FromBt(pose.getOrigin());
        Quaternion rot = FromBt(pose.getRotation());
        bp.currentPosition = pos;
        bp.currentRotation = rot;
        bp.interpolated = false;
        if (pos == bp.lastPosition && rot == bp.lastRotation) continue;
        Transform* t = b.transform();
        t->SetPosition(pos);
        t->SetRotation(rot);
        // What the transform reads back (through its parent) is what counts as unmoved.
        bp.lastPosition = t->position();
        bp.lastRotation = t->rotation();
        bp.lastStamp = t->worldPoseStamp();
    }
}

void PhysicsWorld::Impl::FrameUpdate(float dt) {
    for (FrameMover* m : std::vector<FrameMover*>(movers)) {
        // One mover may remove another (a character's move destroying an object).
        if (std::find(movers.begin(), movers.end(), m) == movers.end()) continue;
        m->MoveInFrame(dt);
    }
    // Interpolated bodies show the pose between the last two steps at the frame's time: the
    // share of a step that has passed since the latest one, as the frame loop accumulates it.
    const float step = Time::fixedDeltaTime();
    sinceStep = std::clamp(sinceStep + dt - static_cast<float>(stepsThisFrame) * step, 0.0f, step);
    stepsThisFrame = 0;
    if (!(step > 0)) return;
    const float alpha = sinceStep / step;
    for (auto& bpp : bodies) {
        BodyProxy& bp = *bpp;
        Rigidbody& b = *bp.body;
        if (!bp.rb || b.isKinematic() || b.interpolation() != RigidbodyInterpolation::Interpolate || b.sleeping_)
            continue;
        Transform* t = b.transform();
        if (!(t->position() == bp.lastPosition && t->rotation() == bp.lastRotation)) continue;  // moved by the game
        t->SetPosition(Vector3::Lerp(bp.previousPosition, bp.currentPosition, alpha));
        t->SetRotation(Quaternion::Slerp(bp.previousRotation, bp.currentRotation, alpha));
        bp.lastPosition = t->position();
        bp.lastRotation = t->rotation();
        bp.lastStamp = t->worldPoseStamp();
        bp.interpolated = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Contacts and messages.

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* obj, int child) const {
    if (!obj) return nullptr;
    switch (obj->getUserIndex()) {
        case kStaticKind:
        case kTriggerKind: return static_cast<ColliderProxy*>(obj->getUserPointer())->collider;
        case kBodyKind: {
            auto* bp = static_cast<BodyProxy*>(obj->getUserPointer());
            if (bp->parts.empty()) return nullptr;
            if (child < 0 || static_cast<size_t>(child) >= bp->parts.size()) child = 0;
            return bp->parts[static_cast<size_t>(child)]->collider;
        }
        default: return nullptr;
    }
}

Rigidbody* PhysicsWorld::Impl::BodyOf(const btCollisionObject* obj) const {
    if (obj && obj->getUserIndex() == kBodyKind) return static_cast<BodyProxy*>(obj->getUserPointer())->body;
    return nullptr;
}

const btCollisionObject* PhysicsWorld::Impl::ObjectOf(const Collider* c) const {
    if (!c || !c->proxy_) return nullptr;
    if (c->proxy_->object) return c->proxy_->object.get();
    if (c->proxy_->owner) return c->proxy_->owner->rb.get();
    return nullptr;
}

namespace {

// Whether the object moved since the latest contact search (see ColliderProxy and BodyProxy).
bool Moved(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case kStaticKind:
        case kTriggerKind: return static_cast<const ColliderProxy*>(o->getUserPointer())->moved;
        case kBodyKind: return static_cast<const BodyProxy*>(o->getUserPointer())->moved;
        default: return true;
    }
}

// The collider a contact point on the object's child shape `child` belongs to (see ColliderOf).
const ColliderProxy* ProxyOf(const btCollisionObject* o, int child) {
    switch (o->getUserIndex()) {
        case kStaticKind:
        case kTriggerKind: return static_cast<const ColliderProxy*>(o->getUserPointer());
        case kBodyKind: {
            const auto* bp = static_cast<const BodyProxy*>(o->getUserPointer());
            if (bp->parts.empty()) return nullptr;
            if (child < 0 || static_cast<size_t>(child) >= bp->parts.size()) child = 0;
            return bp->parts[static_cast<size_t>(child)];
        }
        default: return nullptr;
    }
}

// Whether the object stayed asleep through the latest step and the game neither moved nor rebuilt
// it since the latest contact search: a standing collider left where it is, or a body resting
// (see BodyProxy::resting).
bool Resting(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case kStaticKind: return !static_cast<const ColliderProxy*>(o->getUserPointer())->moved;
        case kBodyKind: return o->getUserIndex2() == kResting;  // BodyProxy::resting, on the object
        default: return false;
    }
}
bool Resting(const ColliderProxy* p) {
    if (!p) return false;
    if (p->object) return p->object->getUserIndex() == kStaticKind && !p->moved;
    return p->owner && p->owner->rb && p->owner->resting;
}

// Whether two objects really touch, and where: the overlap list of a ghost alone is early on
// entry and late on exit.
struct TouchTest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* first;
    bool touching = false;
    int childFirst = -1, childSecond = -1;
    btVector3 point, normal;
    explicit TouchTest(const btCollisionObject* a) : first(a) {}
    float depth = 0;  // the deepest overlap seen
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        if (cp.getDistance() >= 0) return 0;
        touching = true;
        depth = std::max(depth, -cp.getDistance());
        const bool firstIs0 = w0->getCollisionObject() == first;
        childFirst = firstIs0 ? index0 : index1;
        childSecond = firstIs0 ? index1 : index0;
        point = cp.getPositionWorldOnB();
        normal = firstIs0 ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
};

// How far any point of the shape may have gone between the two poses: the shift of its origin
// plus the arc its farthest point turns through.
float MovedBy(const btVector3& fromOrigin, const btQuaternion& fromRotation, const btTransform& to,
              const btCollisionShape& shape) {
    const btQuaternion toRotation = to.getRotation();
    const float dot = std::min(1.0f, std::fabs(fromRotation.dot(toRotation)));
    const float shift = (to.getOrigin() - fromOrigin).length();
    if (dot >= 1.0f) return shift;
    btVector3 center;
    btScalar radius = 0;
    shape.getBoundingSphere(center, radius);
    return shift + 2 * std::acos(dot) * (center.length() + radius);
}

}  // namespace

namespace {

// The pair without the holds on its colliders and objects.
ContactPair Unheld(const ContactTouch& touch) {
    ContactPair out;
    static_cast<ContactTouch&>(out) = touch;
    return out;
}

// Holds on both colliders and their objects, so that an exit can be told after one is destroyed.
ContactPair Held(const ContactTouch& touch) {
    ContactPair out;
    static_cast<ContactTouch&>(out) = touch;
    out.aKeep = touch.a->shared_from_this();
    out.bKeep = touch.b->shared_from_this();
    out.aObjectKeep = touch.a->gameObject()->shared_from_this();
    out.bObjectKeep = touch.b->gameObject()->shared_from_this();
    return out;
}

}  // namespace

void PhysicsWorld::Impl::FindContacts() {
    found.swap(foundBefore);
    found.clear();
    auto add = [&](Collider* a, Collider* b, bool trigger, Vector3 point, Vector3 normal) {
        if (!a || !b || a == b) return false;
        if (b < a) {
            std::swap(a, b);
            normal = -normal;
        }
        ContactTouch& touch = found.emplace_back();
        touch.a = a;
        touch.b = b;
        touch.trigger = trigger;
        touch.point = point;
        touch.normal = normal;
        return true;
    };
    // The pair of the latest search between a trigger and another collider, if they touched.
    auto previous = [&](Collider* trigger, Collider* other) -> const ContactPair* {
        ContactTouch key;
        key.a = std::min(trigger, other);
        key.b = std::max(trigger, other);
        key.trigger = true;
        auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                   [](const ContactPair& x, const ContactTouch& k) { return x < k; });
        return it != pairs.end() && it->SameAs(key) ? &*it : nullptr;
    };
    auto carry = [&](const ContactTouch& pr) {
        if (pr.a && pr.b && pr.a != pr.b) found.push_back(pr);
    };
    // Triggers: an exact test with each object the ghost's bounds overlap. A trigger and an object
    // that neither moved since touch as they did after the previous step, and two that overlapped
    // deeply still do after a short move: the test is costly against a terrain or a large hull
    // and could only give the same answer.
    // Bullet's own list of its objects is walked, as its step walked it just now.
    const btCollisionObjectArray& objects = dynamics->getCollisionObjectArray();
    for (int o = 0; o < objects.size(); ++o) {
        if (objects[o]->getUserIndex() != kTriggerKind) continue;
        auto* pp = static_cast<ColliderProxy*>(objects[o]->getUserPointer());
        auto* ghost = static_cast<btPairCachingGhostObject*>(pp->object.get());
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            btCollisionObject* other = ghost->getOverlappingObject(i);
            // Two volumes meet only through the one that asks to: its own walk tests the pair once.
            if (other->getUserIndex() == kTriggerKind &&
                (!pp->meetsTriggers || static_cast<const ColliderProxy*>(other->getUserPointer())->bodiesOnly))
                continue;
            if (!exactTriggers) {
                add(ColliderOf(other, 0), pp->collider, true, Vector3{}, Vector3{});
                continue;
            }
            const bool isBody = other->getUserIndex() == kBodyKind;
            if (!pp->moved && !Moved(other)) {
                if (isBody) {
                    for (ColliderProxy* part : static_cast<BodyProxy*>(other->getUserPointer())->parts)
                        if (const ContactPair* pr = previous(pp->collider, part->collider)) carry(*pr);
                } else if (const ContactPair* pr = previous(pp->collider, ColliderOf(other, -1))) {
                    carry(*pr);
                }
                continue;
            }
            // Moved against each other by less than half of how deep they overlapped (or carried
            // along together, as the player's own sensors are): they still overlap. A body of
            // several colliders is tested again, as another of its parts may now touch.
            const btTransform relative = other->getWorldTransform().inverseTimes(ghost->getWorldTransform());
            if (!isBody || static_cast<BodyProxy*>(other->getUserPointer())->parts.size() == 1) {
                const ContactPair* pr = previous(pp->collider, ColliderOf(other, 0));
                if (pr && pr->testedShapes[0] == ghost->getCollisionShape() &&
                    pr->testedShapes[1] == other->getCollisionShape() &&
                    MovedBy(pr->testedOrigin, pr->testedRotation, relative, *ghost->getCollisionShape()) <
                        0.5f * pr->depth) {
                    carry(*pr);
                    continue;
                }
            }
            TouchTest test(other);
            dynamics->contactPairTest(other, ghost, test);
            if (!test.touching) continue;
            if (!add(ColliderOf(other, test.childFirst), pp->collider, true, FromBt(test.point), FromBt(test.normal)))
                continue;
            ContactTouch& pr = found.back();
            pr.depth = test.depth;
            pr.testedShapes[0] = ghost->getCollisionShape();
            pr.testedShapes[1] = other->getCollisionShape();
            pr.testedOrigin = relative.getOrigin();
            pr.testedRotation = relative.getRotation();
        }
    }
    // Solid contacts from the step's manifolds. Two objects resting through the step (see
    // Resting) touch as they did after the previous one: Bullet left their manifold as it was, so
    // their pair, if any, is carried over by the comparison below without reading it again.
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->getUserIndex() == kTriggerKind || b->getUserIndex() == kTriggerKind) continue;
        if (Resting(a) && Resting(b)) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& cp = m->getContactPoint(k);
            if (cp.getDistance() > 0.001f) continue;
            const ColliderProxy* pa = ProxyOf(a, cp.m_index0);
            const ColliderProxy* pb = ProxyOf(b, cp.m_index1);
            if (!pa || !pb) break;
            if (!add(pa->collider, pb->collider, false, FromBt(cp.getPositionWorldOnB()), FromBt(cp.m_normalWorldOnB)))
                break;
            ContactTouch& touch = found.back();
            touch.aProxy = touch.a == pa->collider ? pa : pb;
            touch.bProxy = touch.a == pa->collider ? pb : pa;
            break;
        }
    }
    // A pair of the previous search that this one did not find: a solid pair of two resting
    // objects still touches as it did.
    auto lasts = [](const ContactPair& pr) { return !pr.trigger && Resting(pr.aProxy) && Resting(pr.bProxy); };
    // Sorted by pair, the first found of each kept. While the search finds the same pairs in the
    // same order as the one before, the order that sorted them then sorts them now.
    bool sameOrder = found.size() == foundBefore.size();
    for (size_t k = 0; sameOrder && k < found.size(); ++k) sameOrder = found[k].SameAs(foundBefore[k]);
    if (!sameOrder) {
        sortedFound.resize(found.size());
        for (size_t k = 0; k < found.size(); ++k) sortedFound[k] = static_cast<unsigned>(k);
        std::sort(sortedFound.begin(), sortedFound.end(), [&](unsigned x, unsigned y) {
            if (found[x].SameAs(found[y])) return x < y;
            return found[x] < found[y];
        });
        sortedFound.erase(std::unique(sortedFound.begin(), sortedFound.end(),
                                      [&](unsigned x, unsigned y) { return found[x].SameAs(found[y]); }),
                          sortedFound.end());
    }
    // Compare with the previous step: new pairs enter, lasting ones stay, missing ones exit. When
    // no pair begins or ends, those found are brought up to date where they are.
    bool samePairs = true;
    for (size_t i = 0, j = 0; samePairs && (i < pairs.size() || j < sortedFound.size());) {
        const ContactTouch* touch = j < sortedFound.size() ? &found[sortedFound[j]] : nullptr;
        if (touch && i < pairs.size() && pairs[i].SameAs(*touch)) {
            ++i;
            ++j;
        } else {
            samePairs = i < pairs.size() && (!touch || pairs[i] < *touch) && lasts(pairs[i]);
            ++i;
        }
    }
    if (samePairs) {
        for (size_t i = 0, j = 0; j < sortedFound.size(); ++i) {
            const ContactTouch& touch = found[sortedFound[j]];
            if (!pairs[i].SameAs(touch)) continue;  // carried over
            static_cast<ContactTouch&>(pairs[i]) = touch;
            // A stay needs no hold of its own: the pair in `pairs` (or among the pending exits,
            // if a message ends it) keeps both colliders through the delivery.
            if (touch.trigger) messages.push_back({Message::Stay, Unheld(touch)});
            ++j;
        }
    } else {
        std::vector<ContactPair>& next = scratchPairs;
        next.clear();
        next.reserve(sortedFound.size() + pairs.size());
        size_t i = 0, j = 0;
        while (i < pairs.size() || j < sortedFound.size()) {
            const ContactTouch* touch = j < sortedFound.size() ? &found[sortedFound[j]] : nullptr;
            if (!touch || (i < pairs.size() && pairs[i] < *touch)) {
                if (lasts(pairs[i])) next.push_back(std::move(pairs[i]));
                else messages.push_back({Message::Exit, std::move(pairs[i])});
                ++i;
            } else if (i == pairs.size() || *touch < pairs[i]) {
                next.push_back(Held(*touch));
                messages.push_back({Message::Enter, next.back()});
                ++j;
            } else {
                next.push_back(std::move(pairs[i]));
                static_cast<ContactTouch&>(next.back()) = *touch;
                if (touch->trigger) messages.push_back({Message::Stay, Unheld(*touch)});
                ++i;
                ++j;
            }
        }
        pairs.swap(next);
        next.clear();
    }
    if (movedListWhole) {
        for (auto& pp : colliders) pp->moved = false;
        for (auto& bp : bodies) bp->moved = false;
    } else {
        for (bool* flag : movedList) *flag = false;
    }
    movedList.clear();
    movedListWhole = false;
}

namespace {

// The body a collider belongs to, as `attachedRigidbody` finds it, without a dynamic cast of
// every component up the hierarchy for each message of every step. Rigidbody is final, so its
// exact type picks out the objects worth asking; an enabled one is not being destroyed (a
// destroy disables first), so it is the one the component query would return.
Rigidbody* AttachedBody(const Collider& c) {
    if (!c.gameObject()) return nullptr;
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        for (const auto& comp : go->components()) {
            if (typeid(*comp) != typeid(Rigidbody)) continue;
            auto* rb = static_cast<Rigidbody*>(comp.get());
            if (rb->isActiveAndEnabled() && !rb->IsDestroyed()) return rb;
            // A disabled or dying body: the look-up decides as the component query does.
            if (Rigidbody* found = go->GetComponent<Rigidbody>()) return found;
            break;
        }
    }
    return nullptr;
}

// The components a message about `self` goes to: its object's, and its body's object's when the
// body sits higher up. Plain pointers: a component destroyed by an earlier message keeps its
// memory in the World's graveyard until the end of the frame, and is skipped as destroyed.
void Recipients(Collider* self, Rigidbody* rb, std::vector<Component*>& out) {
    out.clear();
    for (auto& c : self->gameObject()->components()) out.push_back(c.get());
    if (rb && rb->gameObject() != self->gameObject())
        for (auto& c : rb->gameObject()->components()) out.push_back(c.get());
}

}  // namespace

unsigned long long& BodySetVersion() {
    static unsigned long long version = 1;
    return version;
}

Rigidbody* PhysicsWorld::Impl::MessageBody(Collider* c) {
    ColliderProxy* p = c->proxy_;
    if (!p || c->physics_ != owner) return AttachedBody(*c);  // gone from the world: an exit
    const unsigned hierarchy = c->gameObject()->world().hierarchyVersion();
    if (p->messageBodySet != BodySetVersion() || p->messageHierarchy != hierarchy) {
        p->messageBody = AttachedBody(*c);
        p->messageBodySet = BodySetVersion();
        p->messageHierarchy = hierarchy;
    }
    return p->messageBody;
}

namespace {

Collision MakeCollision(Collider* other, Vector3 point, Vector3 normal) {
    Collision col;
    col.collider = other;
    // A destroyed collider's parents may be gone: only its own object is still held.
    col.rigidbody = other->IsDestroyed() ? nullptr : other->attachedRigidbody();
    col.gameObject = other->gameObject();
    if (col.rigidbody) col.relativeVelocity = col.rigidbody->velocity();
    col.contacts.push_back({point, normal, 0});
    return col;
}

}  // namespace

void PhysicsWorld::Impl::Deliver() {
    for (auto& pr : pendingExits) messages.push_back({Message::Exit, std::move(pr)});
    pendingExits.clear();
    if (messages.empty()) return;
    // The batch's storage is kept for the next step's; a message that steps the world again
    // finds the spare taken and makes its own.
    std::vector<Message> batch = std::move(spareMessages);
    batch.clear();
    batch.swap(messages);
    std::vector<Component*> to;
    to.reserve(32);
    for (auto& msg : batch) {
        ContactPair& pr = msg.pair;
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? pr.a : pr.b;
            Collider* other = side == 0 ? pr.b : pr.a;
            if (self->IsDestroyed() || !self->gameObject()) continue;
            Recipients(self, MessageBody(self), to);
            const Vector3 normal = side == 0 ? pr.normal : -pr.normal;
            Collision col;
            if (!pr.trigger) col = MakeCollision(other, pr.point, normal);
            for (auto& c : to) {
                // A component destroyed or switched off by an earlier message hears no more.
                if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
                try {
                    if (pr.trigger) {
                        if (msg.kind == Message::Enter) c->OnTriggerEnter(*other);
                        else if (msg.kind == Message::Stay) c->OnTriggerStay(*other);
                        else c->OnTriggerExit(*other);
                    } else {
                        if (msg.kind == Message::Enter) c->OnCollisionEnter(col);
                        else if (msg.kind == Message::Exit) c->OnCollisionExit(col);
                    }
                } catch (const std::exception& e) {
                    Log::Error(std::string("[Physics] exception in a contact message: ") + e.what());
                }
                if (self->IsDestroyed()) break;
            }
        }
    }
    batch.clear();
    spareMessages = std::move(batch);
}

}  // namespace engine
