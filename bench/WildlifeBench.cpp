// Fifty animals in SCENE_01 with their whole brain (goals, senses, combat vision, decisions,
// bites, movement, routes, looks and voices), headless, as the game runs them: the location's own
// spawned animals plus wolves, hares and deer made from the same templates and spread over the
// mesh. Reports the mean and worst frame with the animals and the same frames with them switched
// off (the difference is what the animals cost; the budget is 2 ms a frame), the worst total over a
// combat-vision period (0.5 s, thirty frames), and the crowd step of our navigation layer with the
// animals' own agents beside a crowd of Detour's own holding the same agents, positions and
// destinations on the same mesh.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "Scene01Run.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIMovementController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kAnimals = 50;
constexpr int kFrames = 600;
constexpr int kCombatVisionPeriod = 30;  // frames in its 0.5 s update
constexpr float kDt = 1.0f / 60.0f;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// A slot past the tutorial on Normal in the first location.
const char* const kSave =
    R"({"SaveVersion": 5, "SaveSlots": {"Slots": {"Slot1": {"Tutorial": {"IsTutorialCompleted": true,)"
    R"( "IsCutscenePassed": true, "IsContextTutorialPassed": true},)"
    R"( "Difficulty": {"IsDifficultyChoosen": true, "Difficulty": "Normal"}}}}, "ActiveSlotType": "Slot1"})";

std::vector<AIController*> Animals(engine::World& world) {
    std::vector<AIController*> animals;
    for (AIController* a : world.FindObjectsOfType<AIController>())
        if (a->gameObject()->activeInHierarchy()) animals.push_back(a);
    return animals;
}

// Tops the location's spawned animals up to fifty with walkers spread over the mesh, away from
// the hut, so each walks its species' routes, perceives and hunts as a spawned one does.
void AddAnimals(engine::World& world) {
    const char* species[] = {"Wolf", "Rabbit", "Deer"};
    engine::GameObject* parent = nullptr;
    for (engine::GameObject* go : world.FindObjectsOfType<engine::GameObject>())
        if (go->name == "Animals" && !go->transform()->parent()) parent = go;
    int made = static_cast<int>(Animals(world).size());
    for (int i = 0; made < kAnimals && i < 4 * kAnimals; ++i) {
        const float a = static_cast<float>(i) * 2.39996f, r = 25.0f + std::fmod(static_cast<float>(i) * 37.0f, 60.0f);
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition({std::cos(a) * r, 0, std::sin(a) * r}, hit, 10, engine::NavMesh::AllAreas))
            continue;
        engine::PrefabContext ctx(world, std::string(species[i % 3]) + " bench #" + std::to_string(i), engine::Json::Object({}),
                                  parent ? parent->transform() : nullptr);
        engine::GameObject* go = engine::PrefabRegistry::Build(species[i % 3], ctx);
        auto* animal = go ? go->GetComponent<AIController>() : nullptr;
        if (!animal) continue;
        if (parent) go->transform()->SetParent(parent->transform(), false);
        animal->Create();
        if (auto* movement = go->GetComponent<AIMovementController>()) movement->TeleportToPosition(hit.position);
        ++made;
    }
}

struct FrameFigures {
    double mean = 0, worst = 0, worstPeriod = 0;
};

FrameFigures StepFrames(engine::World& world) {
    FrameFigures f;
    double total = 0, period = 0;
    for (int i = 0; i < kFrames; ++i) {
        const auto start = Clock::now();
        engine::FrameLoop::Step(world, kDt);
        const double t = Seconds(start);
        total += t;
        period += t;
        f.worst = std::max(f.worst, t);
        if ((i + 1) % kCombatVisionPeriod == 0) {
            f.worstPeriod = std::max(f.worstPeriod, period);
            period = 0;
        }
    }
    f.mean = total / kFrames;
    return f;
}

// Our crowd step, then Detour's own crowd with the same agents, positions, sizes, speeds and
// destinations on the same mesh: only dtCrowd::update is timed on the raw side.
void NavFigures(engine::World& world, benchmark::State& state) {
    engine::NavWorld* nav = engine::NavWorld::Find(world);
    const engine::NavMeshData* d = nav ? nav->data() : nullptr;
    if (!d) return;
    std::vector<engine::NavMeshAgent*> agents;
    for (engine::NavMeshAgent* a : world.FindObjectsOfType<engine::NavMeshAgent>())
        if (a->isActiveAndEnabled() && a->isOnNavMesh()) agents.push_back(a);

    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) nav->Step(kDt);
    const double ours = Seconds(start) / kFrames;

    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(static_cast<int>(agents.size()) + 1, 2.0f, d->mesh);
    dtQueryFilter* f = crowd->getEditableFilter(0);
    f->setIncludeFlags(0xffff);
    const float ext[3] = {1, 2, 1};
    for (engine::NavMeshAgent* a : agents) {
        dtCrowdAgentParams p{};
        p.radius = a->radius();
        p.height = a->height();
        p.maxAcceleration = a->acceleration();
        p.maxSpeed = std::max(a->speed(), 0.1f);
        p.collisionQueryRange = p.radius * 12;
        p.pathOptimizationRange = p.radius * 30;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = 3;
        const engine::Vector3 at = a->transform()->position();
        const int index = crowd->addAgent(&at.x, &p);
        dtPolyRef ref = 0;
        float target[3];
        const engine::Vector3 to = a->destination();
        d->query->findNearestPoly(&to.x, ext, f, &ref, target);
        if (index >= 0 && ref) crowd->requestMoveTarget(index, ref, target);
    }
    // Our agents have long had their paths; the raw crowd plans its own first, untimed.
    for (int i = 0; i < 60; ++i) crowd->update(kDt, nullptr);
    start = Clock::now();
    for (int i = 0; i < kFrames; ++i) crowd->update(kDt, nullptr);
    const double raw = Seconds(start) / kFrames;
    dtFreeCrowd(crowd);

    state.counters["agents"] = static_cast<double>(agents.size());
    state.counters["nav_ours_ms"] = ours * 1e3;
    state.counters["nav_raw_ms"] = raw * 1e3;
    state.counters["nav_ratio"] = raw > 0 ? ours / raw : 0;
}

void BM_Scene01FiftyAnimals(benchmark::State& state) {
    for (auto _ : state) {
        FrameFigures with, without;
        {
            kvbench::Scene01Run run(false, kSave);
            if (!run.ok()) {
                state.SkipWithError(run.error().c_str());
                return;
            }
            engine::World& world = run.world();
            engine::Log::SetConsoleLevel(engine::LogLevel::Error);
            // The navmesh builds on a worker; frames this light could outrun it, so wait for it.
            for (auto* surface : world.FindObjectsOfType<engine::NavMeshSurface>()) surface->WaitForBuild();
            engine::FrameLoop::StepFrames(world, 120);  // its navmesh in use and the spawner done
            AddAnimals(world);
            engine::FrameLoop::StepFrames(world, 60);  // every animal brought to life and walking
            const std::vector<AIController*> animals = Animals(world);
            state.counters["animals"] = static_cast<double>(animals.size());

            with = StepFrames(world);
            NavFigures(world, state);
            for (AIController* a : animals) a->gameObject()->SetActive(false);
            without = StepFrames(world);
        }

        state.SetIterationTime(with.mean * kFrames);
        state.counters["frame_ms"] = with.mean * 1e3;
        state.counters["worst_frame_ms"] = with.worst * 1e3;
        state.counters["worst_period_ms"] = with.worstPeriod * 1e3;
        state.counters["frame_without_ms"] = without.mean * 1e3;
        state.counters["animals_ms"] = (with.mean - without.mean) * 1e3;
        state.counters["budget_ms"] = 2.0;
    }
}
BENCHMARK(BM_Scene01FiftyAnimals)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
