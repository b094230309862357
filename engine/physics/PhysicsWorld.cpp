/*
 * Keeps the settings shared by the simulations and ties the life of a simulation to its World. The
 * static Physics setters write one Settings object and push gravity and layer masks to the live
 * simulations, while the static queries go to the current World's simulation and find nothing when
 * there is none. A PhysicsWorld is made on demand by Of(), registers a fixed-step and a per-frame
 * system, and hands the work to its Impl. Once its last collider, body, joint and frame mover are
 * gone it releases itself, though not in the middle of a step.
 */
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Settings shared by every world.

namespace {

struct Settings {
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
    // Bit b of masks[a] is set while layers a and b collide. The table starts full and is kept
    // symmetric by IgnoreLayerCollision.
    std::array<uint32_t, 32> masks;
    Settings() { masks.fill(~0u); }
};

Settings& TheSettings() {
    static Settings s;
    return s;
}

// Every simulation of every World, for the settings they share.
std::vector<PhysicsWorld*>& Simulations() {
    // Plain pointers without ownership: the PhysicsWorld constructor adds itself and the
    // destructor takes itself out.
    static std::vector<PhysicsWorld*> all;
    return all;
}

}  // namespace

Vector3 Physics::gravity() { return TheSettings().gravity; }

void Physics::SetGravity(Vector3 g) {
    // A refused value leaves the previous gravity in force.
    if (!Finite(g)) {
        Log::Warning("[Physics] refused a gravity that is not finite");
        return;
    }
    TheSettings().gravity = g;
    for (PhysicsWorld* p : Simulations()) p->impl()->dynamics->setGravity(ToBt(g));
}

bool Physics::queriesHitTriggers() { return TheSettings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { TheSettings().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Warning("[Physics] IgnoreLayerCollision: layers are 0 to 31");
        return;
    }
    auto& m = TheSettings().masks;
    // Both directions are written together: ignoring 3 and 5 clears bit 5 of masks[3] and bit 3 of
    // masks[5]. With a equal to b the same bit is written twice, which does no harm.
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    for (PhysicsWorld* p : Simulations()) p->impl()->RefreshFilters();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (TheSettings().masks[a] & (1u << b)) == 0;
}

int Physics::CollisionMask(int layer) {
    // A layer out of range gets an empty mask, which matches no layer.
    if (layer < 0 || layer >= 32) return 0;
    return static_cast<int>(TheSettings().masks[layer]);
}

// Gravity and filters have to be pushed to the live simulations. The trigger setting doesn't,
// because queries read it when they run.
void Physics::ResetSettings() {
    TheSettings() = Settings();
    for (PhysicsWorld* p : Simulations()) {
        p->impl()->dynamics->setGravity(ToBt(TheSettings().gravity));
        p->impl()->RefreshFilters();
    }
}

namespace {
// Uses Find() and not Of(), so a query doesn't create a simulation just to find it empty. Callers
// must handle null.
PhysicsWorld* CurrentPhysics() {
    World* w = World::CurrentOrNull();
    return w ? PhysicsWorld::Find(*w) : nullptr;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    auto* p = CurrentPhysics();
    return p && p->Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

int Physics::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                        LayerMask mask, QueryTriggerInteraction triggers) {
    // Cleared here too, because the world's own clear isn't reached when there is no simulation.
    hits.clear();
    auto* p = CurrentPhysics();
    return p ? p->RaycastAll(origin, direction, hits, maxDistance, mask, triggers) : 0;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggerInteraction triggers) {
    auto* p = CurrentPhysics();
    return p && p->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask mask,
                           QueryTriggerInteraction triggers) {
    out.clear();
    auto* p = CurrentPhysics();
    return p ? p->OverlapSphere(center, radius, out, mask, triggers) : 0;
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& out, Quaternion orientation,
                        LayerMask mask, QueryTriggerInteraction triggers) {
    out.clear();
    auto* p = CurrentPhysics();
    return p ? p->OverlapBox(center, halfExtents, orientation, out, mask, triggers) : 0;
}

// ---------------------------------------------------------------------------------------------
// The world's lifetime.

PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.FindSlot<PhysicsWorld>(); }

// Returns the world's simulation, with the factory there to build it when the slot is still empty.
PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.Slot<PhysicsWorld>([&] { return std::shared_ptr<PhysicsWorld>(new PhysicsWorld(world)); });
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world, this)) {
    Simulations().push_back(this);
    // The systems outlive this world inside a frame's copy of the system list: they check first.
    std::weak_ptr<int> alive = impl_->alive;
    impl_->fixedSystem = world.AddSystem(FramePhase::FixedStep, [this, alive] {
        if (!alive.expired()) Step(Time::fixedDeltaTime());
    });
    impl_->frameSystem = world.AddSystem(FramePhase::Update, [this, alive] {
        if (alive.expired()) return;
        // Holds off MaybeRelease while FrameUpdate runs, so a component removed by it can't delete
        // the simulation under its feet. The call after it catches up.
        impl_->stepping = true;
        impl_->FrameUpdate(Time::deltaTime());
        impl_->stepping = false;
        MaybeRelease();
    });
}

PhysicsWorld::~PhysicsWorld() {
    // Leaves the list before shutting down, so a settings change can't reach a simulation that is
    // being torn down.
    std::erase(Simulations(), this);
    impl_->Shutdown();
}

void PhysicsWorld::MaybeRelease() {
    Impl& m = *impl_;
    // Exits still to tell have nobody left to hear them.
    if (m.stepping || !m.colliders.empty() || !m.bodies.empty() || !m.movers.empty() || !m.joints.empty()) return;
    // The systems go before the slot, and ReleaseSlot comes last because it ends this object;
    // neither m nor a member may be touched after it.
    World* world = m.world;
    world->RemoveSystem(m.fixedSystem);
    world->RemoveSystem(m.frameSystem);
    world->ReleaseSlot<PhysicsWorld>();  // `this` ends here
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

void PhysicsWorld::AddCollider(Collider* c) { impl_->AddCollider(c); }
void PhysicsWorld::RemoveCollider(Collider* c) {
    impl_->RemoveCollider(c);
    MaybeRelease();
}
void PhysicsWorld::ColliderChanged(Collider* c) {
    // Two marks are set: one on the proxy that changed and one on the simulation. A collider
    // without a proxy sets just the second.
    if (c->proxy_) c->proxy_->dirty = true;
    impl_->dirty = true;
}
void PhysicsWorld::AddBody(Rigidbody* b) { impl_->AddBody(b); }
void PhysicsWorld::RemoveBody(Rigidbody* b) {
    impl_->RemoveBody(b);
    MaybeRelease();
}
void PhysicsWorld::BodyChanged(Rigidbody* b) {
    if (b->proxy_) b->proxy_->dirty = true;
    impl_->dirty = true;
}
void PhysicsWorld::AddJoint(HingeJoint* j) { impl_->AddJoint(j); }
void PhysicsWorld::RemoveJoint(HingeJoint* j) {
    impl_->RemoveJoint(j);
    MaybeRelease();
}
void PhysicsWorld::AddFrameMover(FrameMover* m) {
    auto& list = impl_->movers;
    // Adding a mover twice has no effect. A registered mover also keeps the simulation alive.
    if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
}
void PhysicsWorld::RemoveFrameMover(FrameMover* m) {
    auto& list = impl_->movers;
    list.erase(std::remove(list.begin(), list.end(), m), list.end());
    MaybeRelease();
}

void PhysicsWorld::Step(float dt) {
    // The negated test refuses zero, negative and NaN steps; infinity is caught by the second one.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Components destroyed by a message may empty the world: it goes only after delivery.
    impl_->stepping = true;
    // Messages are delivered after the step has finished, so their handlers don't run while Bullet
    // is stepping.
    impl_->Step(dt);
    impl_->Deliver();
    impl_->stepping = false;
    MaybeRelease();  // may delete this
}

}  // namespace engine
