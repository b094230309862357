/*
 * Steps a game clock through simulated frames and compares the exact order of the events it raises
 * with an expected list. At normal speed one real second is one game minute, so 60 frames pass one
 * minute. A clock first has to be loaded: it applies the saved time after 0.2 s and until then
 * holds the save system's restore open. The tests cover that restore, the minute steps, jumps to a
 * set time, skipping, pausing, speed factors and what is written to the save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/construction/ConstructionHandler.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/SleepHandler.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using Events = std::vector<std::string>;

class TimeSystemTest : public kvtest::SaveSystemTest {
protected:
    TimeSystemTest() {
        // The events are static, so these listeners hear whichever clock is running and write all
        // five kinds into one list, which keeps their order relative to each other.
        TimeSystem::OnNewDay.Add([this](int d) { events.push_back("day " + std::to_string(d)); });
        TimeSystem::OnNewHour.Add([this](int h) { events.push_back("hour " + std::to_string(h)); });
        TimeSystem::OnNewMinute.Add([this](int m) { events.push_back("minute " + std::to_string(m)); });
        TimeSystem::OnStartSkipping.Add([this] { events.push_back("start skip"); });
        TimeSystem::OnFinishSkipping.Add([this] { events.push_back("finish skip"); });
    }
    ~TimeSystemTest() override {
        // The listeners capture this fixture and the events outlive it, so leaving them in place
        // would have a later test call into a destroyed object.
        TimeSystem::OnNewDay.Clear();
        TimeSystem::OnNewHour.Clear();
        TimeSystem::OnNewMinute.Clear();
        TimeSystem::OnStartSkipping.Clear();
        TimeSystem::OnFinishSkipping.Clear();
        SleepHandler::OnStartSleep.Clear();
    }

    TimeSystem* MakeClock() { return engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>(); }

    // A clock loaded at `minutes` without a save system, past the delay of the restore.
    TimeSystem* ClockAt(int minutes) {
        // 13 frames are 0.217 s, just past the 0.2 s delay. The clock already runs during it, so
        // it is returned about a fifth of the way into its next minute, with the restore's own
        // events dropped.
        TimeSystem* clock = MakeClock();
        SaveData data;
        data.EnsureInitialized();
        data.ActiveSlot()->Time = minutes;
        clock->OnLoadSave(data);
        Frames(13);
        events.clear();
        return clock;
    }

    // Counts the events that begin with the prefix, whatever number follows it.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }

    Events events;
};

TEST_F(TimeSystemTest, StandsStillUntilTheSceneSaveIsLoaded) {
    TimeSystem* clock = MakeClock();
    // Three seconds would be three minutes on a running clock.
    Frames(180);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(clock->IsTimeStarted());
    EXPECT_EQ(clock->GetMinutesSinceStart(), 0);
}

TEST_F(TimeSystemTest, LoadRaisesTheSavedTimeAfterTheDelayAndHoldsTheRestoreOpenUntilThen) {
    SaveSystem* saves = StartSaveSystem();
    TimeSystem* clock = MakeClock();
    saves->OnLoadScene();

    // Everything else of the load is done, but the clock has not applied its time yet.
    EXPECT_TRUE(saves->IsRestoringLoadedSave());
    Frames(11);  // 0.183 s
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(saves->IsRestoringLoadedSave());

    // Two more frames make 0.217 s. A restore tells all three values, smallest unit first, and a
    // fresh save stands at day 0, 10:00.
    Frames(2);
    EXPECT_EQ(events, (Events{"minute 0", "hour 10", "day 0"}));
    EXPECT_FALSE(saves->IsRestoringLoadedSave());
    EXPECT_EQ(clock->ActiveDay(), 0);
    EXPECT_EQ(clock->ActiveHour(), 10);
    EXPECT_EQ(clock->ActiveMinute(), 0);
    EXPECT_TRUE(clock->IsTimeStarted());
}

TEST_F(TimeSystemTest, DisablingTheClockReleasesThePendingRestore) {
    SaveSystem* saves = StartSaveSystem();
    TimeSystem* clock = MakeClock();
    saves->OnLoadScene();
    ASSERT_TRUE(saves->IsRestoringLoadedSave());

    // A disabled clock will never apply its time, so it has to let go of the restore, or the load
    // would stay open for good. The frames after it show that the time is not raised late either.
    clock->SetEnabled(false);
    EXPECT_FALSE(saves->IsRestoringLoadedSave());
    Frames(30);
    EXPECT_TRUE(events.empty());
}

TEST_F(TimeSystemTest, ListenerThatThrowsOnTheRestoredTimeFailsTheLoad) {
    SaveSystem* saves = StartSaveSystem();
    MakeClock();
    // The throw comes out of the delayed step, frames after OnLoadScene has returned, so the
    // failure has to be reported to the save system from there.
    auto token = TimeSystem::OnNewHour.Add([](int) { throw std::runtime_error("broken listener"); });
    saves->OnLoadScene();

    engine::LogCapture log;
    Frames(13);
    EXPECT_TRUE(saves->HasFailedLoad());
    EXPECT_TRUE(log.Contains("Асинхронное восстановление завершилось с ошибкой: TimeSystem"));
    EXPECT_EQ(ActiveSceneName(), "Main_Menu");
    TimeSystem::OnNewHour.Remove(token);
}

TEST_F(TimeSystemTest, ListenerThatThrowsSomethingOtherThanAnExceptionStillFailsTheLoad) {
    SaveSystem* saves = StartSaveSystem();
    MakeClock();
    // An int is not derived from std::exception, so a handler for that type alone would let it
    // through.
    auto token = TimeSystem::OnNewMinute.Add([](int) { throw 42; });
    saves->OnLoadScene();

    engine::LogCapture log;
    Frames(13);
    EXPECT_TRUE(saves->HasFailedLoad());
    EXPECT_TRUE(log.Contains("Асинхронное восстановление завершилось с ошибкой: TimeSystem"));
    EXPECT_EQ(ActiveSceneName(), "Main_Menu");
    TimeSystem::OnNewMinute.Remove(token);
}

// 1439 is 23:59 and turns the day, 659 is 10:59 and turns the hour, 660 is 11:00 and turns the
// minute alone. A passing minute tells only the units that changed, largest first, which is the
// reverse of a restore.
TEST_F(TimeSystemTest, MinuteStepsRaiseDayHourMinuteAtTheTurnOfAnHourOrDay) {
    struct Case {
        int start;
        Events expected;
    } cases[] = {
        {1439, {"day 1", "hour 0", "minute 0"}},
        {659, {"hour 11", "minute 0"}},
        {660, {"minute 1"}},
    };
    for (const Case& c : cases) {
        // The registration has to be free, or the new clock would count as a duplicate of the
        // previous one.
        TimeSystem::ClearInstance();
        TimeSystem* clock = ClockAt(c.start);
        Frames(60);  // a little over a second with the restore's 0.2 s already run
        EXPECT_EQ(events, c.expected) << c.start;
        EXPECT_EQ(clock->GetMinutesSinceStart(), c.start + 1) << c.start;
        // Removes the clock at once, so that it does not go on raising events into the next case's
        // list.
        engine::DestroyImmediate(clock->gameObject());
    }
}

TEST_F(TimeSystemTest, ExactlyOneMinutesWorthOfTimePassesNoMinuteYet) {
    TimeSystem* clock = MakeClock();
    SaveData data;
    data.EnsureInitialized();
    clock->OnLoadSave(data);
    // 0.25 is exact in binary, so four such frames add up to precisely 1.0 and hit the limit
    // without rounding.
    Frame(0.25f);  // the restore's delay passes; a quarter of a minute is run
    ASSERT_EQ(events, (Events{"minute 0", "hour 10", "day 0"}));
    events.clear();

    Frames(3, 0.25f);  // exactly one minute's length in all
    EXPECT_FLOAT_EQ(clock->GetSecondOffset(), 1.0f);
    EXPECT_TRUE(events.empty());
    // The minute passes once the offset goes beyond 1, not when it reaches it.
    Frame();
    EXPECT_EQ(events, Events{"minute 1"});
}

TEST_F(TimeSystemTest, TotalAtTheTopOfTheRangeDoesNotWrapToANegative) {
    // The largest int is 7 minutes past an hour (2147483640 is a multiple of 60). The next step
    // still announces minute 8, while the total stays at the maximum.
    TimeSystem* clock = ClockAt(std::numeric_limits<int>::max());
    EXPECT_EQ(clock->GetMinutesSinceStart(), std::numeric_limits<int>::max());
    Frames(60);
    EXPECT_EQ(events, Events{"minute 8"});
    EXPECT_EQ(clock->GetMinutesSinceStart(), std::numeric_limits<int>::max());
}

TEST_F(TimeSystemTest, LongFrameWorksOff99MinutesAndCarriesTheRest) {
    TimeSystem* clock = ClockAt(0);
    const float carried = clock->GetSecondOffset();

    // One frame takes 99 steps at most. The other 51 minutes stay in the offset and pass in the
    // next frame even though the speed is back to 1, which gives 150 in all.
    clock->SetTimeSpeed(9000.0f);  // one 1/60 s frame accumulates 150 minutes
    Frame();
    EXPECT_EQ(Count("minute"), 99);
    clock->SetTimeSpeed(1.0f);
    Frame();
    EXPECT_EQ(Count("minute"), 150);
    EXPECT_EQ(clock->GetMinutesSinceStart(), 150);
    EXPECT_NEAR(clock->GetSecondOffset(), carried + 1.0f / 60.0f, 1e-3f);
}

TEST_F(TimeSystemTest, SetTimeTellsMinuteHourDayEvenWhenNothingChanged) {
    TimeSystem* clock = ClockAt(0);
    clock->SetTimeSpeed(4.0f);
    // 3634 = 2 × 1440 + 754 and 754 = 12 × 60 + 34, so day 2, 12:34. Setting the time also puts
    // the speed of 4 back to 1.
    clock->SetTime(3634);
    clock->SetTime(3634);
    EXPECT_EQ(events, (Events{"minute 34", "hour 12", "day 2", "minute 34", "hour 12", "day 2"}));
    EXPECT_EQ(clock->ActiveDay(), 2);
    EXPECT_EQ(clock->ActiveHour(), 12);
    EXPECT_EQ(clock->ActiveMinute(), 34);
    EXPECT_FLOAT_EQ(clock->TimeScale(), 1.0f);
    EXPECT_EQ(clock->HoursSinceStart(), 60);
    EXPECT_EQ(clock->GetMinutesSinceDayStart(), 754);
    EXPECT_NEAR(clock->GetTimeNormalized(), (12.0f + 34.0f / 60.0f) / 24.0f, 1e-6f);
}

// The running factor is the minutes divided by 3, kept between 1 and 360, so that a skip takes
// about three real seconds: 480 gives 160, 1080 gives 360, and 2 is raised to 1. A paused clock
// takes 360 whatever the length, where 60 minutes would otherwise give 20.
TEST_F(TimeSystemTest, SkipFactorFollowsTheLengthAndTheClockSpeed) {
    struct Case {
        const char* name;
        int minutes;
        bool paused;
        float factor;
        bool running;  // still skipping right after the start
    } cases[] = {
        {"eight hours", 480, false, 160.0f, true},
        {"eighteen hours hit the cap", 1080, false, 360.0f, true},
        {"two minutes", 2, false, 1.0f, true},
        {"paused", 60, true, 360.0f, true},
        // Nothing to pass: over at once, and never a factor that is not a number.
        {"no minutes", 0, false, 1.0f, false},
        {"no minutes while paused", 0, true, 1.0f, false},
    };
    for (const Case& c : cases) {
        TimeSystem::ClearInstance();
        TimeSystem* clock = ClockAt(600);
        if (c.paused) clock->Pause();
        clock->SkipTime(c.minutes);
        EXPECT_TRUE(std::isfinite(clock->SkipTimeScale())) << c.name;
        EXPECT_EQ(clock->IsSkipMode(), c.running) << c.name;
        if (c.running) {
            EXPECT_FLOAT_EQ(clock->SkipTimeScale(), c.factor) << c.name;
            EXPECT_EQ(events, Events{"start skip"}) << c.name;
        } else {
            EXPECT_FLOAT_EQ(clock->SkipTimeScale(), 1.0f) << c.name;
            // Even an empty skip raises both events, so a listener that reacts to the start also
            // gets its finish.
            EXPECT_EQ(events, (Events{"start skip", "finish skip"})) << c.name;
        }
        engine::DestroyImmediate(clock->gameObject());
    }
}

TEST_F(TimeSystemTest, SkipEndsInsideTheStepThatUsesItsLastMinute) {
    TimeSystem* clock = ClockAt(600);
    clock->SkipTime(480);
    events.clear();
    // The skip needs about 180 frames. The bound of 400 turns one that never ends into a failure
    // instead of an endless loop.
    for (int i = 0; i < 400 && clock->IsSkipMode(); ++i) Frame();
    ASSERT_FALSE(clock->IsSkipMode());

    // The skip ends within its 480th minute step, before that step's minute event.
    auto finish = std::find(events.begin(), events.end(), "finish skip");
    // The iterator is moved past this point below, which is not allowed from end().
    ASSERT_NE(finish, events.end());
    EXPECT_EQ(std::count_if(events.begin(), finish, [](const std::string& e) { return e.rfind("minute", 0) == 0; }),
              479);
    // 10:00 + 480 minutes is 18:00.
    EXPECT_EQ(Events(finish + 1, std::min(finish + 3, events.end())), (Events{"hour 18", "minute 0"}));
    EXPECT_FLOAT_EQ(clock->SkipTimeScale(), 1.0f);
    // About three real seconds at factor 160.
    EXPECT_NEAR(engine::Time::time(), 13.0f / 60.0f + 3.0f, 0.1f);
}

TEST_F(TimeSystemTest, SkipAskedForWhileAnotherRunsChangesNothing) {
    TimeSystem* clock = ClockAt(600);
    EXPECT_TRUE(clock->SkipTime(480));
    // The asker learns that its minutes will not pass.
    EXPECT_FALSE(clock->SkipTime(60));
    // Gives the sleep a speed to reset. Its 120 minutes are refused because a skip is running, yet
    // its reset to normal speed still takes effect.
    clock->SetTimeSpeed(2.0f);
    SleepHandler::OnStartSleep.Invoke(nullptr, 120);
    EXPECT_EQ(Count("start skip"), 1);
    EXPECT_EQ(clock->SkippingMinutes(), 480);
    EXPECT_FLOAT_EQ(clock->SkipTimeScale(), 160.0f);
    // The sleep still sets the normal speed.
    EXPECT_FLOAT_EQ(clock->TimeScale(), 1.0f);
}

TEST_F(TimeSystemTest, SkipAskedForWhilePausedRunsAtFullSpeedOnResume) {
    TimeSystem* clock = ClockAt(600);
    clock->Pause();
    clock->SkipTime(60);
    // The skip has started but the pause still wins: a second of frames passes no minute.
    Frames(60);
    EXPECT_EQ(Count("minute"), 0);

    clock->Resume();
    // At factor 360 a frame passes 6 minutes, so 10 frames cover the 60 and the eleventh absorbs
    // rounding.
    Frames(11);  // 60 minutes at 360 times take a sixth of a second
    EXPECT_FALSE(clock->IsSkipMode());
    EXPECT_GE(Count("minute"), 60);
}

TEST_F(TimeSystemTest, PauseConstructionModeAndSpeedsMultiply) {
    TimeSystem* clock = ClockAt(0);
    auto* construction = engine::GameObject::Create("Construction")->AddComponent<ConstructionHandler>();
    construction->SetTimeCoef(3.0f);

    // The construction factor of 3 applies to the clock while the mode is on, so one second passes
    // 3 minutes.
    construction->EnterConstructionMode();
    Frames(60);
    EXPECT_EQ(Count("minute"), 3);

    // The doubled speed is set before the pause and must be gone after Resume: with construction
    // mode left as well, the last second passes one minute, from 3 to 4.
    clock->MultiplySpeed(2.0f);
    clock->Pause();
    Frames(60);
    EXPECT_EQ(Count("minute"), 3);

    // Resume gives the normal speed back, not the one before the pause.
    clock->Resume();
    construction->ExitConstructionMode();
    Frames(60);
    EXPECT_EQ(Count("minute"), 4);
}

TEST_F(TimeSystemTest, SaveStoresWholeMinutesSinceTheStart) {
    SaveData data;
    data.EnsureInitialized();
    data.ActiveSlot()->Time = 3634;  // day 2, 12:34
    data.SaveVersion = SaveData::CurrentVersion;
    PutSave(data);

    SaveSystem* saves = StartSaveSystem();
    MakePlayer({1, 0, 1});
    TimeSystem* clock = MakeClock();
    saves->OnLoadScene();
    Frames(13);
    ASSERT_FALSE(saves->IsRestoringLoadedSave());
    ASSERT_EQ(clock->GetMinutesSinceStart(), 3634);

    Frames(30);  // half a minute run towards the next one
    // More than half a minute has run, so rounding to the nearest would store 3635. Saving must
    // cut the fraction off.
    ASSERT_GT(clock->GetSecondOffset(), 0.5f);
    // Wipes the loaded value, so that 3634 in the file can only have been written from the clock
    // during Save.
    saves->SaveSlot()->Time = 0;
    saves->Save(false);
    EXPECT_EQ(FileData().GetSlot(SaveSlotTypes::Slot1)->Time, 3634);
}

}  // namespace
