// Every piece of loot the game drops, thrown onto each kind of ground from low and high, slowly and
// fast: it must come to rest on the ground, never inside or under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Settings.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kGroundLayer = 8;
constexpr int kLootLayer = 9;  // pieces of loot pass through one another: each falls alone
constexpr float kStep = 0.02f;

struct LootShape {
    std::string name;
    Vector3 size, center;
};

// The pick-up templates' boxes, one of each size, and the bag that items thrown out of the
// inventory go into.
std::vector<LootShape> LootShapes() {
    std::vector<LootShape> shapes;
    auto json = LoadContentJson("settings/CollectableTemplates.json");
    const Json* list = json ? json->Find("Templates") : nullptr;
    if (!list) return shapes;
    auto vec = [](const Json* v) {
        return v ? Vector3{v->Find("x")->AsFloat(), v->Find("y")->AsFloat(), v->Find("z")->AsFloat()} : Vector3{};
    };
    for (const Json& t : list->Elements()) {
        LootShape s{t.Find("Prefab")->AsString(), vec(t.Find("Size")), vec(t.Find("Center"))};
        const bool seen = std::any_of(shapes.begin(), shapes.end(), [&](const LootShape& o) {
            return o.size == s.size && o.center == s.center;
        });
        if (!seen) shapes.push_back(s);
    }
    shapes.push_back({"TrashBag", {0.45f, 0.4f, 0.45f}, {0, 0.2f, 0}});
    return shapes;
}

enum class Ground { Terrain, Floor, Slope };
const char* Name(Ground g) { return g == Ground::Terrain ? "terrain" : g == Ground::Floor ? "floor box" : "slope"; }

struct Drop {
    const LootShape* shape;
    float height, speed;
    BoxCollider* box;
    Rigidbody* body;
    int still = 0;
    bool done = false;
};

class DropTableTest : public kvtest::WorldTest, public testing::WithParamInterface<Ground> {
protected:
    DropTableTest() { Physics::IgnoreLayerCollision(kLootLayer, kLootLayer); }
    ~DropTableTest() override { Physics::ResetSettings(); }

    GameObject* MakeGround(Ground g) {
        auto* go = GameObject::Create("Ground");
        go->SetLayer(kGroundLayer);
        if (g == Ground::Terrain) {
            // Rolling snow as the locations have it: cells of about 1.5 m, a few metres of relief,
            // reaching 70 m past every drop point so a piece thrown down hard and bouncing off
            // the relief still lands on it.
            constexpr int n = 129;
            std::vector<float> h(n * n);
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x)
                    h[z * n + x] = 1.2f * std::sin(x * 0.37f) * std::cos(z * 0.29f) + 0.6f * std::sin((x + 2 * z) * 0.71f);
            go->transform()->SetPosition({-100, 0, -100});
            go->AddComponent<TerrainCollider>()->SetHeights(h, n, n, 200, 200);
        } else {
            go->transform()->SetPosition({0, -0.5f, 0});
            if (g == Ground::Slope) go->transform()->SetEulerAngles({0, 0, 10});
            go->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        }
        return go;
    }

    // Whether a point lies beside the ground MakeGround makes, not over it.
    static bool OffTheGround(Ground g, Vector3 at) {
        const float half = g == Ground::Terrain ? 50.0f : 200.0f;
        return std::abs(at.x) > half || std::abs(at.z) > half;
    }

    static std::string Describe(const Drop& d, Ground g) {
        const Vector3 at = d.body->transform()->position();
        return d.shape->name + " dropped on the " + Name(g) + " from " + std::to_string(d.height) + " m at " +
               std::to_string(d.speed) + " m/s (now at " + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
               std::to_string(at.z) + ")";
    }

    // How far the box's lowest corner lies above the ground under it, across the surface
    // (negative: inside).
    static float Clearance(const BoxCollider& box) {
        const Transform* t = box.transform();
        float lowest = Mathf::Infinity;
        for (int i = 0; i < 8; ++i) {
            const Vector3 half = box.size() * 0.5f;
            const Vector3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
            const Vector3 at = t->TransformPoint(box.center() + corner);
            RaycastHit hit;
            if (!Physics::Raycast({at.x, 200, at.z}, Vector3::down(), hit, 400, LayerMask(1 << kGroundLayer)))
                return -Mathf::Infinity;
            lowest = std::min(lowest, (at.y - hit.point.y) * hit.normal.y);
        }
        return lowest;
    }
};

// Each loot shape is dropped from each height under 200 seeds: a seed picks where it falls, how it
// is turned and how fast it is thrown down (0 to 40 m/s). All of a ground's drops fall at once,
// each stepped only until it rests. A piece at rest may lie a little into the ground, as any
// Bullet contact settles at a 50 Hz step (about gravity * dt^2 / 0.2, 2 cm), never deeper.
TEST_P(DropTableTest, EveryPieceOfLootRestsOnTheGroundItIsDroppedOn) {
    const std::vector<LootShape> shapes = LootShapes();
    ASSERT_GE(shapes.size(), 10u) << "the pick-up templates were not read";
    constexpr int kSeeds = 200;
    constexpr float kRestingDepth = 0.05f;
    {
        const Ground ground = GetParam();
        GameObject* groundObject = MakeGround(ground);
        std::vector<Drop> drops;
        for (const LootShape& shape : shapes) {
            for (float height : {0.5f, 3.0f, 10.0f, 30.0f}) {
                for (int seed = 0; seed < kSeeds; ++seed) {
                    std::mt19937 rng(static_cast<unsigned>(seed * 7919 + drops.size()));
                    std::uniform_real_distribution<float> u(0, 1);
                    const float x = -30 + 60 * u(rng), z = -30 + 60 * u(rng);
                    RaycastHit hit;
                    ASSERT_TRUE(Physics::Raycast({x, 200, z}, Vector3::down(), hit, 400));
                    auto* go = GameObject::Create(shape.name);
                    go->SetLayer(kLootLayer);
                    go->transform()->SetPosition({x, hit.point.y + height, z});
                    go->transform()->SetEulerAngles({360 * u(rng), 360 * u(rng), 360 * u(rng)});
                    auto* box = go->AddComponent<BoxCollider>();
                    box->SetSize(shape.size);
                    box->SetCenter(shape.center);
                    auto* body = go->AddComponent<Rigidbody>();
                    body->SetMass(0.5f);
                    const float speed = 40 * u(rng);
                    body->SetVelocity({0, -speed, 0});
                    drops.push_back({&shape, height, speed, box, body});
                }
            }
        }
        PhysicsWorld& physics = PhysicsWorld::Of(*world);
        size_t left = drops.size();
        size_t rolledOff = 0;
        for (int step = 0; step < 1500 && left > 0; ++step) {
            physics.Step(kStep);
            for (Drop& d : drops) {
                if (d.done) continue;
                d.still = d.body->speed() < 0.05f && d.body->angularVelocity().magnitude() < 0.1f ? d.still + 1 : 0;
                const Vector3 at = d.body->transform()->position();
                const bool lost = at.y < -60;
                if (d.still < 15 && !lost) continue;
                if (lost && OffTheGround(ground, at)) {
                    // Bounced past the edge of the test's ground (the locations are walled by
                    // their rims): it fell beside the ground, not through it.
                    ++rolledOff;
                } else {
                    const float clearance = Clearance(*d.box);
                    EXPECT_GT(clearance, -kRestingDepth) << Describe(d, ground) << " lies " << -clearance
                                                         << " m inside it";
                }
                d.done = true;
                --left;
                // A piece at rest leaves the world, so the step costs only what is still falling.
                world->DestroyImmediate(d.body->gameObject());
            }
        }
        for (Drop& d : drops)
            if (!d.done) {
                ADD_FAILURE() << Describe(d, ground) << " is still moving after 30 s, " << Clearance(*d.box)
                              << " m above it";
                world->DestroyImmediate(d.body->gameObject());
            }
        // A rare hard bounce may carry a piece off a ground of this size; many would mean the
        // contacts throw pieces about.
        EXPECT_LE(rolledOff * 1000, drops.size()) << rolledOff << " of " << drops.size() << " drops left the "
                                                  << Name(ground);
        world->DestroyImmediate(groundObject);
    }
}

INSTANTIATE_TEST_SUITE_P(Grounds, DropTableTest, testing::Values(Ground::Terrain, Ground::Floor, Ground::Slope),
                         [](const testing::TestParamInfo<Ground>& info) {
                             return info.param == Ground::Terrain ? "Terrain" : info.param == Ground::Floor ? "FloorBox" : "Slope";
                         });

}  // namespace
