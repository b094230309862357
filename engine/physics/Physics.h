#pragma once
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class World;
class HingeJoint;
class FrameMover;
struct ColliderProxy;
struct BodyProxy;

// Whether a query reports triggers: Collide does, Ignore does not, UseGlobal follows
// Physics::queriesHitTriggers (true unless changed).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    // The owning body's transform when the collider moves with one, else the collider's own.
    Transform* transform = nullptr;
};

// The simulation of one World: created when the first collider or body of that World is enabled,
// gone when the last one leaves. It steps once per fixed step, after FixedUpdate and before
// Update, then delivers trigger and collision messages. Queries on a World without one miss.
class PhysicsWorld {
public:
    // The World's simulation, or nullptr when nothing physical is in it.
    static PhysicsWorld* Find(const World& world);
    static PhysicsWorld& Of(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One simulation step of dt seconds (the fixed step calls it with the fixed delta).
    void Step(float dt);

    // A zero direction misses; the direction need not be normalised. No allocation per call.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers) const;
    // Every collider along the ray, nearest first; `hits` is cleared first. Returns the count.
    int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                   LayerMask mask, QueryTriggerInteraction triggers) const;
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                    LayerMask mask, QueryTriggerInteraction triggers) const;
    // A capsule between the sphere centres p1 and p2 swept along direction. `ignore` is left out
    // (the caster's own collider). A capsule starting in contact reports distance 0.
    bool CapsuleCast(Vector3 p1, Vector3 p2, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                     LayerMask mask, QueryTriggerInteraction triggers, const Collider* ignore = nullptr) const;
    // The colliders touching the volume; `out` is cleared first. Returns the count.
    int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out, LayerMask mask,
                      QueryTriggerInteraction triggers) const;
    int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::vector<Collider*>& out,
                   LayerMask mask, QueryTriggerInteraction triggers) const;
    // How far a capsule (sphere centres p1, p2) must move to leave the solid collider it overlaps
    // deepest; zero when it overlaps none. Repeat it to leave several.
    Vector3 CapsulePushOut(Vector3 p1, Vector3 p2, float radius, LayerMask mask, const Collider* ignore = nullptr) const;

    int colliderCount() const;
    int bodyCount() const;

    // Registration, called by the components themselves.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void ColliderChanged(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void BodyChanged(Rigidbody* b);
    void AddJoint(HingeJoint* j);
    void RemoveJoint(HingeJoint* j);
    void AddFrameMover(FrameMover* m);
    void RemoveFrameMover(FrameMover* m);

    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    explicit PhysicsWorld(World& world);
    void MaybeRelease();
    std::unique_ptr<Impl> impl_;
};

// Settings shared by every physics world, and queries on the current World's.
class Physics {
public:
    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // The collision matrix: two layers collide unless ignored (all collide by default).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that layer `layer` collides with.
    static int CollisionMask(int layer);
    // Back to the defaults: gravity (0, -9.81, 0), triggers hit, every layer collides.
    static void ResetSettings();

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::DefaultRaycastLayers(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& hits,
                          float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::DefaultRaycastLayers(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::DefaultRaycastLayers(),
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& out,
                             LayerMask mask = LayerMask::All(),
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& out,
                          Quaternion orientation = Quaternion::identity(), LayerMask mask = LayerMask::All(),
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
