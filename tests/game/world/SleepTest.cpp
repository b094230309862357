/*
 * Drives a SleepHandler through whole sleeps beside a TimeSystem, a SaveSystem and two beds, and
 * counts the static events each step raises. A test opens the sleep screen with OnEnterSleep, then
 * cancels or starts the sleep, and raises TimeSystem::OnFinishSkipping itself to end it, so no
 * frames are stepped. The last test leaves sleeping aside and checks which row of its table a bed
 * takes its bonus from.
 */
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/core/Log.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/Bed.h"
#include "game/world/SleepHandler.h"
#include "support/AdsSystemSupport.h"

using engine::GameObject;

namespace kvtest {
namespace {

// Counts the raises of an event while it lives.
template <class... Args>
struct Count {
    // The callback captures this, so a counter must stay at one address until its destructor
    // removes the token.
    explicit Count(engine::Event<Args...>& e) : event(e) { token = event.Add([this](Args...) { ++n; }); }
    ~Count() { event.Remove(token); }
    engine::Event<Args...>& event;
    int token = 0;
    int n = 0;
};

class SleepTest : public SurvivalWorldTest {
protected:
    SleepTest() {
        saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        // Waking during the tutorial does not save, so the slot starts past it; the tutorial test
        // sets the flag back.
        saves->SaveSlot()->Tutorial->IsTutorialCompleted = true;
        GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_01);
        clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        clock->SetTime(600);
        sleep = GameObject::Create("Sleep")->AddComponent<SleepHandler>();
        kvtest::StartAdsSystem();
        bed = GameObject::Create("Bed")->AddComponent<Bed>();
        other = GameObject::Create("OtherBed")->AddComponent<Bed>();
    }

    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
    SleepHandler* sleep = nullptr;
    Bed* bed = nullptr;
    Bed* other = nullptr;
    // These initialisers run before the constructor body, so the counters listen before the
    // components above are made, and they unsubscribe before the base class resets the world.
    Count<Bed*, int> screens{SleepHandler::OnEnterSleepUI};
    Count<Bed*, int> starts{SleepHandler::OnStartSleep};
    Count<SkipTypes, int> skips{SleepHandler::OnStartSkippingTime};
    Count<> refills{SleepHandler::OnFullRecovery};
    Count<> wakes{SleepHandler::OnFinishSleep};
    Count<bool> writes{SaveSystem::OnSave};
};

TEST_F(SleepTest, TheScreenPausesTheGameAndCancelResumesItWithoutASleepEvent) {
    sleep->OnEnterSleep(bed, 120);
    EXPECT_EQ(screens.n, 1);
    EXPECT_EQ(clock->TimeScale(), 0.0f) << "the clock is one of the paused";
    EXPECT_EQ(sleep->ActiveBed(), bed);
    sleep->OnCancelSleep();
    EXPECT_EQ(clock->TimeScale(), 1.0f);
    // Counts only go up, so a zero sum means none of the four was raised.
    EXPECT_EQ(starts.n + skips.n + wakes.n + refills.n, 0);
    EXPECT_FALSE(sleep->IsSleeping());
}

// The test's save system has no scene applied and refuses the write: the sleep ends all the same.
TEST_F(SleepTest, ASleepSkipsTheBedsMinutesMarksOnlyThatBedAndARefusedSaveStillWakes) {
    sleep->OnEnterSleep(bed, 120);
    sleep->StartSleep();
    EXPECT_EQ(starts.n, 1);
    EXPECT_EQ(skips.n, 1);
    EXPECT_EQ(clock->SkippingMinutes(), 120);
    EXPECT_TRUE(bed->IsSleep());
    EXPECT_FALSE(other->IsSleep());
    // Raised by hand in place of the clock running through the 120 minutes.
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_EQ(wakes.n, 1);
    EXPECT_FALSE(bed->IsSleep());
    EXPECT_FALSE(sleep->IsSleeping());
}

TEST_F(SleepTest, ARewardedSleepRefillsAtItsStartAndAtWakingAndKeepsTheBedsMinutes) {
    sleep->OnEnterSleep(bed, 300);
    sleep->StartRewardedSleep();
    EXPECT_EQ(refills.n, 1);
    EXPECT_EQ(clock->SkippingMinutes(), 300);
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_EQ(refills.n, 2);
    EXPECT_FALSE(sleep->IsRVSleep());
}

// The end of a time skip is not tied to sleeping, so the handler must ignore it when no sleep was
// started.
TEST_F(SleepTest, ACraftSkipEndingWithoutASleepNeitherSavesNorWakes) {
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_EQ(wakes.n, 0);
    EXPECT_EQ(writes.n, 0);
}

TEST_F(SleepTest, WakingInTheTutorialAsksForTheAdvertButDoesNotSave) {
    saves->SaveSlot()->Tutorial->IsTutorialCompleted = false;
    sleep->OnEnterSleep(bed, 60);
    sleep->StartSleep();
    // Capturing starts after StartSleep, so the advert line must come from waking.
    engine::LogCapture log;
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_EQ(wakes.n, 1);
    EXPECT_EQ(writes.n, 0);
    EXPECT_TRUE(log.Contains("interstitial for OnFinishSleep"));
}

TEST_F(SleepTest, ABedTableWithoutTheSlotsDifficultyUsesItsFirstRowWithALogLine) {
    auto table = std::make_shared<BedSettingsSO>();
    // The slot's difficulty is Normal, which neither row has, so the bed falls back to the first
    // row, 1.5.
    table->BedSleepBonus = {{Difficulties::Easy, 1.5f}, {Difficulties::Hard, 0.8f}};
    bed->SetBedConfig(table, "HutBed");
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(bed->GetBedSleepBonus(), 1.5f);
    EXPECT_TRUE(log.Contains("HutBed has no row for Normal"));
    // The bed sees rows added after SetBedConfig: Normal now matches and gives 1.2.
    table->BedSleepBonus.push_back({Difficulties::Normal, 1.2f});
    EXPECT_FLOAT_EQ(bed->GetBedSleepBonus(), 1.2f);
}

}  // namespace
}  // namespace kvtest
