/*
 * Builds a navmesh from the geometry of its object's scene, on a worker thread or in place, and
 * hands it to NavWorld. Build copies all input into a job before any thread starts, so the worker
 * needs nothing from the surface. Poll or WaitForBuild then joins the worker and runs Finish,
 * which sets the state and installs the mesh; until one of them does, a background build stays
 * Building.
 */
#include "engine/nav/NavMeshSurface.h"

#include <atomic>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/storage/ContentPaths.h"
#include "engine/storage/DataDirectory.h"

namespace engine {

struct NavBuildJob {
    NavGeometry geometry;
    NavMeshBuildSettings settings;
    std::filesystem::path cacheFile;
    std::uint64_t key = 0;
    std::string scene;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    NavBuildResult result;
    std::thread thread;

    void Run() {
        result = RunNavBuild(geometry, settings, cacheFile, key, &cancel);
        // Stored last, so whoever reads true here finds result fully written.
        done.store(true);
    }
    ~NavBuildJob() {
        // The flag goes up before the join to let the build stop early; destroying a std::thread
        // still joinable would end the program.
        cancel.store(true);
        if (thread.joinable()) thread.join();
    }
};

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Start() { Build(); }

void NavMeshSurface::OnDisable() {
    Cancel();
    if (auto* n = NavWorld::Find(gameObject()->world())) n->RemoveSurface(this);
}

void NavMeshSurface::Cancel() {
    // Blocks until a running worker has returned, then drops its result uninstalled.
    job_.reset();
    if (state_ == State::Building) state_ = State::Idle;
}

void NavMeshSurface::Build() {
    if (!isActiveAndEnabled()) return;
    Cancel();
    World& world = gameObject()->world();
    NavWorld::Of(world).AddSurface(this);
    const int scene = gameObject()->sceneHandle();
    auto job = std::make_unique<NavBuildJob>();
    job->scene = world.SceneName(scene);
    job->geometry = CollectNavGeometry(world, scene);
    job->settings = settings_;
    std::filesystem::path sceneFile;
    // Scene names become file names: only plain ones get a cache.
    if (IsPlainName(job->scene)) {
        sceneFile = ContentPath("scenes/" + job->scene + ".json");
        if (useCache_ && DataDirectory::IsSet()) job->cacheFile = DataDirectory::Get() / "navmesh" / (job->scene + ".navmesh");
    }
    job->key = NavCacheKey(sceneFile, job->geometry, settings_);
    state_ = State::Building;
    job_ = std::move(job);
    if (background_) {
        // The raw pointer stays valid when job_ is moved from, as the job itself keeps its heap
        // address.
        NavBuildJob* j = job_.get();
        job_->thread = std::thread([j] { j->Run(); });
    } else {
        job_->Run();
        Finish();
    }
}

void NavMeshSurface::WaitForBuild() {
    if (!job_) return;
    if (job_->thread.joinable()) job_->thread.join();
    Finish();
}

namespace {
std::atomic<bool> gInstallAtNextStep{false};
}

void NavMeshSurface::SetInstallAtNextStep(bool on) { gInstallAtNextStep.store(on); }
bool NavMeshSurface::installAtNextStep() { return gInstallAtNextStep.load(); }

void NavMeshSurface::Poll() {
    // With the install flag set, this waits for an unfinished build instead of leaving it to a
    // later poll.
    if (job_ && (job_->done.load() || gInstallAtNextStep.load())) WaitForBuild();
}

void NavMeshSurface::Finish() {
    // Emptying job_ first makes further Poll and WaitForBuild calls do nothing until the next
    // Build.
    std::unique_ptr<NavBuildJob> job = std::move(job_);
    if (job->thread.joinable()) job->thread.join();
    NavBuildResult& r = job->result;
    const std::string where = "[NavMesh] " + job->scene + ": ";
    for (const std::string& m : r.messages) Log::Warning(where + m);
    fromCache_ = r.fromCache;
    buildSeconds_ = r.seconds;
    tiles_ = r.data ? r.data->tiles : 0;
    polys_ = r.data ? r.data->polys : 0;
    NavWorld& nav = NavWorld::Of(gameObject()->world());
    if (!r.data || r.data->polys == 0) {
        // Failed takes triangles, no data and a message; 500 triangles yielding data with 0
        // polygons count as Empty.
        state_ = job->geometry.triangleCount() > 0 && !r.data && !r.messages.empty() ? State::Failed : State::Empty;
        Log::Warning(where + "no walkable geometry; its agents stay off the mesh");
        nav.Install(this, nullptr);
        return;
    }
    state_ = State::Ready;
    Log::Info(where + std::to_string(tiles_) + " tiles, " + std::to_string(polys_) + " polygons, " +
              (fromCache_ ? "read from the cache" : "built") + " in " + std::to_string(static_cast<int>(buildSeconds_ * 1000)) +
              " ms");
    nav.Install(this, std::move(r.data));
}

}  // namespace engine
