// Frames of SCENE_01 with the player walking, headless, as the game runs them: the whole start-up
// path (Init, the save system, the scene) from a slot past the tutorial, then 20,000 frames in
// which the player walks back and forth (W for 5 s, S for 5 s) over the terrain, with the silent
// loopback audio a headless run mixes. The metres walked and the frames alive are reported; a
// walk whose player stood or died reports an error instead of a time. Reports the median and 99th percentile of a frame and the shares of the frame spent in
// physics (fixed steps and the character's move after Update), navigation (the crowd's step),
// animation, culling, audio, UI (event dispatch and layout passes, camera blends) and behaviours
// (the game's own Update, FixedUpdate and LateUpdate, routines and timed callbacks: what is left),
// so later additions show what they cost, and how much the resident memory grew over the walk
// once the scene's first 1,000 frames have passed.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "PlayerWalk.h"
#include "Scene01Run.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"

namespace {


using Clock = std::chrono::steady_clock;

// Seconds of the frame each engine system took, sorted into the frame's areas by phase; the
// physics systems are told apart from the navigation step in the Update phase by their ids.
struct FrameProfile {
    int physicsFixed = 0, physicsFrame = 0;
    double physics = 0, navigation = 0, animation = 0, culling = 0, audio = 0, ui = 0, scenes = 0;
    void Add(int id, engine::FramePhase phase, double seconds) {
        using engine::FramePhase;
        if (id == physicsFixed || id == physicsFrame) physics += seconds;
        else if (phase == FramePhase::Update) navigation += seconds;
        else if (phase == FramePhase::Animation) animation += seconds;
        else if (phase == FramePhase::Render) culling += seconds;
        else if (phase == FramePhase::EndOfFrame) audio += seconds;
        else if (phase == FramePhase::FrameStart) scenes += seconds;
        else ui += seconds;  // EarlyUpdate's event dispatch, PreRender's layout and camera blends
    }
    double systems() const { return physics + navigation + animation + culling + audio + ui + scenes; }
};

void BM_Scene01PlayerWalking(benchmark::State& state) {
    const int frames = 20000;
    for (auto _ : state) {
        std::vector<double> frameTimes;
        FrameProfile profile;
        double rssStart = 0, rssBefore = 0, rssAfter = 0;
        kvbench::PlayerWalk walk;
        {
            kvbench::Scene01Run run;
            if (!run.ok()) {
                state.SkipWithError(run.error().c_str());
                return;
            }
            engine::World& world = run.world();
            const engine::PhysicsWorld::Impl* physics = engine::PhysicsWorld::Of(world).impl();
            profile.physicsFixed = physics->fixedSystem;
            profile.physicsFrame = physics->frameSystem;
            world.SetSystemTimer([&](int id, engine::FramePhase phase, double s) { profile.Add(id, phase, s); });
            frameTimes.reserve(frames);
            rssStart = kvbench::ResidentMb();
            for (int i = 0; i < frames; ++i) {
                walk.BeforeFrame(i);
                const auto start = Clock::now();
                engine::FrameLoop::Step(world, 1.0f / 60.0f);
                frameTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
                // The scene's first seconds still settle in (its navmesh comes into use, the first
                // sounds and pictures are made): growth is counted from there on.
                if (i == 999) rssBefore = kvbench::ResidentMb();
            }
            rssAfter = kvbench::ResidentMb();
            walk.End();
        }
        if (const std::string fault = walk.Fault(); !fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
        double total = 0;
        for (double t : frameTimes) total += t;
        std::sort(frameTimes.begin(), frameTimes.end());
        state.SetIterationTime(total);
        state.counters["walked_m"] = walk.metres();
        state.counters["alive_frames"] = walk.aliveFrames();
        state.counters["median_ms"] = frameTimes[frameTimes.size() / 2] * 1e3;
        state.counters["p99_ms"] = frameTimes[frameTimes.size() * 99 / 100] * 1e3;
        state.counters["physics_share"] = profile.physics / total;
        state.counters["navigation_share"] = profile.navigation / total;
        state.counters["animation_share"] = profile.animation / total;
        state.counters["culling_share"] = profile.culling / total;
        state.counters["audio_share"] = profile.audio / total;
        state.counters["ui_share"] = profile.ui / total;
        state.counters["behaviours_share"] = (total - profile.systems()) / total;
        state.counters["rss_start_mb"] = rssStart;
        state.counters["rss_first_1000_frames_mb"] = rssBefore - rssStart;
        state.counters["rss_growth_mb"] = rssAfter - rssBefore;
    }
}
BENCHMARK(BM_Scene01PlayerWalking)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Start-up to SCENE_01's first frame with the player, once its navmesh is cached (a first run in
// the same data directory builds the cache); the median of the runs after it.
void BM_Scene01StartUpCached(benchmark::State& state) {
    { kvbench::Scene01Run first(true); }
    std::vector<double> starts;
    for (auto _ : state) {
        kvbench::Scene01Run run(true);
        if (!run.ok()) {
            state.SkipWithError(run.error().c_str());
            return;
        }
        starts.push_back(run.startSeconds());
        state.SetIterationTime(run.startSeconds());
    }
    { kvbench::Scene01Run last(false); }  // and the directory goes
    std::sort(starts.begin(), starts.end());
    state.counters["median_s"] = starts[starts.size() / 2];
}
BENCHMARK(BM_Scene01StartUpCached)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
