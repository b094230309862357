// The cost of the widget pass on the fullest screen (ReviewScreen.h, about 1,400 widgets): a frame
// where nothing changed and its draw lists, a frame after the HUD clock's text changed (with the
// lists), a frame after an object was made outside every canvas, the draw lists after a change,
// and a hit test.
#include <benchmark/benchmark.h>

#include <string>

#include "ReviewScreen.h"
#include "engine/frame/FrameLoop.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

void Frame(World& world) { FrameLoop::Step(world, 1.0f / 60.0f); }

void Report(benchmark::State& state, kvbench::ReviewScreen& s) {
    const auto& c = EventSystem::For(*s.world).counters();
    state.counters["widgets"] = s.objects;
    state.counters["layoutRuns/iter"] = benchmark::Counter(static_cast<double>(c.layoutRuns), benchmark::Counter::kAvgIterations);
    state.counters["walks/iter"] = benchmark::Counter(static_cast<double>(c.canvasWalks), benchmark::Counter::kAvgIterations);
}

void BM_ScreenFrameUnchanged(benchmark::State& state) {
    kvbench::ReviewScreen s;
    Frame(*s.world);
    for (auto _ : state) Frame(*s.world);
    Report(state, s);
}
BENCHMARK(BM_ScreenFrameUnchanged)->Unit(benchmark::kMicrosecond);

// What the renderer asks for every frame.
void BM_ScreenDrawListsUnchanged(benchmark::State& state) {
    kvbench::ReviewScreen s;
    Frame(*s.world);
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::For(*s.world).drawLists());
}
BENCHMARK(BM_ScreenDrawListsUnchanged)->Unit(benchmark::kMicrosecond);

void BM_ScreenOneTextChanged(benchmark::State& state) {
    kvbench::ReviewScreen s;
    Frame(*s.world);
    int n = 0;
    for (auto _ : state) {
        s.clock->SetText("Day 3 07:" + std::to_string(10 + (++n % 50)));
        Frame(*s.world);
        benchmark::DoNotOptimize(EventSystem::For(*s.world).drawLists());
    }
    Report(state, s);
}
BENCHMARK(BM_ScreenOneTextChanged)->Unit(benchmark::kMicrosecond);

void BM_ScreenObjectMadeOutsideTheCanvas(benchmark::State& state) {
    kvbench::ReviewScreen s;
    Frame(*s.world);
    for (auto _ : state) {
        GameObject* rock = GameObject::Create("Rock");
        Frame(*s.world);
        benchmark::DoNotOptimize(EventSystem::For(*s.world).drawLists());
        state.PauseTiming();
        s.world->DestroyImmediate(rock);
        state.ResumeTiming();
    }
    Report(state, s);
}
BENCHMARK(BM_ScreenObjectMadeOutsideTheCanvas)->Unit(benchmark::kMicrosecond);

void BM_ScreenDrawListsAfterAChange(benchmark::State& state) {
    kvbench::ReviewScreen s;
    Frame(*s.world);
    int n = 0;
    size_t commands = 0;
    for (auto _ : state) {
        s.clock->SetText(std::to_string(++n));
        commands = 0;
        for (const UiDrawList* l : EventSystem::For(*s.world).drawLists()) commands += l->commands.size();
    }
    state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_ScreenDrawListsAfterAChange)->Unit(benchmark::kMicrosecond);

void BM_ScreenHitTest(benchmark::State& state) {
    kvbench::ReviewScreen s;
    EventSystem& es = EventSystem::For(*s.world);
    for (auto _ : state) benchmark::DoNotOptimize(es.RaycastTop({300, 500}));
}
BENCHMARK(BM_ScreenHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
