/*
 * Exercises the prompt that asks the player to rate the game, from the moment of success that
 * triggers it to the request sent to the store. RateApp listens to static game events, waits a
 * second and then decides whether to open; RateGamePanel takes the stars and hands good ratings to
 * the review service. Tests pass simulated time in frames, raise an event through Opens and look
 * at the panel, the rated flag in the save and the counters of the review double.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/services/TestInAppReviewService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/Misc.h"
#include "game/progression/TaskSystem.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/HudWindowPrefabs.h"
#include "game/ui/RateApp.h"
#include "game/ui/RateGamePanel.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

// A gameplay scene past the tutorial with the HUD's rate prompt, the player and the store double.
class RatePromptTest : public kvtest::SaveSystemTest {
protected:
    RatePromptTest() {
        engine::Screen::SetSize(1280, 720);
        engine::Localization::Current().LoadFromText("Key\tEnglish\nRate_Header\tEnjoying Kelvaro?\n");
        SaveData data;
        data.EnsureInitialized();
        data.GetSlot(SaveSlotTypes::Slot1)->Tutorial->IsTutorialCompleted = true;
        // Stored before the save system starts, so the scene begins with the tutorial already
        // completed, which the prompt requires.
        PutSave(data);
        saves = StartSaveSystem();
        auto* player = engine::GameObject::Create("Player");
        attack = player->AddComponent<PlayerDamageSenseTargetSupplier>();
        PlayerManager::Parts parts;
        parts.damageSense = attack;
        player->AddComponent<PlayerManager>()->SetParts(parts);
        BuildHudWindows(*world);
        prompt = engine::FindObjectOfType<RateApp>();
        panel = engine::FindObjectOfType<RateGamePanel>();
        // The first list holds the items whose crafting counts, the second those whose pick-up
        // counts.
        prompt->SetItems({&bow}, {&rifle});
        Frame();
    }
    ~RatePromptTest() override {
        // The event is static, so listeners left by this scene's objects are dropped here.
        RateGamePanel::OnRateComplete.Clear();
        engine::Screen::Reset();
    }
    // Converts to frames at 60 per second and rounds to the nearest: 1.1 s is 66 frames and 15.1 s
    // is 906. Plain truncation could lose a frame to float error.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void PastTheStartDelay() { Seconds(15.1f); }
    // Reads whether the panel takes input, so a panel that is closing may still count as shown
    // until that is switched off.
    bool PanelShown() const { return panel->GetComponent<engine::CanvasGroup>()->interactable(); }
    // A trigger, then the second it waits before it looks at the moment.
    template <class F>
    bool Opens(F trigger) {
        trigger();
        Seconds(1.1f);
        return PanelShown();
    }
    bool RateDone() const { return saves->Data()->Analytics->RateDone; }

    SaveSystem* saves = nullptr;
    PlayerDamageSenseTargetSupplier* attack = nullptr;
    RateApp* prompt = nullptr;
    RateGamePanel* panel = nullptr;
    // The two items are given no data of their own; the tests tell them apart as separate objects.
    Misc bow;
    Misc rifle;
};

// Each kind of moment has a row that opens and, for days, tasks and crafts, one that does not. The
// rifle opens the panel when picked up but not when crafted, which shows that the two lists are
// kept apart.
TEST_F(RatePromptTest, EachMomentOfSuccessOpensThePanelOnceTheSceneHasRunFifteenSeconds) {
    const struct {
        const char* moment;
        std::function<void()> trigger;
        bool opens;
    } cases[] = {
        {"a new day", [] { TimeSystem::OnNewDay.Invoke(2); }, true},
        {"day 0", [] { TimeSystem::OnNewDay.Invoke(0); }, false},
        {"task 6", [] { TaskSystem::OnTaskComplete.Invoke(6, "Craft"); }, false},
        {"task 7", [] { TaskSystem::OnTaskComplete.Invoke(7, "Craft"); }, true},
        {"a listed craft", [this] { CraftWindow::OnCraftItem.Invoke(&bow, 1); }, true},
        {"another craft", [this] { CraftWindow::OnCraftItem.Invoke(&rifle, 1); }, false},
        {"a listed pick-up", [this] { Collectable::OnCollectItem.Invoke(&rifle, 1); }, true},
    };
    PastTheStartDelay();
    for (const auto& c : cases) {
        EXPECT_EQ(Opens(c.trigger), c.opens) << c.moment;
        // Hidden directly instead of through Later, which would switch the prompt off for the
        // remaining rows. The pause after it lets the panel close, so the next row does not see
        // the previous one's panel.
        panel->Hide();
        Seconds(0.3f);
    }
}

TEST_F(RatePromptTest, NothingOpensInTheFirstSecondsAndAMomentLetGoIsNotTriedAgain) {
    EXPECT_FALSE(Opens([] { TimeSystem::OnNewDay.Invoke(1); }));
    // The scene has now run past its delay, yet the panel stays closed. The early event was
    // dropped, and a new one is needed.
    PastTheStartDelay();
    EXPECT_FALSE(PanelShown()) << "the early moment was not kept";
    EXPECT_TRUE(Opens([] { TimeSystem::OnNewDay.Invoke(2); }));
}

// Each obstacle is lifted before the next is set, so a refusal has one cause. The last call opens
// the panel with all three gone, proving none of them leaves the prompt blocked.
TEST_F(RatePromptTest, AnAttackASkipOrTheTutorialHoldThePromptBack) {
    PastTheStartDelay();
    attack->SetAttacked(true);
    EXPECT_FALSE(Opens([] { TimeSystem::OnNewDay.Invoke(1); })) << "under attack";
    attack->SetAttacked(false);

    TimeSystem::OnStartSkipping.Invoke();
    EXPECT_FALSE(Opens([] { TimeSystem::OnNewDay.Invoke(2); })) << "in a sleep";
    TimeSystem::OnFinishSkipping.Invoke();

    saves->SaveSlot()->Tutorial->IsTutorialCompleted = false;
    EXPECT_FALSE(Opens([] { TimeSystem::OnNewDay.Invoke(3); })) << "in the tutorial";
    saves->SaveSlot()->Tutorial->IsTutorialCompleted = true;
    EXPECT_TRUE(Opens([] { TimeSystem::OnNewDay.Invoke(4); }));
}

// Finishing a skip ends the start delay early: no fifteen seconds are passed here, only the second
// after the trigger.
TEST_F(RatePromptTest, ASkipEndingInTheFirstSecondsMakesThePromptReadyAtOnce) {
    TimeSystem::OnStartSkipping.Invoke();
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_TRUE(prompt->IsReadyToShow());
    EXPECT_TRUE(Opens([] { TimeSystem::OnNewDay.Invoke(1); }));
}

TEST_F(RatePromptTest, LaterClosesItForTheSceneWithoutMarkingTheGameRated) {
    PastTheStartDelay();
    ASSERT_TRUE(Opens([] { TimeSystem::OnNewDay.Invoke(1); }));
    panel->OnLaterClick();
    Seconds(0.3f);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(RateDone());
    // Later disables the component for this scene but leaves the rated flag unset, so another
    // scene may ask again.
    EXPECT_FALSE(prompt->enabled());
    EXPECT_FALSE(Opens([] { TimeSystem::OnNewDay.Invoke(2); }));
    EXPECT_EQ(doubles.review->requests, 0);
}

TEST_F(RatePromptTest, SubmitMarksTheGameRatedButOnlyFourOrFiveStarsGoToTheStore) {
    const struct {
        int stars;
        int requests;
    } cases[] = {{1, 0}, {3, 0}, {4, 1}, {5, 1}};
    for (const auto& c : cases) {
        // The flag and the counter are reset per row, since a submit in the previous row has
        // already set them.
        saves->Data()->Analytics->RateDone = false;
        doubles.review->requests = 0;
        panel->Show();
        panel->StarClick(c.stars);
        panel->OnSubmitClick();
        Frames(2);
        // A low rating counts as rated as well; it just sends no request to the store.
        EXPECT_TRUE(RateDone()) << c.stars << " stars";
        EXPECT_EQ(doubles.review->requests, c.requests) << c.stars << " stars";
    }
}

TEST_F(RatePromptTest, ARefusedReviewShowsNothingAndStillCountsAsRated) {
    doubles.review->requestResult = false;
    panel->Show();
    // No star is clicked: the panel opens with five, which is enough for a submit to request a
    // review.
    panel->OnSubmitClick();
    Frames(2);
    EXPECT_EQ(doubles.review->requests, 1);
    EXPECT_EQ(doubles.review->launches, 0);
    EXPECT_TRUE(RateDone());
    doubles.review->requestResult = true;
    // Repeats the review step alone, without the panel, to show that only the refused request had
    // held the launch back.
    panel->CallToShowInAppReview();
    Frames(2);
    EXPECT_EQ(doubles.review->launches, 1) << "a granted ticket launches the flow";
}

TEST_F(RatePromptTest, ThePanelOpensWithFiveStarsLitWhateverWasChosenBefore) {
    panel->Show();
    panel->StarClick(2);
    // StarClick takes a count and IsStarLit an index from 0. Two stars light 0 and 1, so index 2
    // is dark.
    EXPECT_FALSE(panel->IsStarLit(2));
    panel->Hide();
    panel->Show();
    EXPECT_EQ(panel->CurrentStarCount(), 5);
    for (int i = 0; i < RateGamePanel::StarCount; ++i) EXPECT_TRUE(panel->IsStarLit(i)) << i;
}

TEST_F(RatePromptTest, AGameRatedBeforeIsNeverAskedAgain) {
    // Set after the scene has started, so the prompt has to read the flag when it decides, not
    // keep a value from its start.
    saves->Data()->Analytics->RateDone = true;
    PastTheStartDelay();
    EXPECT_FALSE(prompt->IsReadyToShow());
    EXPECT_FALSE(Opens([] { TimeSystem::OnNewDay.Invoke(1); }));
}

}  // namespace
