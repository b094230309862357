/*
 * Exercises collision, rigid bodies, ray and shape queries, joints and trigger messages through
 * the engine's components. Tests place colliders and bodies with the fixture's helpers, step
 * frames, and then read transforms, query hits or the messages a Listener recorded. A Listener
 * also counts physics steps, so a message can be matched to the step on which the test itself
 * worked out that an overlap began or ended. A plain Frame is 1/60 s while physics steps at 50 Hz,
 * so tests that need exactly one step per frame pass 0.02.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SettleWatch.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts the trigger and collision messages its object hears, with the frame of each.
class Listener : public Behaviour {
public:
    struct Heard {
        std::string what;
        std::string other;
        // The listener's own step count when the message came; the names are kept as strings so
        // that an entry can still be read after the other object is gone.
        int step;
    };
    std::vector<Heard> heard;
    // Non-zero makes the enter handler destroy the other object at once, while messages are still
    // being delivered.
    int destroyOtherOnEnter = 0;
    // Counts exact matches of the message text whatever the other object was, so entering two
    // zones gives 2.
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& h : heard) n += h.what == what;
        return n;
    }
    // Gives the step of the first match only, or -1 if there was none. Tests start their own step
    // variables at -1 as well, so they also check Count: otherwise a message that never came would
    // equal an overlap that was never seen.
    int StepOf(const std::string& what) const {
        for (auto& h : heard)
            if (h.what == what) return h.step;
        return -1;
    }
    void OnTriggerEnter(Collider& other) override {
        // Noted before the destroy, because Note reads the other object's name and the reference
        // is dead afterwards.
        Note("trigger enter", other);
        if (destroyOtherOnEnter) DestroyImmediate(other.gameObject());
    }
    void OnTriggerExit(Collider& other) override { Note("trigger exit", other); }
    int stays = 0;  // counted apart: one a step while the pair lasts
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnCollisionEnter(const Collision& c) override { Note("collision enter", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("collision exit", *c.collider); }

private:
    void Note(const char* what, Collider& other) {
        heard.push_back({what, other.gameObject() ? other.gameObject()->name : "?", steps});
    }

public:
    int steps = 0;
    // Tests rely on this running before the messages of the same step: a move made after step n is
    // expected to be heard with step n + 1.
    void FixedUpdate() override { ++steps; }
};

class PhysicsWorldTest : public kvtest::WorldTest {
protected:
    // The layer matrix is static and outlives the world, so a pair ignored in one test would stay
    // ignored in the next without this reset.
    ~PhysicsWorldTest() override { Physics::ResetSettings(); }

    // The position is set before the collider is added, so the collider never exists at the origin
    // first. Sizes stay at the defaults unless a test changes them: a box 1 m on each side, a
    // sphere of radius 0.5.
    template <class C = BoxCollider>
    C* Make(const std::string& name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<C>();
    }
    // A 1 m thick slab centred at y = -0.5 has its top at y = 0, which is why a unit crate at rest
    // is expected at y = 0.5 throughout.
    BoxCollider* Ground() {
        auto* c = Make("Ground", {0, -0.5f, 0});
        c->SetSize({50, 1, 50});
        return c;
    }
    Rigidbody* Crate(Vector3 at) {
        auto* c = Make("Crate", at);
        return c->gameObject()->AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsWorldTest, ABodyFallsRestsOnTheGroundAndGoesToSleep) {
    Ground();
    Rigidbody* crate = Crate({0, 5, 0});
    // Half a second of fall is about 1.2 m, from 5 to roughly 3.8, at nearly 5 m/s: past both
    // limits below but still well above the ground.
    Frames(30);
    EXPECT_LT(crate->transform()->position().y, 4.0f);
    EXPECT_LT(crate->velocity().y, -1.0f);
    Frames(400);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_TRUE(crate->IsSleeping());
    EXPECT_LT(crate->speed(), 0.01f);
}

TEST_F(PhysicsWorldTest, BodySwitchesGravityKinematicAndTeleportTakeEffect) {
    Ground();
    // Three crates start at the same height, each with one thing changed, so whatever falls points
    // to the switch that did not work.
    Rigidbody* floating = Crate({0, 5, 0});
    floating->SetUseGravity(false);
    Rigidbody* held = Crate({3, 5, 0});
    held->SetIsKinematic(true);
    Rigidbody* thrown = Crate({-3, 5, 0});
    thrown->SetUseGravity(false);
    thrown->SetVelocity({2, 0, 0});
    Frames(60);
    EXPECT_NEAR(floating->transform()->position().y, 5.0f, 1e-3f);
    // Compared exactly, unlike the others: the simulation must not write to a kinematic body's
    // transform at all.
    EXPECT_EQ(held->transform()->position(), Vector3(3, 5, 0));
    EXPECT_NEAR(thrown->transform()->position().x, -1.0f, 0.05f) << "2 m/s for a second";
    // One teleport moves a kinematic body and the other a dynamic one; both must reach the physics
    // world. The held crate centred at y = 2 has its top at 2.5, where the ray from above should
    // meet it.
    held->transform()->SetPosition({3, 2, 0});
    floating->transform()->SetPosition({10, 1, 0});
    Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f) << "the kinematic body follows its transform";
    EXPECT_NEAR(floating->transform()->position().x, 10.0f, 1e-3f);
    // Gravity was never switched off for this crate, so releasing it is enough to make it fall
    // from y = 2 to rest at 0.5.
    held->SetIsKinematic(false);
    Frames(200);
    EXPECT_NEAR(held->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsWorldTest, DisablingAndDestroyingTakeThingsOutOfTheWorld) {
    BoxCollider* ground = Ground();
    Rigidbody* crate = Crate({0, 3, 0});
    RaycastHit hit;
    // No frame has run yet, so queries must already see colliders that were just created. The
    // crate's top at y = 3.5 hides the ground until the crate is deactivated.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Crate");
    EXPECT_EQ(hit.transform, crate->transform());
    crate->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, ground);
    ground->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    ground->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    // Both objects go, including the crate that is already inactive. The ray cast before the last
    // check also shows that a query on an emptied scene does not bring a physics world back.
    DestroyImmediate(ground->gameObject());
    DestroyImmediate(crate->gameObject());
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit));
    EXPECT_EQ(PhysicsWorld::Find(*world), nullptr) << "the world goes with its last member";
}

TEST_F(PhysicsWorldTest, RayCastsAgainstShapesMasksAndTriggers) {
    Ground();
    auto* sphere = Make<SphereCollider>("Sphere", {0, 1, 5});
    auto* capsule = Make<CapsuleCollider>("Capsule", {5, 1, 5});
    auto* trigger = Make("Volume", {0, 1, 10});
    trigger->SetIsTrigger(true);
    auto* ignored = Make("Hidden", {5, 1, 10});
    ignored->gameObject()->SetLayer(2);
    auto* mesh = Make<MeshCollider>("Ramp", {10, 0, 5});
    // The quad rises from y = 0 at its near edge to y = 2 at its far edge, so it is 1 m high in
    // the middle. The ray from y = 5 therefore meets it after 4 m.
    mesh->SetTriangles({{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}}, {0, 2, 1, 0, 3, 2});
    auto* bodyBox = Make("Crate", {-5, 0.5f, 5});
    // The cart has the body but no collider, and the crate has the collider but no body. A hit
    // must name the crate as its collider and the cart as its transform and rigidbody. Kinematic
    // keeps the cart from falling.
    auto* holder = GameObject::Create("Cart");
    holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
    bodyBox->transform()->SetParent(holder->transform());

    struct Case {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr for a miss
        float distance;
    };
    const auto all = LayerMask::All();
    const auto def = LayerMask::DefaultRaycastLayers();
    const auto global = QueryTriggerInteraction::UseGlobal;
    // Distances follow from the default sizes. The sphere at z = 5 has its near side at 4.5, so a
    // ray of 4.4 falls short. From z = 12 the trigger box at z = 10 is met after 1.5; with
    // triggers ignored the ray goes on to the sphere's far side at 5.5, which is 6.5 away. The
    // mask ~1 clears layer 0, where the ground was left. A ray that starts inside a collider does
    // not hit it on the way out.
    const Case cases[] = {
        {"sphere", {0, 1, 0}, {0, 0, 1}, 100, def, global, "Sphere", 4.5f},
        {"unnormalised direction", {0, 1, 0}, {0, 0, 40}, 100, def, global, "Sphere", 4.5f},
        {"zero direction", {0, 1, 0}, {0, 0, 0}, 100, all, global, nullptr, 0},
        {"short of it", {0, 1, 0}, {0, 0, 1}, 4.4f, def, global, nullptr, 0},
        {"capsule", {5, 1, 0}, {0, 0, 1}, 100, def, global, "Capsule", 4.5f},
        {"layer 2 is skipped by default", {5, 1, 8}, {0, 0, 1}, 100, def, global, nullptr, 0},
        {"layer 2 with all layers", {5, 1, 8}, {0, 0, 1}, 100, all, global, "Hidden", 1.5f},
        {"the ground from above", {20, 5, 20}, {0, -1, 0}, 100, def, global, "Ground", 5},
        {"mask without the ground", {20, 5, 20}, {0, -1, 0}, 100, ~1, global, nullptr, 0},
        {"trigger hit by default", {0, 1, 12}, {0, 0, -1}, 100, def, global, "Volume", 1.5f},
        {"trigger ignored", {0, 1, 12}, {0, 0, -1}, 100, def, QueryTriggerInteraction::Ignore, "Sphere", 6.5f},
        {"mesh", {10, 5, 5}, {0, -1, 0}, 100, def, global, "Ramp", 4},
        {"a body's child collider", {-5, 5, 5}, {0, -1, 0}, 100, def, global, "Crate", 4},
        {"origin inside reaches out", {0, 1, 5}, {0, 0, 1}, 100, def, QueryTriggerInteraction::Ignore, nullptr, 0},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(k.origin, k.direction, hit, k.maxDistance, k.mask, k.triggers);
        if (!k.expected) {
            EXPECT_FALSE(got) << k.name << " hit " << (hit.collider ? hit.collider->gameObject()->name : "");
            continue;
        }
        ASSERT_TRUE(got) << k.name;
        EXPECT_EQ(hit.collider->gameObject()->name, k.expected) << k.name;
        EXPECT_NEAR(hit.distance, k.distance, 0.02f) << k.name;
        // Rebuilding the point from the normalised direction shows that distance is in metres, not
        // in multiples of the direction given, which matters for the case with a direction 40
        // long.
        EXPECT_NEAR(Vector3::Distance(hit.point, k.origin + k.direction.normalized() * hit.distance), 0, 1e-3f)
            << k.name;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 5, 5}, Vector3::down(), hit));
    EXPECT_EQ(hit.transform, holder->transform()) << "the owning body's transform";
    EXPECT_EQ(hit.rigidbody, holder->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    std::vector<RaycastHit> hits;
    // Both lie on the ray, at 9.5 m and 14.5 m from the origin, and the order is part of the
    // check: nearest first, with triggers included by default.
    EXPECT_EQ(Physics::RaycastAll({0, 1, -5}, {0, 0, 1}, hits, 100, def), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, sphere);
    EXPECT_EQ(hits[1].collider, trigger);
    (void)capsule;
}

TEST_F(PhysicsWorldTest, TerrainRaysMeetTheSurfaceTheMeshDraws) {
    auto* t = Make<TerrainCollider>("Ground", {-10, 0, -10});
    std::vector<float> h{0, 0, 2, 0, 3, 1, 1, 0, 0};  // 3 x 3, a saddle of cells
    t->SetHeights(h, 3, 3, 20, 20);
    // The points come in pairs on either side of a cell's x = z diagonal, because a cell's height
    // depends on how it is split into triangles. The first cell has corners 0, 0, 0 and 3: at
    // local (3, 8) a split along that diagonal gives 0.9, a split along the other gives 0.3.
    // SampleHeight takes local coordinates, hence the + 10 for a terrain placed at -10.
    for (Vector3 p : {Vector3{-7, 0, -2}, Vector3{-2, 0, -7}, Vector3{3, 0, 6}, Vector3{8, 0, 2}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 50, p.z}, Vector3::down(), hit, 100)) << p.x << "," << p.z;
        EXPECT_NEAR(hit.point.y, t->SampleHeight(p.x + 10, p.z + 10), 1e-3f) << p.x << "," << p.z;
    }
}

// The terrain's surface has no depth: a small piece of loot that falls further in a step than half
// its thickness must still land on it, not drop out of the world.
TEST_F(PhysicsWorldTest, AThinBodyFallingFastLandsOnTheTerrain) {
    auto* t = Make<TerrainCollider>("Ground", {-10, 0, -10});
    t->SetHeights(std::vector<float>(9, 0.0f), 3, 3, 20, 20);
    for (float thickness : {0.2f, 0.05f}) {
        auto* piece = Make("Piece", {0, 3, 0});
        piece->SetSize({0.4f, thickness, 0.3f});
        auto* body = piece->gameObject()->AddComponent<Rigidbody>();
        body->SetMass(0.5f);
        // 12 m/s is 0.24 m in a 0.02 s step, against half thicknesses of 0.1 and 0.025, so the
        // piece can pass from wholly above the surface to wholly below it between two steps.
        body->SetVelocity({0, -12, 0});
        Frames(120);
        EXPECT_GT(piece->transform()->position().y, -0.05f) << "thickness " << thickness;
        EXPECT_LT(piece->transform()->position().y, 0.5f) << "thickness " << thickness;
        // Taken away, with a frame run after it, so that the next piece cannot land on this one.
        piece->gameObject()->world().Destroy(piece->gameObject());
        Frames(1);
    }
}

// Only the terrain is earth under its surface: a crate set on the floor of a standing mesh under
// its roof (a lean-to, the roof sloping down over the floor) stays on the floor, under the roof.
TEST_F(PhysicsWorldTest, ACrateUnderAMeshRoofStaysOnItsFloor) {
    auto* hut = Make<MeshCollider>("Hut", {0, 0, 0});
    // The first four corners are the floor at y = 0, the last four the roof, rising from 0.2 at x
    // = -3 to 3 at x = 3. Over the crate's lower side, x = 0, the roof is at 1.6 and the crate's
    // top starts at 1.05, so it fits beneath. Treating everything under a mesh as buried would put
    // it on the roof instead.
    hut->SetTriangles({{-3, 0, -3}, {3, 0, -3}, {3, 0, 3}, {-3, 0, 3}, {-3, 0.2f, -3}, {3, 3, -3}, {3, 3, 3}, {-3, 0.2f, 3}},
                      {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7});
    Rigidbody* crate = Crate({0.5f, 0.55f, 0});
    Frames(120);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ShapeCastsAndOverlaps) {
    Ground();
    auto* box = Make("Box", {0, 1, 5});
    auto* volume = Make<SphereCollider>("Volume", {4, 1, 5});
    volume->SetIsTrigger(true);
    RaycastHit hit;
    // The distance is how far the sphere's centre travels: the box face is at z = 4.5 and the
    // radius is 0.5, so 4.0.
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, 0, 1}, hit, 10));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 4.0f, 0.02f);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 1, 5}, 0.2f, found), 1);
    // The box, the trigger and the ground are 1.5, 1.5 and 1 m from the centre, all within 2.2;
    // ignoring triggers leaves two.
    EXPECT_EQ(Physics::OverlapSphere({2, 1, 5}, 2.2f, found, LayerMask::All()), 3);
    EXPECT_EQ(Physics::OverlapSphere({2, 1, 5}, 2.2f, found, LayerMask::All(), QueryTriggerInteraction::Ignore), 2);
    EXPECT_EQ(Physics::OverlapBox({0, 3, 5}, {1, 0.4f, 1}, found), 0);
    // The second argument holds half extents. From y = 1.8 a half height of 0.4 reaches down to
    // 1.4, below the box's top at 1.5; read as a full height it would stop at 1.6 and find
    // nothing.
    EXPECT_EQ(Physics::OverlapBox({0, 1.8f, 5}, {1, 0.4f, 1}, found), 1);
    EXPECT_EQ(box->ClosestPoint({0, 5, 5}), Vector3(0, 1.5f, 5));
    EXPECT_EQ(box->ClosestPoint({0.1f, 1, 5}), Vector3(0.1f, 1, 5)) << "inside";
}

TEST_F(PhysicsWorldTest, TheCollisionMatrixKeepsLayersApart) {
    Ground()->gameObject()->SetLayer(8);
    Rigidbody* ghost = Crate({0, 3, 0});
    ghost->gameObject()->SetLayer(9);
    Rigidbody* crate = Crate({3, 3, 0});
    // Set after the bodies exist and read back with the layers swapped, since a pair has no order.
    // The second crate, on another layer, shows that the ground still holds everything else.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Frames(120);
    EXPECT_LT(ghost->transform()->position().y, -2.0f) << "it fell through";
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ABodyPassingThroughATriggerEntersAndExitsOnceEachOnTheRightStep) {
    Ground();
    auto* gate = Make("Gate", {0, 1, 0});
    gate->SetSize({4, 2, 1});  // z from -0.5 to 0.5
    gate->SetIsTrigger(true);
    auto* seen = gate->gameObject()->AddComponent<Listener>();
    Rigidbody* ball = Make<SphereCollider>("Ball", {0, 1, -3})->gameObject()->AddComponent<Rigidbody>();
    ball->GetComponent<SphereCollider>()->SetRadius(0.25f);
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 2.5f});  // 5 cm a step
    auto* ballHears = ball->gameObject()->AddComponent<Listener>();
    // At 0.05 m a step the ball's front reaches the gate's near face after 2.25 m, about 45 steps,
    // and its back leaves the far face after 3.75 m, about 75 steps. The loop works the steps out
    // from the ball's real position instead of fixing these numbers.
    int enteredAt = -1, exitedAt = -1;
    for (int i = 0; i < 200; ++i) {
        // One frame is one step here, so the position read after it belongs to the step the
        // listener has just counted.
        Frame(0.02f);
        float front = ball->transform()->position().z + 0.25f;
        float back = ball->transform()->position().z - 0.25f;
        if (enteredAt < 0 && front > -0.5f) enteredAt = seen->steps;
        if (exitedAt < 0 && back > 0.5f) exitedAt = seen->steps;
    }
    EXPECT_EQ(seen->Count("trigger enter"), 1);
    EXPECT_EQ(seen->Count("trigger exit"), 1);
    EXPECT_EQ(ballHears->Count("trigger enter"), 1) << "both sides hear it";
    EXPECT_EQ(seen->StepOf("trigger enter"), enteredAt) << "on the step it first overlaps, not before";
    EXPECT_EQ(seen->StepOf("trigger exit"), exitedAt);
}

TEST_F(PhysicsWorldTest, ACharacterHearsExitWhenTheTriggerItStandsInIsDestroyed) {
    Ground();
    auto* player = GameObject::Create("Player");
    player->AddComponent<Character>();
    auto* hears = player->AddComponent<Listener>();
    auto* zone = Make("Warm", {0, 1, 0});
    zone->SetSize({4, 2, 4});
    zone->SetIsTrigger(true);
    Frames(10);
    ASSERT_EQ(hears->Count("trigger enter"), 1);
    // The zone disappears between steps while the player stands in it, so no later overlap test
    // can report the exit; it has to come from the pair that was remembered.
    DestroyImmediate(zone->gameObject());
    Frames(2);
    EXPECT_EQ(hears->Count("trigger exit"), 1);
    ASSERT_FALSE(hears->heard.empty());
    EXPECT_EQ(hears->heard.back().other, "Warm");
}

TEST_F(PhysicsWorldTest, DestroyingInsideAMessageIsSafe) {
    Ground();
    auto* trap = Make("Trap", {0, 1, 0});
    trap->SetSize({4, 2, 4});
    trap->SetIsTrigger(true);
    trap->gameObject()->AddComponent<Listener>()->destroyOtherOnEnter = 1;
    // All three crates start inside the trap, and without gravity they stay there, so several
    // enter messages are due together. Each crate listens too, which means an object on the
    // receiving side of a pair disappears during delivery.
    for (int i = 0; i < 3; ++i) {
        Rigidbody* b = Crate({static_cast<float>(i) - 1, 1, 0});
        b->SetUseGravity(false);
        b->gameObject()->AddComponent<Listener>();
    }
    Frames(5);
    // None left shows more than the absence of a crash: every crate's enter message was delivered
    // in spite of the earlier destructions.
    EXPECT_EQ(FindObjectsOfType<Rigidbody>().size(), 0u);
}

TEST_F(PhysicsWorldTest, CollisionsEnterWithAContactAndExit) {
    Ground();
    Rigidbody* crate = Crate({0, 2, 0});
    auto* hears = crate->gameObject()->AddComponent<Listener>();
    Frames(120);
    // The crate lies on the ground for much of these two seconds, and a lasting contact must not
    // be announced again.
    EXPECT_EQ(hears->Count("collision enter"), 1);
    EXPECT_EQ(hears->heard.front().other, "Ground");
    // At 6 m/s upwards the crate is still about 1.4 m up after 20 frames, so it cannot have landed
    // and entered a second time.
    crate->SetVelocity({0, 6, 0});
    Frames(20);
    EXPECT_EQ(hears->Count("collision exit"), 1);
}

TEST_F(PhysicsWorldTest, BadValuesAreRefusedOrClampedAndNeverReachTheWorld) {
    // Created first, so that warnings raised while the objects are set up are caught as well.
    LogCapture log;
    Ground();
    Rigidbody* crate = Crate({0, 0.5f, 0});
    crate->SetVelocity({NAN, 0, 0});
    crate->AddForce({0, INFINITY, 0});
    auto* flat = Make("Flat", {5, 1, 0});
    flat->SetSize({1, 0, -2});
    auto* empty = Make<MeshCollider>("Empty", {0, 0, 0});
    // The bad pose is left in place for a few frames so that the step really meets it. A valid one
    // then follows, to show that the body recovers.
    crate->transform()->SetPosition({NAN, 0, 0});
    Frames(5);
    crate->transform()->SetPosition({0, 0.5f, 0});
    Frames(30);
    auto logged = [&](const std::string& part) { return log.Contains(LogLevel::Warning, part); };
    EXPECT_TRUE(logged("velocity"));
    EXPECT_TRUE(logged("force"));
    EXPECT_TRUE(logged("pose"));
    EXPECT_TRUE(logged("box size"));
    EXPECT_TRUE(logged("no triangles"));
    Vector3 p = crate->transform()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(p.y, 0.5f, 0.05f) << "the world still simulates";
    RaycastHit hit;
    // The ground lies under this spot too, so a box dropped for its bad size would show up as a
    // hit on the ground and not as a miss.
    EXPECT_TRUE(Physics::Raycast({5, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider, flat) << "clamped to a thin box, still there";
    (void)empty;
}

TEST_F(PhysicsWorldTest, AHingedDoorSwingsAboutItsAxisAndReportsItsSpeed) {
    auto* door = Make("Door", {0.5f, 1, 0});
    door->SetSize({1, 2, 0.1f});
    auto* body = door->gameObject()->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* hinge = door->gameObject()->AddComponent<HingeJoint>();
    // The door is 1 m wide with its centre at x = 0.5, so this local anchor is its edge, at world
    // (0, 1, 0). That point must stay put while the door turns.
    hinge->SetAnchor({-0.5f, 0, 0});
    hinge->SetAxis({0, 1, 0});
    Frames(2);
    // A single push with gravity off: any sinking or tilting found below comes from the hinge and
    // not from the door's weight.
    body->AddTorque({0, 2, 0}, ForceMode::Impulse);
    Frames(10);
    EXPECT_GT(std::fabs(hinge->velocity()), 10.0f);
    EXPECT_NEAR(door->transform()->position().y, 1.0f, 1e-3f);
    Vector3 hingeEnd = door->transform()->TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(Vector3::Distance(hingeEnd, {0, 1, 0}), 0.0f, 0.03f) << "it turns about the anchor";
    EXPECT_GT(Quaternion::Angle(door->transform()->rotation(), Quaternion::identity()), 1.0f) << "it swung";
    EXPECT_NEAR(door->transform()->up().y, 1.0f, 1e-3f) << "about the vertical axis only";
}

}  // namespace

namespace {

TEST_F(PhysicsWorldTest, ASettleWatchMakesTheBodyKinematicOnceItHasBeenStillLongEnough) {
    Ground();
    Rigidbody* crate = Crate({0, 3, 0});
    auto* watch = crate->gameObject()->AddComponent<SettleWatch>();
    watch->settleTime = 0.5f;
    int raised = 0;
    watch->OnSettled.Add([&](SettleWatch*) { ++raised; });
    // A third of a second is shorter than both the settle time and the fall, so being kinematic by
    // now would mean that the watch does not look at movement.
    Frames(20);
    EXPECT_FALSE(crate->isKinematic()) << "still falling";
    Frames(300);
    EXPECT_TRUE(watch->settled());
    EXPECT_TRUE(crate->isKinematic());
    // The body stays still long after settling, so a watch that kept raising the event would be
    // counted here.
    EXPECT_EQ(raised, 1);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsWorldTest, InterpolatedBodiesMoveEveryFrameBetweenSteps) {
    for (bool interpolate : {false, true}) {
        // A fresh world for each mode, so the ball of the first pass is gone before the second is
        // measured.
        world = std::make_unique<World>();
        Rigidbody* ball = Make<SphereCollider>("Ball", {0, 5, 0})->gameObject()->AddComponent<Rigidbody>();
        ball->SetUseGravity(false);
        ball->SetVelocity({1, 0, 0});
        ball->SetInterpolation(interpolate ? RigidbodyInterpolation::Interpolate : RigidbodyInterpolation::None);
        // About 0.07 s, or three steps, lets the motion get under way before frames are compared,
        // so that interpolation has earlier poses to work between.
        Frames(10, 1.0f / 144);
        int still = 0;
        float last = ball->transform()->position().x;
        for (int i = 0; i < 144; ++i) {
            Frame(1.0f / 144);
            float x = ball->transform()->position().x;
            // Compared exactly on purpose: without interpolation the transform is left untouched
            // between steps. About 50 of the 144 frames contain a step, so some 94 should stand
            // still.
            still += x == last;
            EXPECT_GE(x, last) << "never back";
            last = x;
        }
        if (interpolate) {
            EXPECT_EQ(still, 0);
        } else {
            EXPECT_GT(still, 50) << "a 50 Hz step leaves most 144 Hz frames unmoved";
        }
        // 154 frames at 1 m/s is 1.07 m. The tolerance leaves room for the interpolated pose
        // trailing by up to two steps of 2 cm.
        EXPECT_NEAR(last, 1.0f + 10.0f / 144, 0.05f) << interpolate;
    }
}

}  // namespace

namespace {

// A ball of radius 1 as a model lists it: each triangle with corners of its own, so every point
// of the surface is named several times.
void CornerListedBall(std::vector<Vector3>& vertices, std::vector<int>& triangles) {
    const int rings = 8, segments = 16;
    // Ring 0 is the top pole and ring 8 the bottom one, where all segments fall on practically the
    // same point. Segment 16 comes round to segment 0, though rounding can keep the two from being
    // bit for bit equal.
    auto at = [&](int ring, int segment) {
        const float theta = Mathf::PI * static_cast<float>(ring) / rings;
        const float phi = 2 * Mathf::PI * static_cast<float>(segment) / segments;
        return Vector3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
    };
    // Two triangles for each of the 8 x 16 cells, 768 corners in all for only 114 different
    // points. At the poles one triangle of each cell shrinks to a line, so the hull builder is
    // also given triangles without area.
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            for (Vector3 v : {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)}) {
                triangles.push_back(static_cast<int>(vertices.size()));
                vertices.push_back(v);
            }
}

}  // namespace

TEST_F(PhysicsWorldTest, ConvexMeshesKeepTheirShapeFromRepeatedAndFlatPointSets) {
    std::vector<Vector3> ball;
    std::vector<int> ballTriangles;
    CornerListedBall(ball, ballTriangles);
    auto* rock = Make<MeshCollider>("Rock", {0, 0, 0});
    rock->SetTriangles(ball, ballTriangles);
    rock->SetConvex(true);
    // Six points on a plane, one of them inside the others' outline.
    auto* slab = Make<MeshCollider>("Slab", {10, 0, 0});
    slab->SetTriangles({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 2, 3, 4, 5, 2});
    slab->SetConvex(true);
    struct Case {
        const char* name;
        Vector3 origin, direction;
        const char* expected;
        float distance;
    };
    // The rays aim at points that are corners of the ball, both poles and one on the equator, so
    // the expected 5 - 1 = 4 m holds exactly and is not shortened by the flat faces between
    // corners.
    const Case cases[] = {
        {"ball from above", {0, 5, 0}, {0, -1, 0}, "Rock", 4},
        {"ball from the side", {-5, 0, 0}, {1, 0, 0}, "Rock", 4},
        {"ball from below", {0, -5, 0}, {0, 1, 0}, "Rock", 4},
        {"a flat set stays a slab", {10, 5, 0}, {0, -1, 0}, "Slab", 5},
    };
    for (const Case& k : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(k.origin, k.direction, hit)) << k.name;
        EXPECT_EQ(hit.collider->gameObject()->name, k.expected) << k.name;
        // Within the hull's margin of the surface.
        EXPECT_NEAR(hit.distance, k.distance, 0.08f) << k.name;
    }
    // Dropped right over the pole so that it can balance there; there is no ground to catch it.
    // The ball's top at 1 plus half a crate gives 1.5.
    Rigidbody* crate = Crate({0, 3, 0});
    Frames(200);
    EXPECT_NEAR(crate->transform()->position().y, 1.5f, 0.15f) << "a body comes to rest on the ball";
}

TEST_F(PhysicsWorldTest, AStandingTriggerAndAStandingColliderTouchUntilTheGameMovesOneAway) {
    // Neither object has a rigidbody, so both the first touch and the later ones have to be
    // noticed without any body in the pair.
    auto* zone = Make("Zone", {0, 1, 0});
    zone->SetSize({4, 2, 4});
    zone->SetIsTrigger(true);
    auto* seen = zone->gameObject()->AddComponent<Listener>();
    auto* rock = Make("Rock", {0, 1, 0});
    Frames(60);
    EXPECT_EQ(seen->Count("trigger enter"), 1) << "entered once and held";
    EXPECT_EQ(seen->Count("trigger exit"), 0);
    // The rock now spans x from 1 to 2 and the zone ends at 2. A move must make the pair be looked
    // at again, not end it outright.
    rock->transform()->SetPosition({1.5f, 1, 0});
    Frames(10);
    EXPECT_EQ(seen->Count("trigger exit"), 0) << "moved, but still inside";
    rock->transform()->SetPosition({10, 1, 0});
    Frames(3);
    EXPECT_EQ(seen->Count("trigger exit"), 1) << "moved out";
    zone->transform()->SetPosition({10, 1, 0});
    Frames(3);
    EXPECT_EQ(seen->Count("trigger enter"), 2) << "the zone moved onto it";
    rock->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(seen->Count("trigger exit"), 2) << "switched off";
}

// A crowd of warm zones round one fire pit: each zone hears the bodies that come in, never the
// standing pieces or the other zones it overlaps, and switched back it hears the standing rock.
TEST_F(PhysicsWorldTest, ATriggerOnlyBodiesEnterHearsBodiesAlone) {
    auto* zone = Make<SphereCollider>("Zone", {0, 1, 0});
    zone->SetRadius(3);
    zone->SetIsTrigger(true);
    zone->SetBodiesOnly(true);
    auto* seen = zone->gameObject()->AddComponent<Listener>();
    auto* other = Make<SphereCollider>("Other zone", {0.5f, 1, 0});
    other->SetRadius(2);
    other->SetIsTrigger(true);
    other->SetBodiesOnly(true);
    auto* otherSeen = other->gameObject()->AddComponent<Listener>();
    // Stands inside both zones from the start, so the silence below is due to the setting and not
    // to distance.
    Make("Rock", {1, 1, 0});
    Rigidbody* visitor = Crate({10, 1, 0});
    // Kinematic, so it stays where the test puts it; it still counts as a body for the zones.
    visitor->SetIsKinematic(true);
    Frames(10);
    EXPECT_TRUE(seen->heard.empty()) << "a standing rock and another zone are no news";
    EXPECT_EQ(seen->stays, 0);
    visitor->transform()->SetPosition({1, 1, 1});
    Frames(3);
    EXPECT_EQ(seen->Count("trigger enter"), 1) << "a body walks in";
    EXPECT_EQ(otherSeen->Count("trigger enter"), 1);
    ASSERT_FALSE(seen->heard.empty());
    EXPECT_EQ(seen->heard.back().other, "Crate");
    visitor->transform()->SetPosition({10, 1, 0});
    Frames(3);
    EXPECT_EQ(seen->Count("trigger exit"), 1);
    // Nothing moves here: changing the setting alone must make the zone look again at what already
    // lies in it.
    zone->SetBodiesOnly(false);
    Frames(3);
    EXPECT_EQ(seen->Count("trigger enter"), 2) << "an ordinary trigger meets the standing rock";
    EXPECT_EQ(seen->heard.back().other, "Rock");
}

// A placement ghost walks through a zone that forbids building: a trigger that meets triggers
// hears the ordinary zone it moves into (and the zone hears it), never a zone only bodies enter;
// two ordinary zones still never meet.
TEST_F(PhysicsWorldTest, ATriggerThatMeetsTriggersHearsOrdinaryZonesOnly) {
    auto* ghost = Make("Ghost", {20, 1, 0});
    ghost->SetIsTrigger(true);
    // Only the ghost has this set. One side is enough for the pair to meet, and then both sides
    // hear it.
    ghost->SetMeetsTriggers(true);
    auto* ghostHears = ghost->gameObject()->AddComponent<Listener>();
    auto* zone = Make("Zone", {0, 1, 0});
    zone->SetSize({4, 2, 4});
    zone->SetIsTrigger(true);
    auto* zoneHears = zone->gameObject()->AddComponent<Listener>();
    auto* warm = Make<SphereCollider>("Warm zone", {0, 1, 0});
    warm->SetRadius(3);
    warm->SetIsTrigger(true);
    warm->SetBodiesOnly(true);
    auto* warmHears = warm->gameObject()->AddComponent<Listener>();
    auto* other = Make("Other zone", {1, 1, 0});
    other->SetIsTrigger(true);
    Frames(3);
    EXPECT_TRUE(zoneHears->heard.empty()) << "two ordinary zones never meet";
    ghost->transform()->SetPosition({0, 1, 0});
    Frames(3);
    EXPECT_EQ(ghostHears->Count("trigger enter"), 2) << "the zone and the other zone";
    // Only the ghost: the other zone has overlapped this one from the start and is still not
    // reported.
    EXPECT_EQ(zoneHears->Count("trigger enter"), 1);
    EXPECT_TRUE(warmHears->heard.empty()) << "a zone only bodies enter never hears the ghost";
    ghost->transform()->SetPosition({20, 1, 0});
    Frames(3);
    EXPECT_EQ(ghostHears->Count("trigger exit"), 2);
    EXPECT_EQ(zoneHears->Count("trigger exit"), 1);
}

TEST_F(PhysicsWorldTest, CollisionsComeOnlyWhereABodyCanBePushedAndLastWhileItSleeps) {
    Ground();
    auto* wall = Make("Wall", {0, 1, 0});  // standing, sunk into the ground
    auto* wallHears = wall->gameObject()->AddComponent<Listener>();
    Rigidbody* cart = Crate({5, 0.4f, 0});  // kinematic, sunk into the ground
    cart->SetIsKinematic(true);
    auto* cartHears = cart->gameObject()->AddComponent<Listener>();
    Rigidbody* crate = Crate({5, 1.5f, 0});  // falls onto the cart
    auto* crateHears = crate->gameObject()->AddComponent<Listener>();
    Rigidbody* box = Crate({-5, 0.5f, 0});  // rests on the ground and falls asleep
    auto* boxHears = box->gameObject()->AddComponent<Listener>();
    Frames(400);
    EXPECT_EQ(wallHears->Count("collision enter"), 0) << "two standing colliders never meet";
    EXPECT_EQ(cartHears->Count("collision enter"), 1) << "the kinematic cart meets the crate, not the ground";
    // The helper names each of its objects Crate, so here the name means the cart; the ground
    // would read Ground.
    EXPECT_EQ(crateHears->heard.empty() ? "" : crateHears->heard.front().other, "Crate");
    ASSERT_TRUE(box->IsSleeping());
    EXPECT_EQ(boxHears->Count("collision enter"), 1);
    EXPECT_EQ(boxHears->Count("collision exit"), 0) << "asleep on the ground is still touching it";
    // The box is asleep, so setting a velocity has to wake it before the contact can end.
    box->SetVelocity({0, 6, 0});
    Frames(20);
    EXPECT_EQ(boxHears->Count("collision exit"), 1);
}

// Two things at rest keep touching without being looked at again; the game moving one of them
// (the plank taken away, the box lifted) is looked at.
TEST_F(PhysicsWorldTest, ARestingTouchEndsWhenTheGameMovesEitherSide) {
    auto* plank = Make("Plank", {0, -0.5f, 0});
    plank->SetSize({4, 1, 4});
    auto* other = Make("Other plank", {10, -0.5f, 0});
    other->SetSize({4, 1, 4});
    Rigidbody* box = Crate({0, 0.5f, 0});
    Rigidbody* lifted = Crate({10, 0.5f, 0});
    auto* boxHears = box->gameObject()->AddComponent<Listener>();
    auto* liftedHears = lifted->gameObject()->AddComponent<Listener>();
    Frames(300);
    ASSERT_TRUE(box->IsSleeping());
    ASSERT_TRUE(lifted->IsSleeping());
    // Keeps both pairs resting for a while after they fell asleep, so that a touch dropped for
    // want of updates would show as an exit.
    Frames(50);
    EXPECT_EQ(boxHears->Count("collision enter"), 1);
    EXPECT_EQ(boxHears->Count("collision exit"), 0) << "asleep on the plank";
    // The two ways a touch can end: here the support goes while the sleeping box itself is not
    // moved, and next the sleeping box is moved while its support stays.
    plank->transform()->SetPosition({-20, -0.5f, 0});
    lifted->transform()->SetPosition({10, 5, 0});
    // Short enough that neither box has time to land on anything again: the lifted one falls only
    // a few centimetres.
    Frames(5);
    EXPECT_EQ(boxHears->Count("collision exit"), 1) << "the plank was taken from under it";
    EXPECT_EQ(liftedHears->Count("collision exit"), 1) << "lifted off its plank";
}

TEST_F(PhysicsWorldTest, AKinematicBodyLeftStandingPushesAndEntersOnTimeWhenMovedAgain) {
    Ground();
    auto* blade = Make("Paddle", {-3, 1.5f, 0});
    blade->SetSize({1, 3, 1});
    Rigidbody* paddle = blade->gameObject()->AddComponent<Rigidbody>();
    paddle->SetIsKinematic(true);
    Rigidbody* crate = Crate({0, 0.5f, 0});
    auto* crateHears = crate->gameObject()->AddComponent<Listener>();
    // The zone starts at y = 2. The crate's top is at 1 and the paddle's at 3, so only the paddle
    // can enter and the single enter message is its own.
    auto* zone = Make("Zone", {4, 2.75f, 0});
    zone->SetSize({2, 1.5f, 2});  // x from 3 to 5, above the crate pushed ahead of the paddle
    zone->SetIsTrigger(true);
    auto* seen = zone->gameObject()->AddComponent<Listener>();
    Frames(200);  // the paddle stands still long enough to be left alone by the step
    ASSERT_TRUE(crate->IsSleeping());
    int enteredAt = -1;
    for (int i = 0; i < 150; ++i) {
        // Worked out from the loop index so that rounding does not add up. The paddle's front goes
        // from -2.5 to 5: it reaches the crate after about 40 moves and the zone's face at x = 3
        // after about 110, and it is still inside at the end.
        paddle->transform()->SetPosition({-3 + 0.05f * static_cast<float>(i + 1), 1.5f, 0});
        Frame(0.02f);
        if (enteredAt < 0 && paddle->transform()->position().x + 0.5f > 3.0f) enteredAt = seen->steps;
    }
    EXPECT_GT(crate->transform()->position().x, 1.0f) << "pushed along by the paddle";
    EXPECT_EQ(crateHears->heard.empty() ? "" : crateHears->heard.back().other, "Paddle");
    EXPECT_EQ(seen->Count("trigger enter"), 1);
    EXPECT_EQ(seen->StepOf("trigger enter"), enteredAt) << "the first step the moved paddle overlaps";
}

TEST_F(PhysicsWorldTest, ATriggerAndABodyThatStopOverlappingStayUntilOneMovesOut) {
    Ground();
    auto* sensor = Make<SphereCollider>("Sensor", {0, 1, -4});
    sensor->SetRadius(1);
    sensor->SetIsTrigger(true);
    auto* seen = sensor->gameObject()->AddComponent<Listener>();
    Rigidbody* cart = Crate({0, 1, 4});
    cart->SetIsKinematic(true);
    // The centres close from 8 m to 0.4 m apart in 30 moves. They first touch at 1.5 m, the radius
    // plus half the cart, on move 26, and the last ten frames repeat the final pose.
    for (int i = 1; i <= 40; ++i) {  // they meet halfway and stop there, still overlapping
        const float t = static_cast<float>(std::min(i, 30)) / 30.0f;
        sensor->transform()->SetPosition({0, 1, -4 + 3.8f * t});
        cart->transform()->SetPosition({0, 1, 4 - 3.8f * t});
        Frame(0.02f);
    }
    ASSERT_EQ(seen->Count("trigger enter"), 1);
    const int staysBefore = seen->stays, stepsBefore = seen->steps;
    Frames(120, 0.02f);
    EXPECT_EQ(seen->Count("trigger exit"), 0) << "neither moved again";
    // Differences are compared because the steps before the two met had no stay.
    EXPECT_EQ(seen->stays - staysBefore, seen->steps - stepsBefore) << "a stay each step";
    // The cart's face is now at z = 0.9 and the sensor's edge at 0.8, a gap small enough that a
    // loosely padded bound could still call it an overlap.
    cart->transform()->SetPosition({0, 1, 1.4f});  // 10 cm clear of the sensor
    const int movedAt = seen->steps + 1;
    Frame(0.02f);
    EXPECT_EQ(seen->StepOf("trigger exit"), movedAt) << "out on the step after the move";
}

TEST_F(PhysicsWorldTest, TriggerMessagesFollowTheBodyTheTriggerBelongsToNow) {
    auto* rock = Make("Rock", {0, 1, 0});  // standing in the sensor
    (void)rock;
    auto* holder = GameObject::Create("Holder");
    auto* holderHears = holder->AddComponent<Listener>();
    auto* other = GameObject::Create("Other");
    other->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* otherHears = other->AddComponent<Listener>();
    auto* sensor = Make<SphereCollider>("Sensor", {0, 1, 0});
    sensor->SetIsTrigger(true);
    sensor->transform()->SetParent(holder->transform());
    // Counts the stays of three steps. Stays tell who is being told at the moment, while an enter
    // would need the rock to leave and come back each time the owner changes.
    auto heard = [&](Listener* l) {
        const int before = l->stays;
        Frames(3, 0.02f);
        return l->stays - before;
    };
    EXPECT_EQ(heard(holderHears), 0) << "no body: only the sensor's own object hears";
    holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
    EXPECT_EQ(heard(holderHears), 3) << "a body added above it";
    sensor->transform()->SetParent(other->transform());
    EXPECT_EQ(heard(holderHears), 0) << "moved under another body";
    EXPECT_EQ(heard(otherHears), 3);
    // Disabling must not hand the sensor back to itself or to a body further up; only destroying
    // the component, below, ends the ownership.
    other->GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(heard(otherHears), 3) << "a disabled body is still the one it belongs to";
    DestroyImmediate(other->GetComponent<Rigidbody>());
    EXPECT_EQ(heard(otherHears), 0) << "its body destroyed";
}
