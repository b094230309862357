// Every location as the game builds it, headless on Mesa's CPU rasteriser (so frame times are
// only comparable between locations and runs, far above what a GPU takes): the scene's build, the
// navmesh built cold (no cache) and read back from its cache, and frames drawn from the main
// arrival at 1280 x 720 with their draw calls and triangles, and SCENE_01 with its camera's image
// effects off, as the scene has them and with all five camera effects. Each row reports its budget beside
// it: 3 s for a cached load, 16.7 ms a frame. Pine forests made of primitives are where the draw
// calls grow. Last, each location played headless as a scripted run plays it (the null renderer's
// culling, the silent loopback audio): the player walks for 1,200 frames from the main arrival.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlayerWalk.h"
#include "app/Bootstrap.h"
#include "app/Options.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/ui/Screen.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/ChromaticAberrationMobile.h"
#include "game/world/MobileBloom.h"
#include "game/world/MobileSSAO.h"
#include "game/world/MobileTextureVignette.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kLocations[] = {"SCENE_01", "SCENE_02", "SCENE_03_1", "SCENE_04",
                                  "SCENE_05", "SCENE_06", "SCENE_07", "SCENE_08"};

// The game started once (services, prefabs, a data directory for the navmesh cache), then each
// location loaded into it as a scene move does.
struct Game {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kelvaro-locations-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::World> world;
    std::string error;
    Game() {
        std::filesystem::remove_all(dir);
        // Past the tutorial: every location is seen through the player's camera, as on any visit
        // after the first.
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "Kelvaro.Quillmere") << kvbench::PastTutorialSave();
        world = std::make_unique<engine::World>();
        Options options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seed = 7;
        if (!BootstrapGame(options, *world, error)) return;
        engine::FrameLoop::StepFrames(*world, 90);
    }
    ~Game() {
        world.reset();
        SingletonInstances::ClearAll();
        engine::Services::Reset();
        engine::MainThreadQueue::Main().Clear();
        std::filesystem::remove_all(dir);
    }
    // Loads the scene and waits for its navmesh; the seconds of each part.
    bool Load(const std::string& scene, bool cached, double& build, double& navmesh) {
        SaveSystem::ClearInstances();
        const auto start = Clock::now();
        if (!engine::SceneManager::LoadScene(scene)) return false;
        const auto built = Clock::now();
        auto surfaces = engine::FindObjectsOfType<engine::NavMeshSurface>();
        if (surfaces.empty()) return false;
        surfaces.front()->SetUseCache(cached);
        engine::FrameLoop::Step(*world, 1.0f / 60.0f);  // Start: the build begins
        surfaces.front()->WaitForBuild();
        const auto done = Clock::now();
        build = std::chrono::duration<double>(built - start).count();
        navmesh = std::chrono::duration<double>(done - built).count();
        return surfaces.front()->state() == engine::NavMeshSurface::State::Ready;
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_LocationLoad(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    const std::string scene = kLocations[state.range(0)];
    const bool cached = state.range(1) != 0;
    double build = 0, navmesh = 0, builds = 0, navs = 0;
    double warmBuild = 0, warmNav = 0;
    // The cached rows read what an earlier load wrote.
    if (cached && !game.Load(scene, true, warmBuild, warmNav)) {
        state.SkipWithError(("cannot load " + scene).c_str());
        return;
    }
    for (auto _ : state) {
        if (!game.Load(scene, cached, build, navmesh)) {
            state.SkipWithError(("cannot load " + scene).c_str());
            return;
        }
        state.SetIterationTime(build + navmesh);
        builds += build;
        navs += navmesh;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["build_s"] = builds / n;
    state.counters["navmesh_s"] = navs / n;
    if (cached) state.counters["budget_s"] = 3.0;
    state.SetLabel(scene + (cached ? " cached" : " cold"));
}
BENCHMARK(BM_LocationLoad)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {0, 1}})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The scene loaded with the GPU device ready and what it draws uploaded; nullptr (the row skipped)
// when either is missing.
engine::GraphicsDevice* ReadyToDraw(benchmark::State& state, Game& game, const std::string& scene) {
    std::string why;
    engine::GraphicsDevice* device = engine::GraphicsDevice::ForCapture(&why);
    if (!game.error.empty() || !device) {
        state.SkipWithError(game.error.empty() ? ("no OpenGL context: " + why).c_str() : game.error.c_str());
        return nullptr;
    }
    double build = 0, navmesh = 0;
    if (!game.Load(scene, true, build, navmesh)) {
        state.SkipWithError(("cannot load " + scene).c_str());
        return nullptr;
    }
    engine::FrameLoop::StepFrames(*game.world, 30);
    engine::Screen::SetSize(1280, 720);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    device->renderer().Capture(*game.world, rgba, w, h, nullptr);  // uploads what is drawn
    return device;
}

// Frames from the main arrival (where the scene puts the player), each finished on the GPU.
void BM_LocationFrame(benchmark::State& state) {
    Game& game = TheGame();
    const std::string scene = kLocations[state.range(0)];
    engine::GraphicsDevice* device = ReadyToDraw(state, game, scene);
    if (!device) return;
    for (auto _ : state) {
        device->renderer().Render(*game.world);
        glFinish();
    }
    const auto& stats = device->renderer().lastStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["budget_ms"] = 16.7;
    state.SetLabel(scene);
}
BENCHMARK(BM_LocationFrame)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// SCENE_01's frames with the player camera's image effects: 0 none (switched off), 1 the scene's
// own (the colour adjustment and vignette), 2 those with the four other camera effects added
// (bloom, chromatic aberration, occlusion with its depth-and-normals pass, textured vignette).
// Budget: the whole frame within 16.7 ms, and the effects within 4 ms of the row without them.
void BM_Scene01CameraEffects(benchmark::State& state) {
    Game& game = TheGame();
    engine::GraphicsDevice* device = ReadyToDraw(state, game, "SCENE_01");
    if (!device) return;
    engine::GameObject* go = game.world->FindByPath("Player/Head/CameraParent/PlayerCamera");
    engine::Camera* camera = go ? go->GetComponent<engine::Camera>() : nullptr;
    if (!camera) {
        state.SkipWithError("SCENE_01 has no player camera");
        return;
    }
    const auto own = go->GetComponents<engine::ImageEffect>();
    std::vector<engine::Component*> added;
    const engine::DepthTextureMode depthMode = camera->depthTextureMode();
    if (state.range(0) == 0)
        for (auto* e : own) e->SetEnabled(false);
    if (state.range(0) == 2) {
        added = {go->AddComponent<MobileBloom>(), go->AddComponent<ChromaticAberrationMobile>(),
                 go->AddComponent<MobileSSAO>(), go->AddComponent<MobileTextureVignette>()};
    }
    device->renderer().Render(*game.world);  // the effects' materials and targets made
    for (auto _ : state) {
        device->renderer().Render(*game.world);
        glFinish();
    }
    state.counters["draw_calls"] = device->renderer().lastStats().drawCalls;
    state.counters["budget_ms"] = 16.7;
    state.counters["effects_budget_ms"] = 4;
    state.SetLabel(state.range(0) == 0 ? "no effects" : state.range(0) == 1 ? "the scene's effects" : "all five effects");
    for (auto* c : added) engine::DestroyImmediate(c);
    for (auto* e : own) e->SetEnabled(true);
    camera->SetDepthTextureMode(depthMode);
}
BENCHMARK(BM_Scene01CameraEffects)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Each location played from its main arrival for 1,200 frames (20 s) with the player walking, as
// a headless run plays it: the null renderer's culling and the loopback audio mixed each frame.
// The mean, median and 99th percentile of a frame, the metres walked and the frames alive; a
// player that stood or died is an error, not a time.
void BM_LocationWalking(benchmark::State& state) {
    constexpr int kFrames = 1200;
    Game& game = TheGame();
    const std::string scene = kLocations[state.range(0)];
    double build = 0, navmesh = 0;
    if (!game.error.empty() || !game.Load(scene, true, build, navmesh)) {
        state.SkipWithError(game.error.empty() ? ("cannot load " + scene).c_str() : game.error.c_str());
        return;
    }
    engine::World& world = *game.world;
    const int render = engine::RenderSystem::Install(world);
    const auto audio = engine::AudioDevice::OpenLoopback();
    const int mixer = engine::AudioSystem::Install(world, true);
    engine::FrameLoop::StepFrames(world, 60);  // the navmesh comes into use, the first sounds start
    std::string fault;
    std::vector<double> frames;
    for (auto _ : state) {
        kvbench::PlayerWalk walk;
        frames.clear();
        double total = 0;
        for (int i = 0; i < kFrames; ++i) {
            walk.BeforeFrame(i);
            const auto start = Clock::now();
            engine::FrameLoop::Step(world, 1.0f / 60.0f);
            frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            total += frames.back();
        }
        walk.End();
        fault = walk.Fault();
        if (!fault.empty()) break;
        state.SetIterationTime(total);
        std::sort(frames.begin(), frames.end());
        state.counters["mean_ms"] = total / kFrames * 1e3;
        state.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
        state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1e3;
        state.counters["walked_m"] = walk.metres();
        state.counters["alive_frames"] = walk.aliveFrames();
    }
    world.RemoveSystem(mixer);
    world.RemoveSystem(render);
    if (!fault.empty()) state.SkipWithError((scene + ": " + fault).c_str());
    state.SetLabel(scene);
}
BENCHMARK(BM_LocationWalking)->DenseRange(0, 7)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
