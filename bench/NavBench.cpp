// Navigation through our layer beside the same Detour calls made directly on the same mesh:
// 100 agents stepping in one frame, paths across the first location, and the location's navmesh
// build with and without its cache.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPrefabs.h"
#include "engine/nav/NavWorld.h"
#include "engine/prefabs/PhysicsPrefabs.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Also sizes the setup: Scene01 allows twice this many agents and samples twice this many
// candidate points.
constexpr int kAgents = 100;
constexpr float kDt = 1.0f / 60.0f;

// SCENE_01 loaded with its navmesh built (no cache), and points on the mesh spread over it.
struct Scene01 {
    std::unique_ptr<World> world;
    NavWorld* nav = nullptr;
    std::vector<Vector3> points;
    // The order matters: prefabs are registered before the scene that may use them is loaded, and
    // the mesh is finished before points are sampled on it. The points come from fixed formulas,
    // so each benchmark that builds a Scene01 works from the same places.
    Scene01() {
        Log::SetConsoleLevel(LogLevel::Error);
        Time::Reset();
        world = std::make_unique<World>();
        RegisterRenderPrefabs();
        RegisterPhysicsPrefabs();
        RegisterNavPrefabs();
        SceneManager::LoadScene("SCENE_01");
        FrameLoop::Step(*world, kDt);
        if (auto* s = world->FindObjectOfType<NavMeshSurface>()) {
            // The location's own crowd holds 64; room for the bench's hundred.
            NavMeshBuildSettings settings = s->settings();
            settings.maxAgents = 2 * kAgents;
            s->SetSettings(settings);
            s->SetUseCache(false);
            // Builds again after the new settings are in place, and waits, because the sampling
            // below needs the finished mesh.
            s->Build();
            s->WaitForBuild();
        }
        nav = NavWorld::Find(*world);
        for (int i = 0; i < 2 * kAgents; ++i) {
            // A spiral without random numbers: each index turns about 137.5 degrees, and the
            // radius stays from 20 up to, but not including, 90. Index 1 gives 20 + 37 = 57; index
            // 2 gives 20 + (74 - 70) = 24.
            const float a = i * 2.39996f, r = 20 + std::fmod(i * 37.0f, 70.0f);
            NavMeshHit hit;
            // Candidates with no mesh in reach are dropped, so points can hold fewer than 200
            // entries.
            if (NavMesh::SamplePosition({std::cos(a) * r, 0, std::sin(a) * r}, hit, 10, NavMesh::AllAreas))
                points.push_back(hit.position);
        }
    }
    // Wraps round, so callers may add offsets freely: with 190 points, index 195 gives point 5.
    // Needs at least one point.
    Vector3 Point(size_t i) const { return points[i % points.size()]; }
};

// Path ends across the map: each point with the one farthest from it.
std::vector<std::pair<Vector3, Vector3>> Pairs(const Scene01& s) {
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (const Vector3& a : s.points) {
        // Starts at the point itself, so a lone point is paired with itself. The strict comparison
        // keeps the earlier of two equally far points.
        const Vector3* far = &a;
        for (const Vector3& b : s.points)
            if (Vector3::SqrDistance(a, b) > Vector3::SqrDistance(a, *far)) far = &b;
        pairs.push_back({a, *far});
    }
    return pairs;
}

// Calls the navigation step directly instead of running a frame, so the rest of the frame loop is
// not timed. The counters are read after the loop, to show that the agents were on the mesh and
// still had somewhere to go.
void BM_AgentsStep100OurLayer(benchmark::State& state) {
    Scene01 s;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        auto* go = GameObject::Create("Agent");
        go->transform()->SetPosition(s.Point(static_cast<size_t>(i)));
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(s.Point(static_cast<size_t>(i) + 17));
    }
    int turn = 0;
    for (auto _ : state) {
        s.nav->Step(kDt);
        // Every 600 steps, 10 s of simulated time, each agent gets a new target, since agents that
        // have arrived would make later steps cheaper. The offset grows by 7 each time: agent 3
        // heads for point 10 at step 600 and point 17 at step 1200. Issuing the requests is
        // untimed; the path work they cause in later steps is timed.
        if (++turn % 600 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(s.Point(i + static_cast<size_t>(turn / 600) * 7));
            state.ResumeTiming();
        }
    }
    int moving = 0;
    // Counts an agent once whether it has a path, awaits one, or both.
    for (auto* a : agents) moving += a->hasPath() || a->pathPending();
    state.counters["on mesh"] = static_cast<double>(std::count_if(agents.begin(), agents.end(), [](auto* a) { return a->isOnNavMesh(); }));
    state.counters["moving"] = moving;
}
BENCHMARK(BM_AgentsStep100OurLayer)->Unit(benchmark::kMicrosecond);

// The same agents on a crowd of Detour's own over the same mesh: only dtCrowd::update.
void BM_AgentsStep100RawCrowd(benchmark::State& state) {
    Scene01 s;
    // Borrowed from the scene, which must outlive the crowd built on its mesh.
    const NavMeshData& d = *s.nav->data();
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(kAgents, 2.0f, d.mesh);
    dtQueryFilter* f = crowd->getEditableFilter(0);
    // Accepts a polygon with at least one flag bit set; a polygon whose flags are 0 is still
    // refused.
    f->setIncludeFlags(0xffff);
    // Zeroed first, so the query filter type stays 0 and the agents use the filter edited above.
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.0f;
    p.maxAcceleration = 8;
    p.maxSpeed = 3.5f;
    // With a radius of 0.5 this looks 6 m around for neighbours and walls, and the next line gives
    // 15 m for path optimisation.
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 3;
    const float ext[3] = {1, 2, 1};
    // Requests a move by agent index. Detour wants a polygon and a position on it, so the point is
    // looked up first, in a box reaching 1 m sideways and 2 m up and down. Passing &t.x relies on
    // x, y and z lying next to each other in Vector3.
    auto target = [&](int i, size_t k) {
        dtPolyRef ref = 0;
        float at[3];
        const Vector3 t = s.Point(k);
        d.query->findNearestPoly(&t.x, ext, f, &ref, at);
        crowd->requestMoveTarget(i, ref, at);
    };
    for (int i = 0; i < kAgents; ++i) {
        const Vector3 at = s.Point(static_cast<size_t>(i));
        // The returned index is not kept: a fresh crowd fills its slots in order, so the i-th
        // agent added has index i, which target relies on.
        crowd->addAgent(&at.x, &p);
        target(i, static_cast<size_t>(i) + 17);
    }
    int turn = 0;
    for (auto _ : state) {
        crowd->update(kDt, nullptr);
        // The same schedule and offsets as the benchmark of our layer, so both crowds are sent to
        // the same points at the same steps.
        if (++turn % 600 == 0) {
            state.PauseTiming();
            for (int i = 0; i < kAgents; ++i) target(i, static_cast<size_t>(i) + static_cast<size_t>(turn / 600) * 7);
            state.ResumeTiming();
        }
    }
    // The crowd came from Detour's allocator and has no other owner.
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_AgentsStep100RawCrowd)->Unit(benchmark::kMicrosecond);

void BM_CalculatePathOurLayer(benchmark::State& state) {
    Scene01 s;
    const auto pairs = Pairs(s);
    // One path object serves all the queries.
    NavMeshPath path;
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        NavMesh::CalculatePath(pairs[i].first, pairs[i].second, NavMesh::AllAreas, path);
        corners += path.corners().size();
        i = (i + 1) % pairs.size();
    }
    // Mean corners per query, to set beside the raw Detour figure: a clear difference would mean
    // the two sides are not finding the same paths.
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
    float metres = 0;
    for (auto& [a, b] : pairs) metres += Vector3::Distance(a, b);
    // Mean straight-line distance between the ends, not the length of the paths found.
    state.counters["metres"] = metres / static_cast<float>(pairs.size());
}
BENCHMARK(BM_CalculatePathOurLayer)->Unit(benchmark::kMicrosecond);

// The raw side's query on the mesh our layer uses, with the filter and box our layer starts from.
struct RawQuery {
    // Not owned: it belongs to the scene's navigation data, so a RawQuery must not outlive its
    // Scene01.
    dtNavMeshQuery* q;
    dtQueryFilter f;
    float ext[3] = {1, 2, 1};
    explicit RawQuery(const Scene01& s) : q(s.nav->data()->query) { f.setIncludeFlags(0xffff); }
    // Returns 0 when the box around p holds no polygon the filter accepts.
    dtPolyRef Nearest(Vector3 p, float* at) const {
        dtPolyRef ref = 0;
        q->findNearestPoly(&p.x, ext, &f, &ref, at);
        return ref;
    }
};

// What CalculatePath does, as Detour calls: both ends onto the mesh, findPath, findStraightPath.
void BM_CalculatePathRawDetour(benchmark::State& state) {
    Scene01 s;
    const auto pairs = Pairs(s);
    const RawQuery raw(s);
    dtNavMeshQuery* q = raw.q;
    // Room for 256 polygons, and below for 256 corners of three floats. These sizes must change
    // together with the limits passed to the two calls, which write straight into the buffers.
    std::vector<dtPolyRef> polys(256);
    std::vector<float> straight(256 * 3);
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        float pa[3], pb[3];
        // Looked up inside the timed loop because CalculatePath is also given plain positions.
        const dtPolyRef a = raw.Nearest(pairs[i].first, pa), b = raw.Nearest(pairs[i].second, pb);
        int n = 0, ns = 0;
        q->findPath(a, b, pa, pb, &raw.f, polys.data(), &n, 256);
        // Pulls the polygon corridor into corners, counting the start and the end: an unobstructed
        // path gives 2. The null arguments decline the per-corner flags and polygon references.
        q->findStraightPath(pa, pb, polys.data(), n, straight.data(), nullptr, nullptr, &ns, 256);
        corners += static_cast<size_t>(ns);
        i = (i + 1) % pairs.size();
    }
    state.counters["corners"] = static_cast<double>(corners) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CalculatePathRawDetour)->Unit(benchmark::kMicrosecond);

// dtNavMeshQuery::findPath alone, ends already on the mesh.
void BM_FindPathRawDetour(benchmark::State& state) {
    Scene01 s;
    const auto pairs = Pairs(s);
    const RawQuery raw(s);
    struct Ends { dtPolyRef a, b; float pa[3], pb[3]; };
    // Filled before timing, so the gap between this benchmark and the full raw one is the cost of
    // the lookups and the straightening.
    std::vector<Ends> ends(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) {
        ends[k].a = raw.Nearest(pairs[k].first, ends[k].pa);
        ends[k].b = raw.Nearest(pairs[k].second, ends[k].pb);
    }
    std::vector<dtPolyRef> polys(256);
    size_t i = 0;
    for (auto _ : state) {
        int n = 0;
        raw.q->findPath(ends[i].a, ends[i].b, ends[i].pa, ends[i].pb, &raw.f, polys.data(), &n, 256);
        // Nothing else reads n, so this keeps the result from being discarded as unused.
        benchmark::DoNotOptimize(n);
        i = (i + 1) % ends.size();
    }
}
BENCHMARK(BM_FindPathRawDetour)->Unit(benchmark::kMicrosecond);

// The location's navmesh from its gathered geometry, as the surface's worker makes it.
void NavBuild(benchmark::State& state, bool cached) {
    Scene01 s;
    // Gathered once outside the loop: the rows time the build or the cache read, not the walk over
    // the scene.
    const NavGeometry g = CollectNavGeometry(*s.world, s.world->activeScene());
    const NavMeshBuildSettings settings = s.world->FindObjectOfType<NavMeshSurface>()->settings();
    const auto file = std::filesystem::temp_directory_path() / "kelvaro-navbench" / "SCENE_01.navmesh";
    // Clears a file left by an earlier run, so the cached row reads what the untimed build below
    // writes.
    std::filesystem::remove(file);
    const std::uint64_t key = NavCacheKey({}, g, settings);
    if (cached) RunNavBuild(g, settings, file, key, nullptr);
    int polys = 0;
    for (auto _ : state) {
        // The uncached row passes an empty path and so names no cache file; the key is the same in
        // both.
        NavBuildResult r = RunNavBuild(g, settings, cached ? file : std::filesystem::path{}, key, nullptr);
        polys = r.data ? r.data->polys : 0;
        // A rebuild would also return a mesh, so the source is checked to keep a slow build from
        // being reported as a cache read.
        if (cached && !r.fromCache) state.SkipWithError("the cache was not read");
    }
    state.counters["polygons"] = polys;
    state.counters["triangles"] = g.triangleCount();
    std::filesystem::remove(file);
}
void BM_BuildScene01WithoutCache(benchmark::State& state) { NavBuild(state, false); }
void BM_BuildScene01FromCache(benchmark::State& state) { NavBuild(state, true); }
BENCHMARK(BM_BuildScene01WithoutCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildScene01FromCache)->Unit(benchmark::kMillisecond);

}  // namespace
