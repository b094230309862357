#pragma once
// The Bullet side of a PhysicsWorld. Internal to engine/physics.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;
class HingeJoint;
class FrameMover;
class Object;
class World;

// Rises whenever a Rigidbody is made, enabled, disabled, destroyed or freed. With the World's
// hierarchy version it tells when the body a collider's messages also go to may have changed.
unsigned long long& BodySetVersion();

// What a collision object's user index says it is.
enum ProxyKind { kStaticKind = 1, kTriggerKind = 2, kBodyKind = 3 };
// A body's second user index while it rests (BodyProxy::resting), where the contact search reads
// it from the object it has at hand.
constexpr int kResting = 1;

struct BodyProxy;

// Something built on a body's Bullet object (the raycast vehicle): told once the object is made
// and before it goes, so that it never holds a body that is gone.
struct BodyAttachment {
    virtual ~BodyAttachment() = default;
    virtual const Rigidbody* AttachedBody() const = 0;
    virtual void BodyBuilt(BodyProxy& body) = 0;
    virtual void BodyDropped() = 0;
};

// The terrain's ground: a grid's triangles (heights row by row, x fastest; `spacing` the cell's
// size in x and z and the heights' scale in y), in the grid's own space from its first sample; none
// for a grid of more cells than one mesh can tell apart.
std::unique_ptr<btStridingMeshInterface> GroundTriangles(const float* heights, int resolutionX, int resolutionZ,
                                                         btVector3 spacing);
// Marks a concave shape as ground: convex shapes meet it as solid earth (UseSolidGround).
void MarkAsGround(btCollisionShape& shape);
// Contacts of convex shapes with the ground (shapes of `groundType` marked as ground; the others
// keep Bullet's own) as with solid earth under its surface: every point of the shape below it is
// pushed up out of the triangle it lies under (SolidGround.cpp).
void UseSolidGround(btCollisionDispatcher& dispatcher, int groundType = TRIANGLE_MESH_SHAPE_PROXYTYPE);

// Keeps pairs out of the narrow phase whose contacts nothing uses, as Bullet's own filter groups
// for static and kinematic bodies do: two standing colliders, a kinematic body against a standing
// collider or another kinematic body (neither is pushed), a sleeping body against a standing
// collider or a sleeping kinematic body (its last contacts stay as they were; a kinematic body
// sleeps while the game leaves it where it is), and trigger volumes (they are tested exactly
// after the step, where one side can move).
class PairDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

private:
    bool stepping_ = false;  // only the step's own pass is filtered
};

// Keeps the same never-meeting pairs (two standing colliders, two kinematic bodies, one of each)
// out of the broadphase's pair list altogether, on top of the layers' two-way filter; and so too
// two trigger volumes (they never meet) and a trigger that only bodies enter with anything but a
// body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct ColliderProxy {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> mesh;  // what a triangle-mesh shape points into
    // The shape's place in the collider's transform (its centre), already scaled.
    btTransform offset = btTransform::getIdentity();
    // A collider standing alone (static or trigger) has its own object; a solid collider of a
    // simulated body is a child of the body's compound shape instead.
    std::unique_ptr<btCollisionObject> object;
    BodyProxy* owner = nullptr;
    bool dirty = true;
    bool built = false;
    bool bodiesOnly = false;  // a trigger only bodies enter, as built
    bool meetsTriggers = false;  // a trigger that meets other volumes, as built
    // The pose last given to Bullet, to see when the game moved the collider.
    Vector3 lastPosition;
    Quaternion lastRotation;
    Vector3 lastScale;
    int lastLayer = -1;
    // The transform's world pose stamp when the pose was last read: an unchanged stamp means an
    // unchanged pose, so most colliders cost no transform walk in a step.
    unsigned long long lastStamp = 0;
    // Whether the game moved, built or re-layered this standing collider or trigger since the
    // latest contact search.
    bool moved = true;
    // The body the collider's messages also go to, as found under these versions (0: not yet).
    Rigidbody* messageBody = nullptr;
    unsigned messageHierarchy = 0;
    unsigned long long messageBodySet = 0;
};

struct BodyProxy {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    // A dynamic body of one convex collider is simulated as that shape alone, not as a compound
    // of one: Bullet sweeps only convex bodies (continuous collision) and meets two boxes with its
    // exact box test. Its Bullet frame is then the collider's centre, this far into the object's.
    btTransform centre = btTransform::getIdentity();
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderProxy*> parts;  // in compound child order
    std::vector<HingeJoint*> joints;
    bool dirty = true;
    Vector3 lastPosition;
    Quaternion lastRotation;
    int lastLayer = -1;
    unsigned long long lastStamp = 0;  // as ColliderProxy's
    // Whether the body moved (the game moved it, or it was awake in a step) or was rebuilt since
    // the latest contact search.
    bool moved = true;
    // Poses before and after the latest step, for interpolation between steps.
    Vector3 previousPosition, currentPosition;
    Quaternion previousRotation, currentRotation;
    unsigned long long currentStamp = 0;  // a kinematic body's pose stamp when current* were read
    int stillSteps = 0;  // steps the game left a kinematic body where it was (up to 2)
    bool restingThroughStep = false;  // asleep, and nothing the game asked woke or moved it
    // Whether the game gave the body a command since the latest step read them: a body asleep,
    // unmoved and given none is passed over before the step.
    bool commanded = true;
    // Asleep before and after the latest step, neither moved nor rebuilt: its contacts with
    // another such object are what they were (Bullet left their manifold alone).
    bool resting = false;
    bool interpolated = false;
};

// Two colliders a contact search found touching, and where. Ordered by the colliders, so that
// one search's pairs can be matched with the previous search's in one pass.
struct ContactTouch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    // The colliders' proxies, for a solid contact: they live as long as the colliders are in the
    // world, and a collider leaving it ends its pairs.
    const ColliderProxy* aProxy = nullptr;
    const ColliderProxy* bProxy = nullptr;
    bool trigger = false;
    Vector3 point, normal;  // normal points from b to a
    // A trigger pair's exact test: how deep the two overlapped, the shapes it saw (the trigger's,
    // then the other object's) and where the trigger stood in the other's frame, so that a move of
    // one against the other shorter than the depth since is known to leave them overlapping.
    float depth = 0;
    const btCollisionShape* testedShapes[2] = {nullptr, nullptr};
    btVector3 testedOrigin;
    btQuaternion testedRotation;
    bool operator<(const ContactTouch& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return trigger < o.trigger;
    }
    bool SameAs(const ContactTouch& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
};

// A pair of colliders that touch, held alive (with their objects) so that an exit can be told
// after one is destroyed.
struct ContactPair : ContactTouch {
    std::shared_ptr<Object> aKeep, bKeep, aObjectKeep, bObjectKeep;
};

struct PhysicsWorld::Impl {
    Impl(World& world, PhysicsWorld* owner);
    ~Impl();
    void Shutdown();

    World* world;
    PhysicsWorld* owner;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    int fixedSystem = 0, frameSystem = 0;
    bool stepping = false;
    bool dirty = false;
    // Off, a trigger touches whatever its ghost's overlap list holds (early on entry, late on
    // exit): only the physics bench turns it off, to show what the exact test costs.
    bool exactTriggers = true;
    float sinceStep = 0;  // time of the frame left after the latest step, for interpolation
    int stepsThisFrame = 0;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<PairDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btGhostPairCallback> ghostCallback;
    PairFilter pairFilter;

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<FrameMover*> movers;
    std::vector<HingeJoint*> joints;
    std::vector<BodyAttachment*> attachments;

    std::vector<ContactPair> pairs;  // touching after the latest step, sorted
    // The `moved` flags set since the latest contact search, which clears them; all of them when
    // a collider or body came or went (a flag may be gone, and a new one starts set).
    std::vector<bool*> movedList;
    bool movedListWhole = true;
    void MarkMoved(bool& flag) {
        flag = true;
        movedList.push_back(&flag);
    }
    void ForgetMovedList() {
        movedList.clear();
        movedListWhole = true;
    }
    // The latest search's touches in the order it found them, the one before's, and the order that
    // sorts them with the first of each pair kept: the manifolds and overlap lists of a step come
    // in the same order as the step before's while nothing begins or ends touching, and then the
    // sort is not done again.
    std::vector<ContactTouch> found, foundBefore;
    std::vector<unsigned> sortedFound;
    std::vector<ContactPair> scratchPairs;  // reused each step
    struct Message {
        enum Kind { Enter, Stay, Exit } kind;
        ContactPair pair;
    };
    std::vector<Message> messages;
    std::vector<Message> spareMessages;  // the storage of the latest delivered batch
    std::vector<ContactPair> pendingExits;  // pairs ended by a removal, told at the next delivery

    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void AddJoint(HingeJoint* j);
    void RemoveJoint(HingeJoint* j);

    void Build(ColliderProxy& p);
    void Unbuild(ColliderProxy& p);
    void RebuildBody(BodyProxy& bp);
    void DropBodyObject(BodyProxy& bp);
    void BuildJoint(HingeJoint& j);
    void DropJoint(HingeJoint& j);
    bool MakeShape(ColliderProxy& p, Vector3 scale, bool forBody);
    void EndPairsOf(const Collider* c);
    void RefreshFilters();
    // Rebuilds what changed; cheap when nothing did.
    void Flush();

    void Step(float dt);
    void SyncBeforeStep();
    void SyncAfterStep();
    void FindContacts();
    void Deliver();
    void FrameUpdate(float dt);

    // The collider's body, for its messages: what `attachedRigidbody` gives, kept while neither
    // the hierarchy nor the set of bodies changed.
    Rigidbody* MessageBody(Collider* c);
    // The collider behind a hit on a collision object (child: compound child index or -1).
    Collider* ColliderOf(const btCollisionObject* obj, int child) const;
    Rigidbody* BodyOf(const btCollisionObject* obj) const;
    const btCollisionObject* ObjectOf(const Collider* c) const;
};

}  // namespace engine
