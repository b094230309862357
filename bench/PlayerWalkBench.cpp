// Frames of SCENE_01 with the player walking, headless, as the game runs them: the whole start-up
// path (Init, the save system, the scene), then 10,000 frames in which the player walks back and
// forth (W for 5 s, S for 5 s) over the terrain. Reports the median and 99th percentile of a
// frame, and the shares of the frame spent in physics (fixed steps and the character's move after
// Update), in routines (routines, timed callbacks and tweens) and in UI (event dispatch and layout
// passes), so later additions show what they cost.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Services.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stamps around the frame's phases. Systems registered on a fresh World run before any the game
// adds (the start stamps); those registered once the scene is loaded run after them (the ends).
struct PhaseClock {
    Clock::time_point mark;
    double physics = 0, routines = 0, ui = 0;
    void Start() { mark = Clock::now(); }
    void Add(double& to) { to += std::chrono::duration<double>(Clock::now() - mark).count(); }
};

void BM_Scene01PlayerWalking(benchmark::State& state) {
    const int frames = 10000;
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() / ("kelvaro-walk-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<double> frameTimes;
        PhaseClock clock;
        {
            engine::World world;
            engine::Input::Reset();
            world.AddSystem(engine::FramePhase::EarlyUpdate, [&] { clock.Start(); });
            world.AddSystem(engine::FramePhase::FixedStep, [&] { clock.Start(); });
            world.AddSystem(engine::FramePhase::Update, [&] { clock.Start(); });
            world.AddSystem(engine::FramePhase::Animation, [&] { clock.Add(clock.routines); });
            world.AddSystem(engine::FramePhase::PreRender, [&] { clock.Start(); });
            Options options;
            options.headless = true;
            options.dataDir = dir.string();
            options.seed = 7;
            std::string error;
            if (!BootstrapGame(options, world, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            engine::RenderSystem::Install(world);
            engine::FrameLoop::StepFrames(world, 120);  // Init, then SCENE_01 with the player
            if (!PlayerManager::Instance()) {
                state.SkipWithError("no player in SCENE_01");
                return;
            }
            world.AddSystem(engine::FramePhase::EarlyUpdate, [&] { clock.Add(clock.ui); });
            world.AddSystem(engine::FramePhase::FixedStep, [&] { clock.Add(clock.physics); });
            // The character moves in the Update phase's systems; routines follow them.
            world.AddSystem(engine::FramePhase::Update, [&] {
                clock.Add(clock.physics);
                clock.Start();
            });
            world.AddSystem(engine::FramePhase::PreRender, [&] { clock.Add(clock.ui); });
            clock = PhaseClock{};

            frameTimes.reserve(frames);
            for (int i = 0; i < frames; ++i) {
                const int leg = (i / 300) % 2;
                if (i % 300 == 0) {
                    engine::Input::KeyUp(leg ? "w" : "s");
                    engine::Input::KeyDown(leg ? "s" : "w");
                }
                const auto start = Clock::now();
                engine::FrameLoop::Step(world, 1.0f / 60.0f);
                frameTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            }
            world.SendApplicationQuit();
            SingletonInstances::ClearAll();
        }
        engine::Services::Reset();
        engine::MainThreadQueue::Main().Clear();
        engine::Input::Reset();
        std::filesystem::remove_all(dir);

        double total = 0;
        for (double t : frameTimes) total += t;
        std::sort(frameTimes.begin(), frameTimes.end());
        state.SetIterationTime(total);
        state.counters["median_ms"] = frameTimes[frameTimes.size() / 2] * 1e3;
        state.counters["p99_ms"] = frameTimes[frameTimes.size() * 99 / 100] * 1e3;
        state.counters["physics_share"] = clock.physics / total;
        state.counters["routines_share"] = clock.routines / total;
        state.counters["ui_share"] = clock.ui / total;
    }
}
BENCHMARK(BM_Scene01PlayerWalking)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
