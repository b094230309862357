#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMesh.h"

namespace engine {

struct NavBuildJob;

// A scene's navmesh: built at Start from the static colliders and terrain of the surface's own
// scene (colliders on no body, not triggers, not on an object with a NavMeshObstacle). The
// build runs on a worker thread while the scene plays; the mesh is put in use at the first frame
// after it is done. With a data directory set, the built tiles are cached there by a key of the
// scene file, the geometry and the settings, so the next load only reads them back.
class NavMeshSurface : public Behaviour {
public:
    enum class State { Idle, Building, Ready, Empty, Failed };

    NavMeshSurface();
    ~NavMeshSurface() override;

    const NavMeshBuildSettings& settings() const { return settings_; }
    // Takes effect at the next build.
    void SetSettings(const NavMeshBuildSettings& s) { settings_ = s; }
    bool buildInBackground() const { return background_; }
    void SetBuildInBackground(bool b) { background_ = b; }
    bool useCache() const { return useCache_; }
    void SetUseCache(bool c) { useCache_ = c; }

    State state() const { return state_; }
    bool loadedFromCache() const { return fromCache_; }
    // Seconds the latest build took on its thread (reading the cache, or building).
    double buildSeconds() const { return buildSeconds_; }
    int tileCount() const { return tiles_; }
    int polygonCount() const { return polys_; }

    // Headless runs must repeat frame by frame: with this on, a background build is put in use
    // at the first navigation step after it started, waiting for the worker if it is not done.
    static void SetInstallAtNextStep(bool on);
    static bool installAtNextStep();

    // Starts a build now (again), in the background unless that is off.
    void Build();
    // Waits for a build in progress and puts its mesh in use (tests, tools, benches).
    void WaitForBuild();

    void Start() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    // Installs a finished background build; called by the navigation system each frame.
    void Poll();
    void Finish();
    void Cancel();

    NavMeshBuildSettings settings_;
    bool background_ = true;
    bool useCache_ = true;
    State state_ = State::Idle;
    bool fromCache_ = false;
    double buildSeconds_ = 0;
    int tiles_ = 0, polys_ = 0;
    std::unique_ptr<NavBuildJob> job_;
};

}  // namespace engine
