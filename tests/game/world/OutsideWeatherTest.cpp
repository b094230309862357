/*
 * Checks the weather outside: the temperature worked out from the hour and the day, and the
 * snowfall that changes strength by a schedule. The temperature is tested first as a bare
 * calculation, then through a manager that follows the clock and the load event. The snow tests
 * mix clock time with direct calls to the handler's hour, day and quality methods, then run
 * frames, because an emitter starts or fades only after a delay. Expected temperatures come from a
 * second, simpler formula in the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "WorldTest.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/ExternalTemperatureManager.h"
#include "game/world/SnowFXHandler.h"
#include "game/world/TemperatureSceneConfig.h"

using engine::GameObject;

namespace kvtest {
namespace {

// A key holds time, value and the two slopes. Over a span of 1 the slope of a straight line is to
// - from, and giving both keys that slope keeps the curve from bending, so Line(0, 1) is 0.5 at
// 0.5.
engine::Curve Line(float from, float to) { return engine::Curve({{0, from, to - from, to - from}, {1, to, to - from, to - from}}); }
engine::Curve Flat(float value) { return engine::Curve({{0, value, 0, 0}, {1, value, 0, 0}}); }

TEST(TemperatureSceneConfigTest, TheDayRangeAtTheHourIsScaledByTheDaysAndHeldToTheLimits) {
    TemperatureSceneConfig config;
    config.HoursCurve = Line(0, 1);
    config.DayTemperatureRange = {-20, -5};
    config.LimitTemperatureRange = {-30, 5};
    config.DaysCurve = Flat(1.2f);
    // Half way from -20 to -5 is -12.5, times 1.2 is -15, which lies inside the limits of -30 and
    // 5.
    EXPECT_NEAR(config.Calculate(0.5f, 0), -15.0f, 1e-4f) << "-12.5 made harsher by 1.2";

    // Above 0 the days factor divides, at or below it multiplies.
    struct Case {
        float t;
        float result;
    };
    // A range with equal ends makes the hour irrelevant, so the result shows the days factor
    // alone: 2 / 2 = 1 and -2 * 2 = -4. A harsher day thus makes it colder on both sides of 0.
    config.DaysCurve = Flat(2);
    config.HoursCurve = Flat(0);
    for (const Case c : {Case{0, 0}, Case{2, 1}, Case{-2, -4}}) {
        config.DayTemperatureRange = {c.t, c.t};
        EXPECT_FLOAT_EQ(config.Calculate(0.3f, 0.5f), c.result) << c.t;
    }
    // Limits given the wrong way round: the lower is tried first.
    config.DayTemperatureRange = {-50, -50};
    config.LimitTemperatureRange = {5, -30};
    // -50 * 2 = -100 is below the first limit, 5, so 5 is the result and the second limit has no
    // say.
    EXPECT_FLOAT_EQ(config.Calculate(0.3f, 0.5f), 5.0f);
}

// SCENE_01's curves: the hour moves the value from -20 at midnight to -5 at the end of the day, the
// days curve harshens it from 1 to 1.5 over four days.
class OutsideTemperatureTest : public SurvivalWorldTest {
protected:
    OutsideTemperatureTest() {
        saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        // The scene is chosen before the manager exists, as the manager picks its entry from the
        // list by the current scene.
        GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_01);
        clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        manager = GameObject::Create("Outside")->AddComponent<ExternalTemperatureManager>();
        auto list = std::make_shared<TemperatureSceneConfigList>();
        TemperatureSceneConfig config;
        config.HoursCurve = Line(0, 1);
        config.DaysCurve = Line(1, 1.5f);
        config.DayTemperatureRange = {-20, -5};
        config.LimitTemperatureRange = {-60, 10};
        list->Scenes.push_back(config);
        manager->SetSceneConfigs(list);
        manager->SetMaxDays(4);
        // The game controller loads the slot on its first frame; the tests' own loads come after.
        Frame();
    }
    // The value at a time of day 0..1 on a day, by the curves above.
    static float Expected(float time, int day) {
        // Day 2 of 4 gives 1 + 0.5 * 0.5 = 1.25; from day 4 on the factor stays at 1.5. The limits
        // are left out because these curves stay between -30 and -5, well inside -60 and 10.
        const float d = 1.0f + 0.5f * std::min(1.0f, static_cast<float>(day) / 4.0f);
        return (-20.0f + 15.0f * time) * d;
    }

    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
    ExternalTemperatureManager* manager = nullptr;
};

TEST_F(OutsideTemperatureTest, ALoadAtAnyMinuteReadsTheSavedTimesValueAtOnceAndWhenTheClockAppliesIt) {
    // Minute 723 is not a multiple of five, so an update on the five-minute beat alone would miss
    // it. The load has to compute the value itself.
    const int at = 12 * 60 + 3;
    saves->SaveSlot()->Time = at;
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_NEAR(manager->CurrentTemperature(), Expected(at / 1440.0f, 0), 0.01f);
    // Gives the clock time to take over the loaded minute, after which the value must be the same.
    Frames(20);
    ASSERT_EQ(clock->GetMinutesSinceStart(), at);
    EXPECT_NEAR(manager->CurrentTemperature(), Expected(at / 1440.0f, 0), 0.01f);
    // One minute is worth 15 / 1440, about 0.0104 degrees, just over the tolerance of 0.01. An
    // update at 724 would therefore show.
    clock->SetTime(12 * 60 + 4);
    EXPECT_NEAR(manager->CurrentTemperature(), Expected(at / 1440.0f, 0), 0.01f) << "only fifth minutes";
    clock->SetTime(12 * 60 + 5);
    EXPECT_NEAR(manager->CurrentTemperature(), Expected(725 / 1440.0f, 0), 0.01f);
}

TEST_F(OutsideTemperatureTest, DaysBeyondTheSpanReadTheDaysCurvesEnd) {
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    for (int day : {2, 4, 9}) {
        // 6 o'clock is a quarter of the day, hence the 0.25, and it falls on a fifth minute, so
        // the manager reads it.
        clock->SetTime(day * 1440 + 6 * 60);
        EXPECT_NEAR(manager->CurrentTemperature(), Expected(0.25f, day), 0.01f) << day;
    }
}

TEST_F(OutsideTemperatureTest, BadListsAndSpansAreLoggedAndNeverCrash) {
    engine::LogCapture log;
    // The span divides the day number, so 0 is replaced by 1 and logged.
    manager->SetMaxDays(0);
    EXPECT_FLOAT_EQ(manager->MaxDays(), 1.0f);
    // With no entry to read, the manager falls back to its fixed temperature, after a load as well
    // as on a clock update.
    manager->SetSceneConfigs(std::make_shared<TemperatureSceneConfigList>());
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    clock->SetTime(600);
    EXPECT_FLOAT_EQ(manager->CurrentTemperature(), ExternalTemperatureManager::FixedTemperature);
    TemperatureSceneConfig bare;
    bare.FillMissingCurves("Test");
    // A missing curve is filled with a constant 1, which the test samples away from the ends.
    EXPECT_FLOAT_EQ(bare.HoursCurve.Evaluate(0.4f), 1.0f);
    EXPECT_TRUE(log.Contains("maxDays 0"));
    EXPECT_TRUE(log.Contains("the temperature list is empty"));
    EXPECT_TRUE(log.Contains("SCENE_01 has no DaysCurve"));
}

// Light, medium and heavy snow in both sets; the schedule 6 light, 12 heavy, 18 medium.
class SnowfallTest : public SurvivalWorldTest {
protected:
    SnowfallTest() {
        clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        GameObject* go = GameObject::Create("Snow");
        // The index is the strength, light to heavy, in both sets; the tests read low[2] as the
        // heavy snow of the low set.
        for (int i = 0; i < 3; ++i) {
            low[i] = Emitter(go, "Low", i);
            high[i] = Emitter(go, "High", i);
        }
        snow = go->AddComponent<SnowFXHandler>();
        snow->SetSets(high, low);
        snow->SetTimeToUpdate(2.0f);
        snow->SetSchedule({{SnowFXHandler::SnowTypes::Low, 6}, {SnowFXHandler::SnowTypes::High, 12},
                           {SnowFXHandler::SnowTypes::Middle, 18}});
    }
    static engine::ParticleSystem* Emitter(GameObject* parent, const char* set, int type) {
        GameObject* child = GameObject::Create(std::string(set) + std::to_string(type));
        child->transform()->SetParent(parent->transform(), false);
        auto* fx = child->AddComponent<engine::ParticleSystem>();
        // The emitter must not start by itself, so that isPlaying later tells what the handler
        // did.
        fx->main().SetPlayOnAwake(false);
        fx->Stop();
        return fx;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 1); }
    std::vector<int> Hours() const {
        std::vector<int> hours;
        for (const auto& s : snow->Schedule()) hours.push_back(s.Hour);
        return hours;
    }

    TimeSystem* clock = nullptr;
    SnowFXHandler* snow = nullptr;
    SnowFXHandler::Set low{}, high{};
};

TEST_F(SnowfallTest, TheFirstSnowIsTheNextScheduledStrengthAndNoneAfterTheLastEntry) {
    clock->SetTime(10 * 60);
    // After one second the strength is chosen but its emitter is still waiting; with two seconds
    // more the delay of 2 s has passed and it plays.
    Seconds(1.0f);
    EXPECT_EQ(snow->CurrentSnow(), low[2]) << "heavy snow comes at 12, not the light of 6";
    EXPECT_FALSE(low[2]->isPlaying());
    Seconds(2.0f);
    EXPECT_TRUE(low[2]->isPlaying());
}

TEST_F(SnowfallTest, AStartAfterTheLastEntryWaitsForTheNextMorning) {
    clock->SetTime(20 * 60);
    Seconds(4.0f);
    EXPECT_EQ(snow->CurrentSnow(), nullptr);
    // A new day moves every entry one hour later. The test calls the handler itself, so the
    // clock's own day does not matter.
    snow->OnNewDay(1);
    EXPECT_EQ(Hours(), (std::vector<int>{7, 13, 19}));
    snow->OnNewHour(7);
    EXPECT_EQ(snow->CurrentSnow(), low[0]);
    // Day 1 has already been counted, so this makes 18 in all: 6 + 18 = 24 wraps to 0, 12 becomes
    // 6 and 18 becomes 12.
    for (int day = 2; day <= 18; ++day) snow->OnNewDay(day);
    EXPECT_EQ(Hours(), (std::vector<int>{0, 6, 12})) << "18 days: 6 has come round to 0";
}

TEST_F(SnowfallTest, AQualityChangeIsUsedAtTheNextSwitchWhileTheSnowFallingStays) {
    clock->SetTime(10 * 60);
    Seconds(3.5f);
    snow->OnSetQualityLevel(QualityTypes::Ultra);
    EXPECT_EQ(snow->CurrentSnow(), low[2]);
    // Hour 12 asks for the heavy snow that is already falling, but from the new set. The emitter
    // differs, so this is a real switch, and 2.5 s is enough for the old one to fade.
    snow->OnNewHour(12);
    EXPECT_EQ(snow->CurrentSnow(), high[2]);
    Seconds(2.5f);
    EXPECT_FALSE(low[2]->gameObject()->activeSelf()) << "the low set's snow faded and went out";
    EXPECT_TRUE(high[2]->isPlaying());
}

TEST_F(SnowfallTest, ALoadAtAScheduledHourKeepsTheSnowFalling) {
    clock->SetTime(12 * 60);
    Seconds(1.0f);
    // The start at 12 has already chosen this emitter, and the hour now asks for it again. Old and
    // new are the same object, so fading out the old one would switch off the snow that should
    // fall.
    snow->OnNewHour(12);
    Seconds(4.0f);
    EXPECT_EQ(snow->CurrentSnow(), low[2]);
    EXPECT_TRUE(low[2]->gameObject()->activeSelf());
    EXPECT_TRUE(low[2]->isPlaying());
}

TEST_F(SnowfallTest, AScheduleHourOutsideTheDayIsSkippedWithALogLine) {
    engine::LogCapture log;
    snow->SetSchedule({{SnowFXHandler::SnowTypes::Low, 25}, {SnowFXHandler::SnowTypes::High, 3}});
    // The bad entry drops out alone; the valid one after it is kept.
    EXPECT_EQ(Hours(), (std::vector<int>{3}));
    EXPECT_TRUE(log.Contains("schedule hour 25 is outside 0..23"));
}

}  // namespace
}  // namespace kvtest
