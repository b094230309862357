// One frame of a long sleep skip: the clock works off its most minutes in a frame (99) in a scene
// with 50 campfires, 20 shelters, 200 crates, the blizzard, the outside temperature and the
// snowfall listening to every minute, hour and day. Reported beside the 16 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/time/Time.h"
#include "game/GamePrefabs.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"

namespace {

void BM_FrameOfALongSleepSkip(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Time::Reset();
    if (!engine::PrefabRegistry::Has("Bonfire")) RegisterGamePrefabs();
    double seconds = 0;
    {
        engine::World world;
        auto* saves = engine::GameObject::Create("SaveSystem", world)->AddComponent<SaveSystem>();
        saves->SaveSlot()->Time = 120 * 60;
        engine::GameObject::Create("GameController", world)->AddComponent<GameController>()->SetScene(SceneNames::SCENE_01);
        auto* clock = engine::GameObject::Create("TimeSystem", world)->AddComponent<TimeSystem>();
        engine::Instantiate("BlizzardController");
        engine::Instantiate("ExternalTemperatureManager", nullptr,
                            engine::Json::Object({{"configs", "TemperatureSceneConfigList"}}));
        engine::Instantiate("SnowFX");
        for (int i = 0; i < 50; ++i)
            engine::Instantiate("Bonfire", {static_cast<float>(i % 10) * 6.0f, 0, static_cast<float>(i / 10) * 6.0f}, nullptr,
                                engine::Json::Object({{"health", 100000.0}}));
        for (int i = 0; i < 20; ++i)
            engine::Instantiate("Shelter", {static_cast<float>(i) * 4.0f, 0, -20.0f}, nullptr);
        for (int i = 0; i < 200; ++i)
            engine::Instantiate("LootCrate", {static_cast<float>(i % 20) * 3.0f, 0, 40.0f + static_cast<float>(i / 20) * 3.0f},
                                nullptr);
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
        engine::FrameLoop::StepFrames(world, 30, 1.0f / 60.0f);
        clock->SkipTime(1 << 30);
        for (auto _ : state) {
            // A long frame: at 360 times the clock's speed it owes more than the 99 minutes a
            // frame may work off.
            const auto start = std::chrono::steady_clock::now();
            engine::FrameLoop::Step(world, 0.5f);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    SingletonInstances::ClearAll();
    const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    state.counters["share_of_16ms"] = ms / 16.0;
}
BENCHMARK(BM_FrameOfALongSleepSkip)->Unit(benchmark::kMillisecond);

}  // namespace
