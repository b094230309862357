// The construction mode in SCENE_01 with 300 pieces standing: six cabins of 2 x 3 floors, their ten
// walls, six flat roofs and 28 pieces of furniture each. Four cases, each against its budget:
// - Choose: choosing a recipe, which switches the zones of all 300 pieces (their colliders
//   entering and leaving the physics world) and makes the preview; at most 4 ms.
// - PreviewFrame: one frame of a live floor preview on open snow (the aim ray, the pose, the turn,
//   the four corner rays and the look); at most 0.3 ms of our code beside the physics step, with the
//   share of Bullet's ray queries timed apart on the same rays.
// - Build: a floor built at the preview, with the marking of shared places over all pieces; at most
//   1 ms. TakeApart: that floor torn down, with the freeing pass over all pieces; at most 1 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Scene01Run.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/construction/ConstructionDummy.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionObject.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionPieces.h"
#include "game/construction/ConstructionVision.h"

using engine::Vector3;
using T = ConstructionObjectTypes;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

float GroundAt(float x, float z) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast({x, 80, z}, {0, -1, 0}, hit, 200.0f, engine::LayerMask(1 << 0),
                                 engine::QueryTriggerInteraction::Ignore))
        return hit.point.y;
    return 0.0f;
}

void Place(T type, Vector3 at, float yaw) {
    engine::GameObject* go = engine::Instantiate(PieceTemplateName(type), at, nullptr);
    if (!go) return;
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0, yaw, 0});
}

// A cabin of 2 x 3 floor cells with its corner at `origin`: 6 floors, the 10 outer walls, 6 roofs
// and 28 pieces of furniture, 50 pieces.
void Cabin(Vector3 origin) {
    constexpr float cell = 3.0f;
    const float deck = 0.5f;
    const float wallTop = deck + 2.8f;
    for (int x = 0; x < 2; ++x)
        for (int z = 0; z < 3; ++z) {
            const Vector3 centre = origin + Vector3{cell * static_cast<float>(x), 0, cell * static_cast<float>(z)};
            Place(T::Basement, centre, 0);
            Place(T::RoofFlat, centre + Vector3{0, wallTop, 0}, 0);
        }
    for (int z = 0; z < 3; ++z) {
        const float zc = cell * static_cast<float>(z);
        Place(z == 1 ? T::WallWithWindow : T::Wall, origin + Vector3{-1.5f, deck, zc}, 270);
        Place(T::Wall, origin + Vector3{4.5f, deck, zc}, 90);
    }
    for (int x = 0; x < 2; ++x) {
        const float xc = cell * static_cast<float>(x);
        Place(x == 0 ? T::WallWithDoor : T::Wall, origin + Vector3{xc, deck, -1.5f}, 180);
        Place(T::Wall, origin + Vector3{xc, deck, 7.5f}, 0);
    }
    const T furniture[] = {T::Bench1, T::Table2, T::Armchair2, T::Hanger, T::Bench2, T::Table1, T::Armchair1};
    int n = 0;
    for (int x = 0; x < 2; ++x)
        for (int z = 0; z < 3; ++z)
            for (const Vector3 offset : {Vector3{-0.8f, 0, -0.8f}, Vector3{0.8f, 0, -0.8f}, Vector3{-0.8f, 0, 0.8f},
                                         Vector3{0.8f, 0, 0.8f}, Vector3{0, 0, 0}}) {
                if (n == 28) break;
                Place(furniture[n % 7], origin + Vector3{cell * static_cast<float>(x), deck, cell * static_cast<float>(z)} + offset, 0);
                ++n;
            }
}

struct Village {
    kvbench::Scene01Run run;
    ConstructionHandler* handler = nullptr;
    ConstructionVision* vision = nullptr;
    Vector3 open{};
    bool ok = false;

    Village() {
        if (!run.ok()) return;
        handler = run.world().FindObjectOfType<ConstructionHandler>();
        vision = run.world().FindObjectOfType<ConstructionVision>();
        if (!handler || !vision) return;
        for (int i = 0; i < 6; ++i) {
            const float x = -40.0f + 16.0f * static_cast<float>(i % 3);
            const float z = 25.0f + 14.0f * static_cast<float>(i / 3);
            Cabin({x, GroundAt(x, z), z});
        }
        engine::FrameLoop::StepFrames(run.world(), 5, 1.0f / 60.0f);
        open = {12, 0, -8};
        open.y = GroundAt(open.x, open.z);
        handler->EnterConstructionMode();
        ok = ConstructionObject::ScenePieces().size() >= 300;
    }
    void Frame() { engine::FrameLoop::Step(run.world(), 1.0f / 60.0f); }
    // The floor's preview resting on the open snow, its touches settled.
    void FloorPreviewOnOpenSnow() {
        handler->OnChooseObjectToBuild(T::Basement);
        ConstructionVisionData aim;
        aim.HitPoint = open;
        aim.HitPosition = open;
        vision->DisableVision();
        vision->SetConstructionData(aim);
        for (int i = 0; i < 4; ++i) Frame();
    }
};

void Choose(benchmark::State& state) {
    Village village;
    if (!village.ok) {
        state.SkipWithError("the village did not stand");
        return;
    }
    double total = 0;
    long runs = 0;
    bool wall = false;
    for (auto _ : state) {
        wall = !wall;
        const auto start = Clock::now();
        village.handler->OnChooseObjectToBuild(wall ? T::Wall : T::Basement);
        total += Ms(start);
        ++runs;
    }
    state.counters["ms"] = total / static_cast<double>(runs);
    state.counters["budget_ms"] = 4.0;
    state.counters["pieces"] = static_cast<double>(ConstructionObject::ScenePieces().size());
}
BENCHMARK(Choose)->Unit(benchmark::kMillisecond)->Iterations(40);

void PreviewFrame(benchmark::State& state) {
    Village village;
    if (!village.ok) {
        state.SkipWithError("the village did not stand");
        return;
    }
    village.FloorPreviewOnOpenSnow();
    village.vision->EnableVision();
    ConstructionDummy* dummy = village.handler->CurrentDummy();
    double ours = 0, physics = 0, rays = 0;
    long runs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        village.vision->UpdateBuildAim();
        village.handler->Update();
        ours += Ms(start);
        // The same queries alone: the aim's ray and the floor's four corner rays.
        const engine::Transform* eye = village.vision->transform();
        const Vector3 at = dummy ? dummy->transform()->position() : village.open;
        start = Clock::now();
        std::vector<engine::RaycastHit> hits;
        engine::Physics::RaycastAll(eye->position(), eye->forward(), hits, 8.0f,
                                    engine::LayerMask((1 << 0) | (1 << PieceLayer) | (1 << ZoneLayer)),
                                    engine::QueryTriggerInteraction::Collide);
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                engine::RaycastHit hit;
                engine::Physics::Raycast(at + Vector3{x, 0.5f, z}, {0, -1, 0}, hit, 5.0f,
                                         engine::LayerMask((1 << 0) | (1 << 8) | (1 << PieceLayer)),
                                         engine::QueryTriggerInteraction::Ignore);
            }
        rays += Ms(start);
        start = Clock::now();
        engine::PhysicsWorld::Of(village.run.world()).Step(1.0f / 60.0f);
        physics += Ms(start);
        ++runs;
    }
    const double n = static_cast<double>(runs);
    state.counters["ours_ms"] = (ours - rays) / n;
    state.counters["bullet_rays_ms"] = rays / n;
    state.counters["physics_step_ms"] = physics / n;
    state.counters["budget_ms"] = 0.3;
}
BENCHMARK(PreviewFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BuildAndTakeApart(benchmark::State& state) {
    Village village;
    if (!village.ok) {
        state.SkipWithError("the village did not stand");
        return;
    }
    const std::shared_ptr<const ConstructionObjectConfig> floor = ConstructionRecipes::Game().FirstOf(T::Basement);
    double build = 0, apart = 0;
    long runs = 0, refused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        village.FloorPreviewOnOpenSnow();
        ConstructionObject* before = village.handler->LastBuilt();
        state.ResumeTiming();
        auto start = Clock::now();
        village.handler->OnPressBuildButton(*floor);
        const double built = Ms(start);
        ConstructionObject* piece = village.handler->LastBuilt();
        if (!piece || piece == before) {
            ++refused;
            continue;
        }
        start = Clock::now();
        ConstructionHandler::TearDown(*piece);
        apart += Ms(start);
        build += built;
        ++runs;
        state.PauseTiming();
        for (int i = 0; i < 8; ++i) village.Frame();
        state.ResumeTiming();
    }
    if (runs == 0) {
        state.SkipWithError("the floor's preview was never allowed on the open snow");
        return;
    }
    state.counters["build_ms"] = build / static_cast<double>(runs);
    state.counters["take_apart_ms"] = apart / static_cast<double>(runs);
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["budget_ms"] = 1.0;
}
BENCHMARK(BuildAndTakeApart)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
