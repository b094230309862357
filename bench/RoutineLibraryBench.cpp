// The cost of the timed-routine library: frames with 10,000 of its routines running, and the cost
// of starting one.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/shell/routines/KVQLibrary.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

constexpr float kDt = 1.0f / 60.0f;
// Long enough that nothing finishes while the benchmark measures.
constexpr float kForever = 1e7f;

struct Scene {
    World world;
    Host* host;
    std::vector<Transform*> targets;

    explicit Scene(int count) {
        host = GameObject::Create("Host", world)->AddComponent<Host>();
        targets.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) targets.push_back(GameObject::Create("Target", world)->transform());
        engine::FrameLoop::Step(world, kDt);
    }
};

// One frame of the world with `range(0)` linear moves stepping: a progress update and one
// position write each.
void BM_FrameWithLinearMoves(benchmark::State& state) {
    Time::Reset();
    Scene scene(static_cast<int>(state.range(0)));
    for (Transform* t : scene.targets)
        scene.host->StartRoutine(KVQLibrary::LocalLinearMovement(t, {1, 2, 3}, kForever));
    for (auto _ : state) engine::FrameLoop::Step(scene.world, kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithLinearMoves)->Arg(10000);

// The eased move: the same with the double smooth-step.
void BM_FrameWithEasedMoves(benchmark::State& state) {
    Time::Reset();
    Scene scene(static_cast<int>(state.range(0)));
    for (Transform* t : scene.targets)
        scene.host->StartRoutine(KVQLibrary::LocalSmoothMovement(t, {1, 2, 3}, kForever));
    for (auto _ : state) engine::FrameLoop::Step(scene.world, kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithEasedMoves)->Arg(10000);

// Short-way Euler turns: a quaternion from Euler angles per routine per frame.
void BM_FrameWithRotations(benchmark::State& state) {
    Time::Reset();
    Scene scene(static_cast<int>(state.range(0)));
    for (Transform* t : scene.targets)
        scene.host->StartRoutine(KVQLibrary::RotateLocalEuler(t, {0, 0, 170}, kForever));
    for (auto _ : state) engine::FrameLoop::Step(scene.world, kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRotations)->Arg(10000);

// Delayed calls that are waiting: the scheduler only tests their deadline.
void BM_FrameWithWaitingDelayedCalls(benchmark::State& state) {
    Time::Reset();
    Log::SetConsoleEnabled(false);  // the calls that never ran say so when the world goes
    {
        Scene scene(0);
        for (int i = 0; i < state.range(0); ++i) scene.host->StartRoutine(KVQLibrary::DelayedCall([] {}, kForever));
        for (auto _ : state) engine::FrameLoop::Step(scene.world, kDt);
    }
    Log::SetConsoleEnabled(true);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingDelayedCalls)->Arg(10000);

// Pops started again as they end, as buttons are pressed, each on its own button's behaviour:
// the start cost is included.
void BM_FrameWithRestartedPopsOwnHosts(benchmark::State& state) {
    Time::Reset();
    Scene scene(static_cast<int>(state.range(0)));
    std::vector<Host*> hosts;
    for (Transform* t : scene.targets) hosts.push_back(t->gameObject()->AddComponent<Host>());
    std::vector<RoutineHandle> handles(scene.targets.size());
    for (auto _ : state) {
        for (size_t i = 0; i < handles.size(); ++i)
            if (!handles[i].IsRunning())
                handles[i] = hosts[i]->StartRoutine(KVQLibrary::PopScale(scene.targets[i], 0.3f, true));
        engine::FrameLoop::Step(scene.world, kDt);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRestartedPopsOwnHosts)->Arg(10000);

// The same with every pop on one behaviour: each routine that ends is taken out of its owner's
// list, which costs in proportion to the routines the owner still runs.
void BM_FrameWithRestartedPopsOneHost(benchmark::State& state) {
    Time::Reset();
    Scene scene(static_cast<int>(state.range(0)));
    std::vector<RoutineHandle> handles(scene.targets.size());
    for (auto _ : state) {
        for (size_t i = 0; i < handles.size(); ++i)
            if (!handles[i].IsRunning())
                handles[i] = scene.host->StartRoutine(KVQLibrary::PopScale(scene.targets[i], 0.3f, true));
        engine::FrameLoop::Step(scene.world, kDt);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRestartedPopsOneHost)->Arg(10000);

// Building and starting one routine (its first step included), then stopping it.
void BM_StartAndStopPopScale(benchmark::State& state) {
    Time::Reset();
    Scene scene(1);
    for (auto _ : state) {
        RoutineHandle h = scene.host->StartRoutine(KVQLibrary::PopScale(scene.targets[0], 0.3f, true));
        scene.host->StopRoutine(h);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartAndStopPopScale);

}  // namespace
