/*
 * Checks window fades and their input flags, the yes/no dialog with and without a rewarded ad,
 * haptic pulses, and an on/off switch. Each fixture builds its objects in the constructor, so a
 * test starts from a known state, acts through a call or a button press, and then steps frames,
 * because fades, the ad delay and animations advance with frames. Results are read from the
 * components themselves, from counters fed by event listeners, and from the ads and haptics
 * doubles that record what reached them. What must happen at once is checked before the next frame
 * is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/RecordedHapticsService.h"
#include "engine/services/TestAdsService.h"
#include "engine/text/Localization.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/SettingsData.h"
#include "game/monetisation/AdsSystem.h"
#include "game/shell/windows/SwitchButton.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/windows/Window.h"
#include "game/shell/windows/WindowPrefabs.h"
#include "support/AdsSystemSupport.h"
#include "tests/game/shell/ShellTest.h"

using engine::CanvasGroup;
using engine::GameObject;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Adds nothing to Window, so the tests see the base class's own behaviour.
class TestWindow : public Window {};

// ---- Window ----------------------------------------------------------------------------------

class WindowTest : public kvtest::ShellTest {
protected:
    // The window is not handed its CanvasGroup. It has to find the one on its own object, which is
    // why both components go on the same one.
    WindowTest() {
        Frame();
        auto* go = GameObject::Create("Screen");
        group = go->AddComponent<CanvasGroup>();
        window = go->AddComponent<TestWindow>();
    }

    // Steps whole frames for about `seconds` of time.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
    // True if either flag is set, so asserting it false demands that both are off. It is too weak
    // to prove a window is fully usable; tests for that check the two flags together.
    bool Touchable() const { return group->interactable() || group->blocksRaycasts(); }

    CanvasGroup* group = nullptr;
    TestWindow* window = nullptr;
};

// Input flags switch inside Show itself, while alpha moves only as frames pass, so the first three
// checks come before any frame is stepped.
TEST_F(WindowTest, ShowFadesInOverAFifthOfASecondAndTakesInputAtOnce) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);

    window->Show();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    // 6 frames, about half of the 0.2 s fade. The wide bounds prove that the fade is under way
    // without fixing the shape of its curve.
    Run(0.1f);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.95f);
    // Brings the total to 0.25 s, just past the end of the fade, where alpha must be exactly 1.
    Run(0.15f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(WindowTest, ShowDuringAFadeOutEndsItAndFadesInFromNothing) {
    window->Show();
    // Lets the first fade finish, since 0.3 s is more than 0.2 s, so that Hide starts from a fully
    // shown window.
    Run(0.3f);
    window->Hide();
    Run(0.1f);
    // The premise of the test: the fade-out must be caught midway. ASSERT stops here otherwise, as
    // the checks below would prove nothing.
    ASSERT_GT(group->alpha(), 0.0f);
    ASSERT_LT(group->alpha(), 1.0f);

    window->Show();
    // The fade-out finished at once; the new fade starts from 0, not from where the old one was.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // A single frame may raise alpha only a little. A value of 0.3 or more would mean the old
    // fade-out still had a hand in it.
    Frame();
    EXPECT_LT(group->alpha(), 0.3f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
}

// A Show's delayed final state must not bring back a window hidden within the fade.
TEST_F(WindowTest, HiddenSoonAfterShowStaysUntouchable) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    window->Show();
    Run(0.1f);
    window->Hide();
    // Show's fade would have ended 0.1 s after the Hide, about 6 frames into this loop of 30.
    // Checking each frame catches input that comes back briefly, which a single check at the end
    // would miss.
    for (int i = 0; i < 30; ++i) {
        Frame();
        ASSERT_FALSE(Touchable()) << "frame " << i << " after Hide";
    }
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// The mirror case: the end of an interrupted Hide must not switch off the input that the later
// Show has turned on.
TEST_F(WindowTest, ShownSoonAfterHideStaysTouchable) {
    window->Hide();
    Run(0.1f);
    window->Show();
    for (int i = 0; i < 30; ++i) {
        Frame();
        // Stricter than Touchable: both flags have to stay on in each frame.
        ASSERT_TRUE(group->interactable() && group->blocksRaycasts()) << "frame " << i << " after Show";
    }
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

// With a time scale of 0, scaled time stands still, so alpha reaches 1 only if the fade runs on
// unscaled time. Windows opened while the game is stopped depend on this.
TEST_F(WindowTest, FadeRunsWhileTheGameIsStopped) {
    group->SetAlpha(0.0f);
    engine::Time::SetTimeScale(0.0f);
    window->Show();
    Run(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // The scale is a static setting, not part of the fixture, so it is put back by hand. The check
    // above is an EXPECT, so this line runs even when that check fails.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(WindowTest, FindsItsGroupAndIgnoresCallsWithoutOne) {
    // This object has no CanvasGroup. Show and Hide must then return without starting a routine,
    // hence the count of 0.
    auto* bare = GameObject::Create("Bare")->AddComponent<TestWindow>();
    EXPECT_FALSE(bare->TryGetCanvasGroup());
    bare->Show();
    bare->Hide();
    EXPECT_EQ(bare->RunningRoutineCount(), 0);

    EXPECT_TRUE(window->TryGetCanvasGroup());
}

// ---- ConfirmationWindow -------------------------------------------------------------------------

class ConfirmationWindowTest : public kvtest::ShellTest {
protected:
    // Builds the text table first, then the ads and vibration systems, and the dialog last, so
    // that all of them are in place before a test calls Init.
    ConfirmationWindowTest() {
        // Every text the dialog looks up, so a missing one shows as a failure rather than noise.
        std::string tsv = "Key\tEnglish\n";
        // Each key is its own text, which keeps the table in step with the key arrays when a
        // template is added. SceneTransition is skipped because its texts come from the Menu_ rows
        // below.
        for (int i = 0; i < ConfirmationWindow::TemplateCount; ++i) {
            if (i == static_cast<int>(ConfirmationTypes::SceneTransition)) continue;
            tsv += std::string(ConfirmationWindow::ActionKeys[i]) + "\t" + ConfirmationWindow::ActionKeys[i] + "\n";
            tsv += std::string(ConfirmationWindow::QuestionKeys[i]) + "\t" + ConfirmationWindow::QuestionKeys[i] + "\n";
        }
        // Only SCENE_02 gets a display name. SCENE_08 is left out on purpose for the test of the
        // fallback to the member name.
        tsv +=
            "Menu_TravelToHeader\tTravel to\n"
            "Menu_LeaveLocation\tLeave this place?\n"
            "Menu_Yes\tYes\n"
            "Menu_No\tNo\n"
            "SCENE_02_Name\tFrozen Lake\n";
        // SetCurrent takes ownership of the table, so the local pointer is empty afterwards.
        auto table = std::make_unique<engine::Localization>();
        table->LoadFromText(tsv);
        engine::Localization::SetCurrent(std::move(table));
        // Asks first because the prefab may already have been registered by an earlier test in the
        // same process.
        if (!engine::PrefabRegistry::Has("ConfirmationWindow")) RegisterWindowPrefabs();
        kvtest::StartAdsSystem();
        // Pulses closer together than the minimum interval are dropped; start well past it.
        Frames(30);
        GameObject::Create("VibrateSystem")->AddComponent<VibrateSystem>();

        auto* canvasObject = GameObject::Create("Screen");
        canvasObject->AddComponent<engine::Canvas>();
        dialogObject = engine::Instantiate("ConfirmationWindow", canvasObject->transform());
        dialog = dialogObject->GetComponent<ConfirmationWindow>();
        group = dialogObject->GetComponent<CanvasGroup>();
        dialog->OnApprove.Add([this] { ++approvals; });
        dialog->OnCancel.Add([this] { ++cancels; });
    }

    // The path is relative to the dialog's root and must name an existing child, since the result
    // of Find is used unchecked. The same holds for ButtonAt and RVMark.
    engine::Text* TextAt(const char* path) {
        return dialogObject->transform()->Find(path)->gameObject()->GetComponent<engine::Text>();
    }
    engine::Button* ButtonAt(const char* path) {
        return dialogObject->transform()->Find(path)->gameObject()->GetComponent<engine::Button>();
    }
    GameObject* RVMark() { return dialogObject->transform()->Find("Panel/YesButton/RVMark")->gameObject(); }

    GameObject* dialogObject = nullptr;
    ConfirmationWindow* dialog = nullptr;
    CanvasGroup* group = nullptr;
    int approvals = 0;
    int cancels = 0;
};

// The header joins the text of Menu_TravelToHeader, a space, and the text under the scene's name
// plus "_Name": "Travel to" and "Frozen Lake" here.
TEST_F(ConfirmationWindowTest, SceneTransitionNamesTheDestination) {
    dialog->Init(ConfirmationTypes::SceneTransition, SceneNames::SCENE_02, false);
    EXPECT_EQ(TextAt("Panel/Header")->text(), "Travel to Frozen Lake");
    EXPECT_EQ(TextAt("Panel/Question")->text(), "Leave this place?");
    EXPECT_EQ(TextAt("Panel/YesButton/Text")->text(), "Yes");
    EXPECT_EQ(TextAt("Panel/NoButton/Text")->text(), "No");
    EXPECT_FALSE(RVMark()->activeSelf());

    // Without a display name the member name stands in.
    dialog->Init(ConfirmationTypes::SceneTransition, SceneNames::SCENE_08, false);
    EXPECT_EQ(TextAt("Panel/Header")->text(), "Travel to SCENE_08");
}

TEST_F(ConfirmationWindowTest, YesApprovesOnceHidesAndGivesFeedback) {
    std::vector<ConfirmationTypes> shown, hidden;
    // These two events are static and outlive the test, while the listeners capture local vectors
    // by reference. The handles are kept so both can be removed at the end; a later dialog would
    // otherwise call into dead locals.
    auto s = ConfirmationWindow::OnShowConfirmationWindow.Add([&](ConfirmationTypes t) { shown.push_back(t); });
    auto h = ConfirmationWindow::OnHideConfirmationWindow.Add([&](ConfirmationTypes t) { hidden.push_back(t); });

    dialog->Init(ConfirmationTypes::ExitToMainMenu, SceneNames::SCENE_01, false);
    EXPECT_TRUE(group->interactable());
    Frames(15);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    // Approval, the loss of input and the haptic pulse all happen within Press, before another
    // frame. Only the fade takes time.
    ButtonAt("Panel/YesButton")->Press();
    EXPECT_EQ(approvals, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(group->blocksRaycasts());
    // ASSERT guards the index on the next line, and a size of 1 also shows that one press gives
    // one pulse.
    ASSERT_EQ(doubles.haptics->Pulses().size(), 1u);
    EXPECT_EQ(doubles.haptics->Pulses()[0], engine::HapticPulse::Light);
    Frames(15);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The pop (0.3 s) leaves the button at its rest scale.
    Frames(10);
    EXPECT_FLOAT_EQ(ButtonAt("Panel/YesButton")->transform()->localScale().x, 1.0f);

    // Comparing whole vectors checks the type passed to the listeners and also that each event
    // fired exactly once.
    EXPECT_EQ(shown, std::vector<ConfirmationTypes>{ConfirmationTypes::ExitToMainMenu});
    EXPECT_EQ(hidden, std::vector<ConfirmationTypes>{ConfirmationTypes::ExitToMainMenu});
    ConfirmationWindow::OnShowConfirmationWindow.Remove(s);
    ConfirmationWindow::OnHideConfirmationWindow.Remove(h);
}

TEST_F(ConfirmationWindowTest, NoCancels) {
    // No frame is stepped between Init and the press, so this also shows that No works while the
    // dialog is still fading in.
    dialog->Init(ConfirmationTypes::Stuck, SceneNames::SCENE_01, false);
    ButtonAt("Panel/NoButton")->Press();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(approvals, 0);
    EXPECT_FALSE(group->interactable());
}

TEST_F(ConfirmationWindowTest, RewardedYesWaitsForTheReward) {
    // The last argument is false, yet the mark appears and Yes waits for an ad: this type is
    // rewarded by itself. InitCustom, in contrast, goes by its flag.
    dialog->Init(ConfirmationTypes::ResetSkillPoints, SceneNames::SCENE_01, false);
    EXPECT_TRUE(RVMark()->activeSelf());

    ButtonAt("Panel/YesButton")->Press();
    EXPECT_EQ(approvals, 0);
    EXPECT_TRUE(group->interactable());
    // 3 frames are 0.05 s, still inside the 0.1 s delay. The 10 that follow bring the total to
    // about 0.22 s, by which time the ad has been shown and the reward has arrived.
    Frames(3);
    EXPECT_EQ(approvals, 0) << "the ad is shown a tenth of a second later";
    Frames(10);
    EXPECT_EQ(doubles.ads->rewardedShows, std::vector<std::string>{"ConfirmationRV"});
    EXPECT_EQ(approvals, 1);
    EXPECT_FALSE(group->interactable());
}

TEST_F(ConfirmationWindowTest, RewardedYesWithoutTheRewardLeavesTheDialogOpen) {
    struct Case {
        const char* name;
        bool ready;
        engine::TestAdsService::Outcome outcome;
    };
    // The last row keeps the outcome at Completed, so an ad shown in spite of not being ready
    // would approve and fail the test.
    const Case cases[] = {
        {"skipped", true, engine::TestAdsService::Outcome::Skipped},
        {"failed", true, engine::TestAdsService::Outcome::Failed},
        {"not ready", false, engine::TestAdsService::Outcome::Completed},
    };
    // One dialog serves all rows and the counters are not reset, so an approval in one row fails
    // that row and those after it. InitCustom sets the dialog up again each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doubles.ads->rewardedReady = c.ready;
        doubles.ads->rewardedOutcome = c.outcome;
        dialog->InitCustom("Clear slot", "Delete this game?", true);
        EXPECT_TRUE(RVMark()->activeSelf());
        ButtonAt("Panel/YesButton")->Press();
        // 20 frames are about 0.33 s, well past the 0.1 s delay, so a late approval would show up
        // here.
        Frames(20);
        EXPECT_EQ(approvals, 0);
        EXPECT_EQ(cancels, 0);
        EXPECT_TRUE(group->interactable());
    }
}

// The tutorial has no rewarded ads: a Yes that asks for one is not served (the ads system says
// no advert is ready) and the dialog stays for the player's No.
TEST_F(ConfirmationWindowTest, TheTutorialHasNoRewardedAds) {
    auto* saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    // A premise: without saved progress the tutorial counts as active. ASSERT stops the test if
    // that ever changes.
    ASSERT_TRUE(saves->IsActiveTutorial());
    EXPECT_FALSE(AdsSystem::IsReadyToShowRewarded());

    dialog->Init(ConfirmationTypes::ResetSkillPoints, SceneNames::SCENE_01, false);
    ButtonAt("Panel/YesButton")->Press();
    Frames(15);
    EXPECT_EQ(approvals, 0);
    EXPECT_TRUE(doubles.ads->rewardedShows.empty());
    EXPECT_TRUE(group->interactable());

    // Readiness follows the flag at once, with no frame between. The next lines show that both
    // conditions count: tutorial finished and an ad loaded.
    saves->Tutorial()->IsTutorialCompleted = true;
    EXPECT_TRUE(AdsSystem::IsReadyToShowRewarded());
    doubles.ads->rewardedReady = false;
    EXPECT_FALSE(AdsSystem::IsReadyToShowRewarded());
}

// Without the rewarded flag, approval comes inside Press, so no frames are needed before the
// check.
TEST_F(ConfirmationWindowTest, CustomTextsAndNoAdMark) {
    dialog->InitCustom("Clear slot", "Delete this game?", false);
    EXPECT_EQ(dialog->Type(), ConfirmationTypes::Custom);
    EXPECT_EQ(TextAt("Panel/Header")->text(), "Clear slot");
    EXPECT_EQ(TextAt("Panel/Question")->text(), "Delete this game?");
    EXPECT_FALSE(RVMark()->activeSelf());
    ButtonAt("Panel/YesButton")->Press();
    EXPECT_EQ(approvals, 1);
}

// ---- button feedback --------------------------------------------------------------------------

class ButtonFeedbackTest : public kvtest::ShellTest {
protected:
    ButtonFeedbackTest() {
        Frames(30);
        vibrate = GameObject::Create("VibrateSystem")->AddComponent<VibrateSystem>();
        // Sets the interval explicitly so that the frame counts in the tests do not hang on the
        // default.
        vibrate->SetMinTimeBetweenTaptics(0.1f);
    }
    VibrateSystem* vibrate = nullptr;
};

// Light goes out at 0 s. Heavy, 3 frames later at 0.05 s, falls inside the 0.1 s interval and is
// dropped. Click, at 9 frames or 0.15 s, passes and arrives as a Selection pulse.
TEST_F(ButtonFeedbackTest, PulsesCloserThanTheIntervalAreDropped) {
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    Frames(3);
    VibrateSystem::TryToTaptic(TapticTypes::Heavy);
    Frames(6);
    VibrateSystem::TryToTaptic(TapticTypes::Click);
    EXPECT_EQ(doubles.haptics->Pulses(),
              (std::vector<engine::HapticPulse>{engine::HapticPulse::Light, engine::HapticPulse::Selection}));
}

TEST_F(ButtonFeedbackTest, TheVibrationOptionSilencesPulses) {
    auto* saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    saves->Data()->Settings->Vibrate = false;
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    EXPECT_TRUE(doubles.haptics->Pulses().empty());
    saves->Data()->Settings->Vibrate = true;
    // No frame passes after the silenced Light pulse, yet Medium gets through: a pulse stopped by
    // the option does not use up the interval.
    VibrateSystem::TryToTaptic(TapticTypes::Medium);
    EXPECT_EQ(doubles.haptics->Pulses(), std::vector<engine::HapticPulse>{engine::HapticPulse::Medium});
}

// ---- SwitchButton ------------------------------------------------------------------------------

class SwitchButtonTest : public kvtest::ShellTest {
protected:
    SwitchButtonTest() {
        Frame();
        root = GameObject::Create("Switch");
        toggle = root->AddComponent<engine::Toggle>();
        background = root->AddComponent<engine::Image>();
        // The off colours are not among the Parts. They are put on the images before the
        // SwitchButton is added, and the tests expect them back, so the switch has to take them
        // from the images.
        background->SetColor(offBackground);
        auto* handleObject = GameObject::Create("Handle");
        handle = handleObject->AddComponent<engine::RectTransform>();
        handle->SetParent(root->transform(), false);
        handleImage = handleObject->AddComponent<engine::Image>();
        handleImage->SetColor(offHandle);

        switchButton = root->AddComponent<SwitchButton>();
        SwitchButton::Parts parts;
        parts.handle = handle;
        parts.backgroundImage = background;
        parts.handleImage = handleImage;
        parts.toggle = toggle;
        parts.backgroundActiveColor = onBackground;
        parts.handleActiveColor = onHandle;
        // Both times are 0.1 s, or 6 frames, so the 20 frames the tests step leave the animations
        // finished.
        parts.timeToChangeColor = 0.1f;
        parts.timeToMove = 0.1f;
        switchButton->SetParts(parts);
        switchButton->Click.Add([this] { ++clicks; });
    }

    const engine::Color offBackground{0.3f, 0.3f, 0.3f, 1};
    const engine::Color onBackground{0.1f, 0.7f, 0.2f, 1};
    const engine::Color offHandle{0.8f, 0.8f, 0.8f, 1};
    const engine::Color onHandle{1, 1, 1, 1};

    GameObject* root = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::Image* background = nullptr;
    engine::Image* handleImage = nullptr;
    engine::RectTransform* handle = nullptr;
    SwitchButton* switchButton = nullptr;
    int clicks = 0;
};

// SetState is for showing a stored value: it flips the toggle at once and animates the rest, but
// must not raise Click, or loading a setting would look like a tap. The handle rests at 70 when on
// and -70 when off.
TEST_F(SwitchButtonTest, SetStateShowsTheStateWithoutAClick) {
    switchButton->SetState(true);
    EXPECT_TRUE(toggle->isOn());
    Frames(20);
    EXPECT_EQ(background->color(), onBackground);
    EXPECT_EQ(handleImage->color(), onHandle);
    EXPECT_NEAR(handle->localPosition().x, 70.0f, 1e-3f);
    EXPECT_EQ(clicks, 0);

    switchButton->SetState(false);
    Frames(20);
    EXPECT_EQ(background->color(), offBackground);
    EXPECT_NEAR(handle->localPosition().x, -70.0f, 1e-3f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SwitchButtonTest, ATapAnimatesAndClicks) {
    // The listener sees the switch already moving.
    int runningAtClick = -1;
    switchButton->Click.Add([&] { runningAtClick = switchButton->RunningRoutineCount(); });
    // Changing the toggle directly stands in for a tap and, unlike SetState, raises Click.
    toggle->SetIsOn(true);
    EXPECT_EQ(clicks, 1);
    // Three routines are already running when the listener is called, matching the three things
    // that change: two colours and the handle's position. If Click came first, the count would be
    // lower.
    EXPECT_EQ(runningAtClick, 3);
    Frames(20);
    EXPECT_EQ(background->color(), onBackground);
    EXPECT_NEAR(handle->localPosition().x, 70.0f, 1e-3f);
}

TEST_F(SwitchButtonTest, SetStateOnAnInactiveSwitchChangesNothing) {
    // Settles the switch in the off state first, so the handle is known to be at -70 before the
    // object is deactivated.
    switchButton->SetState(false);
    Frames(20);
    root->SetActive(false);
    switchButton->SetState(true);
    EXPECT_FALSE(toggle->isOn());

    root->SetActive(true);
    // Steps frames after reactivation to show that the refused SetState was dropped and not kept
    // for later.
    Frames(20);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(background->color(), offBackground);
    EXPECT_NEAR(handle->localPosition().x, -70.0f, 1e-3f);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
