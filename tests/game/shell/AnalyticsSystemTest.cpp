/*
 * Checks play statistics at three levels: event names and prices as plain functions, the counters
 * with their way through the save JSON, and the running component. Component tests start the
 * analytics first and, where they need one, a loaded game after it, then drive it by static game
 * events, direct calls or the clock. Results are read in two places, the calls recorded by the
 * service double and the AnalyticsData of the save tree. LoadedGameAt empties the recorded calls,
 * so a test that uses it counts events from that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/TestAnalyticsService.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/AdsSystem.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/inventory/CraftWindow.h"
#include "game/monetisation/IAP.h"
#include "game/shell/services/AnalyticsSystem.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

TEST(AnalyticsNamesTest, EventNamesAreFilledInAsReported) {
    struct Case {
        std::string got, want;
    };
    // Death hours fall into blocks of four by whole division: hours 0 to 3 give block 0, hour 4
    // gives 1 and hour 75 gives 18.
    const std::vector<Case> cases = {
        {AnalyticsSystem::FirstDeathEventName(0, "Animal"), "Stats:First_Death:Hour4_0:Animal"},
        {AnalyticsSystem::FirstDeathEventName(3, "Fall"), "Stats:First_Death:Hour4_0:Fall"},
        {AnalyticsSystem::FirstDeathEventName(4, "Hunger"), "Stats:First_Death:Hour4_1:Hunger"},
        {AnalyticsSystem::FirstDeathEventName(75, "Temperature"), "Stats:First_Death:Hour4_18:Temperature"},
        {AnalyticsSystem::TutorialStepEventName(3, "GetAxe"), "Stats:Tutorial:Step_3_GetAxe"},
        {AnalyticsSystem::TaskCompleteEventName(12), "Task:Complete:12"},
        {AnalyticsSystem::QuestEventName("Collect", 2, false), "Stats:Quest:Collect_2:Start"},
        {AnalyticsSystem::QuestEventName("Collect", 2, true), "Stats:Quest:Collect_2:Complete"},
        {AnalyticsSystem::HoursEventName(47), "Stats:Hours:Hour_47"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(AnalyticsNamesTest, PricesGoToTheNearestMinorUnit) {
    // Many prices have no exact float. 19.99f is stored slightly below 19.99, so cutting off the
    // fraction instead of rounding could lose a cent.
    const std::vector<std::pair<float, long long>> cases = {
        {0.99f, 99}, {4.99f, 499}, {19.99f, 1999}, {1.0f, 100}, {0.0f, 0}, {299.0f, 29900}, {0.5f, 50}};
    for (auto [price, cents] : cases) EXPECT_EQ(AnalyticsSystem::PriceToMinorUnits(price), cents) << price;
}

TEST(AnalyticsDataTest, CountsPerProductAndPlacementAndSavesThemByName) {
    AnalyticsData data;
    data.AddIAP("Chest_Small");
    data.AddIAP("Chest_Small");
    data.AddIAP("Subscription");
    data.AddRewarded(RewardedPlacementTypes::RefillHealth);
    // Counts are kept per product beside a running total: two small chests and one subscription
    // make 2 for the chest and 3 in all. Asking for an unknown product gives 0.
    EXPECT_EQ(data.GetIAP("Chest_Small"), 2);
    EXPECT_EQ(data.GetIAP("Unknown"), 0);
    EXPECT_EQ(data.IAPCount, 3);
    EXPECT_EQ(data.GetRewarded(RewardedPlacementTypes::RefillHealth), 1);
    EXPECT_EQ(data.GetRewarded(RewardedPlacementTypes::CraftRV), 0);
    EXPECT_EQ(data.RewardedCount, 1);

    SaveData tree;
    // The tree's parts must exist before the analytics record can be assigned through its pointer.
    tree.EnsureInitialized();
    *tree.Analytics = data;
    const engine::Json json = SaveDataToJson(tree);
    // Placements are written under their enumerator names, so the saved counters do not depend on
    // the order of the enumeration.
    EXPECT_EQ(json["Analytics"]["RV"]["RefillHealth"], engine::Json(1));
    EXPECT_EQ(json["Analytics"]["IAP"]["Chest_Small"], engine::Json(2));
    SaveData back;
    SaveDataFromJson(json, back);
    EXPECT_EQ(back.Analytics->GetIAP("Chest_Small"), 2);
    EXPECT_EQ(back.Analytics->GetRewarded(RewardedPlacementTypes::RefillHealth), 1);
}

class AnalyticsSystemTest : public kvtest::SaveSystemTest {
protected:
    // These events are static and outlive the test's objects, so they are emptied before the next
    // test raises them.
    ~AnalyticsSystemTest() override {
        TimeSystem::OnNewDay.Clear();
        TimeSystem::OnNewHour.Clear();
        TimeSystem::OnNewMinute.Clear();
        AdsSystem::OnShowRewarded.Clear();
        MiniGame::OnStartMiniGame.Clear();
        CraftWindow::OnFinishCraftProcess.Clear();
    }

    AnalyticsSystem* StartAnalytics() {
        return engine::GameObject::Create("AnalyticsSystem")->AddComponent<AnalyticsSystem>();
    }
    // A loaded game with the tutorial done, its clock at `hours`.
    AnalyticsData* LoadedGameAt(int hours) {
        saves = StartSaveSystem();
        // The tutorial flag is set before the clock moves, because hours are only reported once
        // the tutorial is finished.
        saves->Data()->ActiveSlot()->Tutorial->IsTutorialCompleted = true;
        clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        clock->SetTime(hours * 60);
        // Starting the service and setting the clock may already have sent something. Dropping it
        // here lets tests index the calls from 0.
        doubles.analytics->calls.clear();
        return saves->Data()->Analytics.get();
    }
    std::vector<std::string> DesignNames() const {
        std::vector<std::string> names;
        for (const auto& c : doubles.analytics->calls)
            if (c.type == "design") names.push_back(c.name);
        return names;
    }

    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
};

TEST_F(AnalyticsSystemTest, InitialisesTheServiceAndCountsPlaytimeFromFiveSeconds) {
    StartAnalytics();
    EXPECT_EQ(doubles.analytics->initializeCalls, 1);
    AnalyticsData* data = LoadedGameAt(0);
    // Playtime grows in steps of five seconds. The checks sit six frames either side of the first
    // step, at 4.9 s and 5.1 s.
    Frames(60 * 5 - 6);
    EXPECT_EQ(data->Playtime, 0);
    Frames(12);
    EXPECT_EQ(data->Playtime, 5);
    Frames(60 * 5);
    EXPECT_EQ(data->Playtime, 10);
}

TEST_F(AnalyticsSystemTest, PlaytimeTicksWithoutASaveTreeAreSkippedNotFatal) {
    AnalyticsSystem* analytics = StartAnalytics();
    // The ticks at 5 and 10 s find no save tree and are lost, but the repeating call has to
    // survive them. The tick at 15 s then adds the first 5 to the loaded game.
    Frames(60 * 11);
    EXPECT_TRUE(analytics->IsInvoking("UpdatePlaytime"));
    AnalyticsData* data = LoadedGameAt(0);
    Frames(60 * 5);
    EXPECT_EQ(data->Playtime, 5);
}

TEST_F(AnalyticsSystemTest, OnlyTheFileFirstDeathWithinSeventyFiveHoursIsReported) {
    AnalyticsSystem* analytics = StartAnalytics();
    AnalyticsData* data = LoadedGameAt(80);
    analytics->OnDie("Animal");
    EXPECT_EQ(data->Death, 1);
    EXPECT_TRUE(DesignNames().empty());

    // The count goes back to 0 so that the next death is the file's first again. 75:59 is still
    // hour 75, the last one reported, and the second death only raises the counter.
    data->Death = 0;
    clock->SetTime(75 * 60 + 59);
    analytics->OnDie("Thirst");
    analytics->OnDie("Thirst");
    EXPECT_EQ(data->Death, 2);
    EXPECT_EQ(DesignNames(), std::vector<std::string>{"Stats:First_Death:Hour4_18:Thirst"});
    EXPECT_EQ(doubles.analytics->calls[0].value, 1.0);
}

TEST_F(AnalyticsSystemTest, EachHourAfterTheTutorialIsReportedOncePerFileBelowFortyEight) {
    StartAnalytics();
    AnalyticsData* data = LoadedGameAt(0);
    // With 45 as the highest hour already reported, hour 30 stays silent. Hour 46 is sent once,
    // even though the clock is set to it twice.
    data->LastAnalyticHour = 45;
    data->Playtime = 600;
    clock->SetTime(30 * 60);
    EXPECT_TRUE(DesignNames().empty());
    clock->SetTime(46 * 60);
    clock->SetTime(46 * 60);
    EXPECT_EQ(DesignNames(), std::vector<std::string>{"Stats:Hours:Hour_46"});
    EXPECT_EQ(doubles.analytics->calls[0].value, 600.0);

    // Another slot that finished its tutorial later: only hours past the highest reported count.
    data->HourOfFinishTutorial = 10;
    clock->SetTime(55 * 60);
    EXPECT_EQ(DesignNames().size(), 1u);
    clock->SetTime(57 * 60);
    EXPECT_EQ(DesignNames().back(), "Stats:Hours:Hour_47");
    clock->SetTime(60 * 60);
    EXPECT_EQ(data->LastAnalyticHour, 50);
    EXPECT_EQ(DesignNames().size(), 2u);

    saves->Data()->ActiveSlot()->Tutorial->IsTutorialCompleted = false;
    data->LastAnalyticHour = 0;
    // 61 - 10 = 51 would be past the stored 0, so the unchanged value shows that an unfinished
    // tutorial stops the recording as well as the event.
    clock->SetTime(61 * 60);
    EXPECT_EQ(data->LastAnalyticHour, 0);
}

TEST_F(AnalyticsSystemTest, AdvertsAndPurchasesReachTheServiceWithTheirCounters) {
    AnalyticsSystem* analytics = StartAnalytics();
    AnalyticsData* data = LoadedGameAt(1);
    analytics->OnShowInterstitial("OnFinishSleep");
    AdsSystem::OnShowRewarded.Invoke(RewardedPlacementTypes::RefillNeeds);
    IAP::OnInApp.Invoke("USD", 4.99f, "Chest", "chest_small", "Shop");
    analytics->OnDogFirstRecovered();

    const auto& calls = doubles.analytics->calls;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].type, "ad");
    EXPECT_EQ(calls[0].adFormat, engine::AdFormat::Interstitial);
    EXPECT_EQ(calls[0].name, "OnFinishSleep");
    EXPECT_EQ(calls[0].network, "Ads");
    EXPECT_EQ(calls[1].adFormat, engine::AdFormat::Rewarded);
    EXPECT_EQ(calls[1].name, "RefillNeeds");
    EXPECT_EQ(calls[2].type, "business");
    EXPECT_EQ(calls[2].amount, 499);
    EXPECT_EQ(calls[2].currency, "USD");
    EXPECT_EQ(calls[3].name, "Stats:Dog:Recover_First");
    EXPECT_EQ(data->InterstitialCount, 1);
    EXPECT_EQ(data->GetRewarded(RewardedPlacementTypes::RefillNeeds), 1);

    // Disabled, it hears nothing.
    analytics->SetEnabled(false);
    AdsSystem::OnShowRewarded.Invoke(RewardedPlacementTypes::RefillNeeds);
    EXPECT_EQ(data->RewardedCount, 1);
}

TEST_F(AnalyticsSystemTest, EveryFinishedCraftCountsOnceAndOneThatMadeNothingDoesNot) {
    StartAnalytics();
    AnalyticsData* data = LoadedGameAt(1);
    Receipt recipe;
    // The amount made does not matter as long as it is above zero: 3 and 1 add one craft each, so
    // the result is 2 and not 4.
    CraftWindow::OnFinishCraftProcess.Invoke(&recipe, 3);
    CraftWindow::OnFinishCraftProcess.Invoke(&recipe, 1);
    CraftWindow::OnFinishCraftProcess.Invoke(&recipe, 0);
    EXPECT_EQ(data->Craft, 2);
}

// No game is loaded here, so there are no counters to raise. A death depends on its counter and
// sends nothing, while the dog and tutorial events still go out. Of the two minigames, only
// fishing has an event.
TEST_F(AnalyticsSystemTest, EventsWithoutASaveTreeSendZeroPlaytimeAndCountNothing) {
    AnalyticsSystem* analytics = StartAnalytics();
    analytics->OnDogFirstInterest();
    analytics->OnFinishTutorialAction(3, "GetAxe");
    analytics->OnDie("Fall");
    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Safe);
    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Fishing);
    EXPECT_EQ(DesignNames(), (std::vector<std::string>{"Stats:Dog:Interest_First", "Stats:Tutorial:Step_3_GetAxe",
                                                       "Stats:Fishing:Enter"}));
    EXPECT_EQ(doubles.analytics->calls[0].value, 0.0);
}

}  // namespace
