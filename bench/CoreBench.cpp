/*
 * Times three costs of the engine core as their population grows: invoking an event, resuming
 * routines and running a frame over behaviours with nothing to do. Each benchmark builds its
 * population before the timed loop and multiplies iterations by range(0), so throughput reads per
 * listener, routine or object. The two frame benchmarks reset the shared Time first, then step a
 * World of their own.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Listener {
    int hits = 0;
    void On(int v) { hits += v; }
};

void BM_EventDispatch(benchmark::State& state) {
    Event<int> ev;
    // Sized once: growing it later would move listeners whose addresses were given to Subscribe.
    std::vector<Listener> listeners(static_cast<size_t>(state.range(0)));
    for (auto& l : listeners) ev.Subscribe(&l, &Listener::On);
    for (auto _ : state) ev.Invoke(1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventDispatch)->Arg(1)->Arg(16)->Arg(128);

class Empty : public Behaviour {};

Routine Forever() {
    // Never finishes, so the number of live routines stays at range(0).
    for (;;) co_await NextFrame{};
}

void BM_RoutineStepping(benchmark::State& state) {
    Time::Reset();
    World world;
    auto* host = GameObject::Create("Host", world)->AddComponent<Empty>();
    for (int i = 0; i < state.range(0); ++i) host->StartRoutine(Forever());
    for (auto _ : state) engine::FrameLoop::Step(world, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineStepping)->Arg(1000)->Arg(10000);

void BM_FrameOfEmptyBehaviours(benchmark::State& state) {
    Time::Reset();
    World world;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("E", world)->AddComponent<Empty>();
    // Untimed, so that first-frame work such as Start stays out of the figures.
    engine::FrameLoop::Step(world, 1.0f / 60);
    for (auto _ : state) engine::FrameLoop::Step(world, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfEmptyBehaviours)->Arg(1000)->Arg(10000);

}  // namespace
