// Physics through our layer beside the same Bullet calls made directly on the same world: ray
// casts, a fixed step of many resting and some moving bodies, and the character's move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

void Terrain(float size, int res) {
    auto* go = GameObject::Create("Ground");
    go->transform()->SetPosition({-size / 2, 0, -size / 2});
    std::vector<float> h(static_cast<size_t>(res) * res);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x)
            h[static_cast<size_t>(z) * res + x] = 1.5f * std::sin(x * 0.3f) * std::cos(z * 0.25f);
    go->AddComponent<TerrainCollider>()->SetHeights(std::move(h), res, res, size, size);
}

// A level of rocks and crates on hills, and rays cast across it as the game's view rays are.
struct RayScene {
    std::unique_ptr<World> world;
    std::vector<Vector3> origins, directions;
    RayScene() {
        Time::Reset();
        world = std::make_unique<World>();
        Terrain(200, 97);
        for (int i = 0; i < 400; ++i) {
            auto* go = GameObject::Create("Rock");
            go->transform()->SetPosition({std::fmod(i * 37.0f, 180.0f) - 90, 1, std::fmod(i * 53.0f, 180.0f) - 90});
            if (i % 2) go->AddComponent<BoxCollider>()->SetSize({1.5f, 2, 1.5f});
            else go->AddComponent<SphereCollider>()->SetRadius(1.2f);
        }
        for (int i = 0; i < 256; ++i) {
            float a = i * 0.0245f;
            origins.push_back({std::cos(a) * 50, 1.7f, std::sin(a) * 50});
            directions.push_back(Vector3{-std::cos(a * 3), -0.05f, -std::sin(a * 3)} * 3.0f);  // unnormalised
        }
        FrameLoop::Step(*world, 0.02f);
    }
};

void BM_RaycastOurLayer(benchmark::State& state) {
    RayScene s;
    PhysicsWorld& physics = PhysicsWorld::Of(*s.world);
    RaycastHit hit;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += physics.Raycast(s.origins[i], s.directions[i], hit, 300.0f, LayerMask::DefaultRaycastLayers(),
                                QueryTriggerInteraction::UseGlobal);
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % s.origins.size();
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOurLayer);

void BM_RaycastRawBullet(benchmark::State& state) {
    RayScene s;
    btDiscreteDynamicsWorld& raw = *PhysicsWorld::Of(*s.world).impl()->dynamics;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        Vector3 d = s.directions[i].normalized();
        btVector3 from = ToBt(s.origins[i]), to = ToBt(s.origins[i] + d * 300.0f);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        raw.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
        i = (i + 1) % s.origins.size();
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastRawBullet);

// 1,000 crates resting (asleep) on the ground in rows and 100 balls drifting and turning in the
// air above them, settled before timing starts.
struct StepScene {
    std::unique_ptr<World> world;
    StepScene() {
        Time::Reset();
        world = std::make_unique<World>();
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        for (int i = 0; i < 1000; ++i) {
            auto* go = GameObject::Create("Crate");
            go->transform()->SetPosition({(i % 40) * 2.0f - 40, 0.5f, (i / 40) * 2.0f - 25});
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < 100; ++i) {
            auto* go = GameObject::Create("Ball");
            go->transform()->SetPosition({(i % 10) * 6.0f - 30, 20, (i / 10) * 6.0f - 30});
            go->AddComponent<SphereCollider>();
            auto* b = go->AddComponent<Rigidbody>();
            b->SetUseGravity(false);
            b->SetAngularDrag(0);
            b->SetVelocity({0.3f * std::sin(i * 1.0f), 0, 0.3f * std::cos(i * 1.0f)});
            b->SetAngularVelocity({0, 2, 1});
        }
        PhysicsWorld& p = PhysicsWorld::Of(*world);
        for (int i = 0; i < 300; ++i) p.Step(0.02f);
    }
};

void BM_FixedStepOurLayer(benchmark::State& state) {
    StepScene s;
    PhysicsWorld& p = PhysicsWorld::Of(*s.world);
    for (auto _ : state) p.Step(0.02f);
    state.counters["bodies"] = p.bodyCount();
}
BENCHMARK(BM_FixedStepOurLayer)->Unit(benchmark::kMicrosecond);

void BM_FixedStepRawBullet(benchmark::State& state) {
    StepScene s;
    btDiscreteDynamicsWorld& raw = *PhysicsWorld::Of(*s.world).impl()->dynamics;
    for (auto _ : state) raw.stepSimulation(0.02f, 0, 0.02f);
    state.counters["bodies"] = raw.getNumCollisionObjects() - 1;
}
BENCHMARK(BM_FixedStepRawBullet)->Unit(benchmark::kMicrosecond);

// One frame's move of a character walking round on hills among rocks.
void BM_CharacterMove(benchmark::State& state) {
    RayScene s;
    auto* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 3, 0});
    auto* c = player->AddComponent<Character>();
    FrameLoop::StepFrames(*s.world, 60, 1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.01f;
        c->SetMovementDirection({std::cos(a), 0, std::sin(a)});
        c->movement()->Move(1.0f / 60);
    }
    state.counters["walking"] = c->movementMode() == MovementMode::Walking;
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
