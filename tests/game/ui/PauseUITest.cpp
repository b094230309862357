/*
 * Drives the pause menu through its buttons, switches and slider and checks what reaches the rest
 * of the game: static events, settings, saves, the confirmation dialog and the loaded scene. The
 * fixture builds one world with a game controller, a pausable probe, a player and the menu; tests
 * press controls by calling the menu's handlers or raising the HUD's click event. Effects are
 * counted by lambdas on static events, so a test removes its listeners before the counters they
 * capture go out of scope. Switches, slider and subscription button count only while the menu is
 * open, so tests call Show before using them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/services/TestBillingService.h"
#include "engine/ui/Button.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/StoreIapPaymentProvider.h"
#include "game/shell/IPausable.h"
#include "game/shell/services/InternetConnectionSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/services/Settings.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/shell/windows/UIHandler.h"
#include "game/shell/windows/WindowPrefabs.h"
#include "game/ui/GameUI.h"
#include "game/ui/InformationUI.h"
#include "game/ui/PauseMenuPrefab.h"
#include "game/ui/PauseUI.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleRecoveryService.h"
#include "support/TestVehicle.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

// Counts the pauses the game controller hands out.
class PauseProbe : public engine::Behaviour, public IPausable {
public:
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

// Answers from a flag instead of looking for a stuck point, so a table row can pick success or
// failure without any terrain in the world.
class FakeRecovery : public VehicleRecoveryService {
public:
    bool TryRecoverToNearestStuckPoint() override {
        ++calls;
        return works;
    }
    bool works = true;
    int calls = 0;
};

// Shared scene for the menu tests. Its state is partly static (screen size, prefab registry, UI
// flags), so the destructor undoes what a following test could trip over.
class PauseUITest : public kvtest::SaveSystemTest {
protected:
    PauseUITest() {
        engine::Screen::SetSize(1280, 720);
        // The registry is static and outlives a single test, so the prefabs are registered only
        // when an earlier test has not done it already.
        if (!engine::PrefabRegistry::Has("ConfirmationWindow")) RegisterWindowPrefabs();
        saves = StartSaveSystem();
        engine::SceneManager::LoadScene("SCENE_01");
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        probe = engine::GameObject::Create("Probe")->AddComponent<PauseProbe>();
        player = MakePlayer({1, 0, 2});
        BuildPauseMenu(*world, "board");
        menu = engine::FindObjectOfType<PauseUI>(true);
        // Gives the new components two frames to start before a test raises any event at them.
        Frames(2);
        // After the scene's start, which applied the save tree.
        saves->Tutorial()->IsTutorialCompleted = true;
    }
    ~PauseUITest() override {
        // A test can end with the menu still open, as the declined exit does. The open-pause flag
        // is static, so the next test would begin with the game already paused.
        UIHandler::ResetFlags();
        engine::Screen::Reset();
    }
    // The name is a row under Panel/Options and must exist in the menu prefab, since the path
    // result is used directly.
    engine::Toggle* SwitchToggle(const char* name) const {
        return menu->transform()->Find(std::string("Panel/Options/") + name + "/Switch")->gameObject()->GetComponent<engine::Toggle>();
    }
    // Looks the dialog up on each call rather than keeping a pointer, so it is to be called after
    // the button that raises the dialog.
    ConfirmationWindow* Dialog() const { return engine::FindObjectOfType<ConfirmationWindow>(true); }

    SaveSystem* saves = nullptr;
    PauseProbe* probe = nullptr;
    Player player{};
    PauseUI* menu = nullptr;
};

TEST_F(PauseUITest, OpensFromThePauseButtonOnceAndNeverDuringTheTutorial) {
    int entered = 0;
    const auto token = PauseUI::OnEnterPause.Add([&] { ++entered; });

    // The fixture leaves the tutorial completed, so it is switched back here to see the click
    // refused. The same click then succeeds with only this flag changed.
    saves->Tutorial()->IsTutorialCompleted = false;
    GameUI::OnPauseClick.Invoke();
    EXPECT_FALSE(menu->IsOpen());

    saves->Tutorial()->IsTutorialCompleted = true;
    GameUI::OnPauseClick.Invoke();
    // The second click meets an open menu. It must not enter the pause again, or the counts below
    // would read 2 and one resume would no longer match one pause.
    GameUI::OnPauseClick.Invoke();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(entered, 1);
    // Nothing in the test calls the controller. The probe can only be reached by the controller
    // hearing the menu's enter event.
    EXPECT_EQ(probe->pauses, 1) << "the game is paused through the menu's own event";
    EXPECT_TRUE(UIHandler::IsPauseOpen());
    // The event is static while the lambda refers to a local counter, so leaving it subscribed
    // would let a later test write into a dead stack frame.
    PauseUI::OnEnterPause.Remove(token);
}

TEST_F(PauseUITest, SwitchesShowTheSettingsAndChangeThemOnlyWhileOpen) {
    SettingsData& settings = Settings::Current();
    // Set before Show, so that the switch has something to copy that differs from the Sound
    // switch, which is expected on.
    settings.AutoPickup = false;
    int sounds = 0;
    std::vector<bool> pickups;
    const auto soundToken = PauseUI::OnChangeSound.Add([&] { ++sounds; });
    const auto pickupToken = PauseUI::OnChangeAutopickup.Add([&](bool on) { pickups.push_back(on); });

    menu->Show();
    EXPECT_FALSE(SwitchToggle("AutoPickup")->isOn()) << "set from the settings";
    EXPECT_TRUE(SwitchToggle("Sound")->isOn());
    EXPECT_EQ(sounds, 0) << "setting the switches raises none of their clicks";

    SwitchToggle("AutoPickup")->SetIsOn(true);
    // Music reports through the sound event, which carries no value, so the count goes from 0 to
    // 1. AutoPickup has its own event that passes the new state, hence the single true in the
    // list.
    SwitchToggle("Music")->SetIsOn(false);
    EXPECT_TRUE(settings.AutoPickup);
    EXPECT_FALSE(settings.Music);
    EXPECT_EQ(pickups, std::vector<bool>{true});
    EXPECT_EQ(sounds, 1);

    // From here the menu is closed. The controls can still be moved, but their handlers must leave
    // the settings alone: level 9 is refused and 5 stays, and the sound count remains 1.
    menu->ContinueButtonClick();
    SwitchToggle("Sound")->SetIsOn(false);
    menu->OnSliderChanged(9);
    EXPECT_TRUE(settings.Sound) << "a closed menu changes nothing";
    EXPECT_EQ(settings.SensivityLevel, 5);
    EXPECT_EQ(sounds, 1);
    PauseUI::OnChangeSound.Remove(soundToken);
    PauseUI::OnChangeAutopickup.Remove(pickupToken);
}

// The hour is padded to two digits and the minute is not: 8:05 on day 3 reads "08" and "5". Day 0
// leaves out the whole day part. The expected strings hold the localization keys themselves, not
// translated words.
TEST_F(PauseUITest, SurvivedTimeReadsTheClockWithTheDayOnlyFromDayOne) {
    const struct {
        int day, hour, minute;
        const char* text;
    } cases[] = {
        {0, 10, 0, "Menu_SurviveTime 10 Menu_Hoursh 0 Menu_Minutes"},
        {3, 8, 5, "Menu_SurviveTime 3 Menu_Daysd 08 Menu_Hoursh 5 Menu_Minutes"},
    };
    for (const auto& c : cases) EXPECT_EQ(PauseUI::SurvivedText(c.day, c.hour, c.minute), c.text) << c.day;
}

// Takes total minutes and splits them into day, hour and minute. 725 is 12 * 60 + 5, so 12:05.
// 1439 is the last minute of day 0, and 1440 rolls over to day 1 at 00:00. 600 + 1440 + 125 is
// 2165, which less one day leaves 725, so day 1 at 12:05. A negative count reads as 0 rather than
// as a negative time.
TEST_F(PauseUITest, SurvivedTimeIsTheClocksReadingNotTheTimeSinceTheSlotsStart) {
    const struct {
        int minutesSinceStart;
        const char* text;
    } cases[] = {
        // A new game's clock stands at 10:00 of day 0.
        {600, "Menu_SurviveTime 10 Menu_Hoursh 0 Menu_Minutes"},
        {0, "Menu_SurviveTime 00 Menu_Hoursh 0 Menu_Minutes"},
        {725, "Menu_SurviveTime 12 Menu_Hoursh 5 Menu_Minutes"},
        {1439, "Menu_SurviveTime 23 Menu_Hoursh 59 Menu_Minutes"},
        {1440, "Menu_SurviveTime 1 Menu_Daysd 00 Menu_Hoursh 0 Menu_Minutes"},
        {600 + 1440 + 125, "Menu_SurviveTime 1 Menu_Daysd 12 Menu_Hoursh 5 Menu_Minutes"},
        {-30, "Menu_SurviveTime 00 Menu_Hoursh 0 Menu_Minutes"},
    };
    for (const auto& c : cases) EXPECT_EQ(PauseUI::SurvivedOnClock(c.minutesSinceStart), c.text) << c.minutesSinceStart;
}

TEST_F(PauseUITest, DifficultyOutsideTheThreeLevelsShowsNoLevel) {
    EXPECT_EQ(PauseUI::DifficultyText(2), "Pause_Difficulty Menu_Difficulty_Hard");
    // An index without a level keeps the prefix and its trailing space, so the label stays
    // readable instead of the lookup running past the levels.
    EXPECT_EQ(PauseUI::DifficultyText(7), "Pause_Difficulty ");
}

TEST_F(PauseUITest, ContinueResumesTheGameAndHandsOnTheSensitivity) {
    int sensitivity = 0;
    const auto token = PauseUI::OnChangeSensitivity.Add([&] { ++sensitivity; });
    menu->Show();
    // Moving the slider raises no sensitivity event. Continue raises it once, however often the
    // slider moved before, and the stored level is 8 by then.
    menu->OnSliderChanged(8);
    EXPECT_EQ(sensitivity, 0) << "the look learns of the slider only when the menu is left";
    menu->ContinueButtonClick();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(UIHandler::IsPauseOpen());
    EXPECT_EQ(sensitivity, 1);
    EXPECT_EQ(Settings::Current().SensivityLevel, 8);
    // A lower bound is enough: what matters is that the probe was resumed, not how often since the
    // fixture was built.
    EXPECT_GE(probe->resumes, 1);
    PauseUI::OnChangeSensitivity.Remove(token);
}

TEST_F(PauseUITest, SaveWritesOncePerOpening) {
    int writes = 0;
    // The save event is used as the write counter. It also passes a bool, which this count
    // ignores.
    const auto token = SaveSystem::OnSave.Add([&](bool) { ++writes; });
    menu->Show();
    menu->SaveButtonClick();
    // The second press falls in the same opening and must not save again. Closing and showing the
    // menu re-arms the button, so the total goes 1, 1, 2.
    menu->SaveButtonClick();
    EXPECT_EQ(writes, 1);
    menu->ContinueButtonClick();
    menu->Show();
    menu->SaveButtonClick();
    EXPECT_EQ(writes, 2) << "the button is back at the next opening";
    SaveSystem::OnSave.Remove(token);
}

// A save that could not be written is not shown as saved: the line in the button's place says so.
TEST_F(PauseUITest, ASaveThatFailedIsNotShownAsSaved) {
    // The line that takes the button's place after a press. Its localization key is compared
    // instead of its text, so the test does not depend on a loaded language.
    auto* done = menu->transform()->Find("Panel/Actions/SaveDone");
    ASSERT_NE(done, nullptr);
    auto* key = done->gameObject()->GetComponentInChildren<engine::LocalizedText>(true);
    ASSERT_NE(key, nullptr);
    // The failing pass comes first, so the good one also proves that the failure message is
    // replaced and does not stick to the next opening.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed write" : "good write");
        engine::SaveStore::SetFailBeforeRenameForTest(fails);
        // Each pass needs its own opening, because the button saves once per opening.
        menu->Show();
        menu->SaveButtonClick();
        EXPECT_TRUE(done->gameObject()->activeSelf());
        EXPECT_EQ(key->key(), fails ? InformationUI::SaveFailedKey : InformationUI::SaveDoneKey);
        menu->ContinueButtonClick();
    }
    engine::SaveStore::SetFailBeforeRenameForTest(false);
}

// Three outcomes of one button. A recovered vehicle is followed by a save, a failed recovery does
// neither thing, and on foot the menu raises the teleport event and leaves saving alone. The menu
// closes in each case.
TEST_F(PauseUITest, StuckRecoversTheDrivenVehicleOrTeleportsThePlayer) {
    const struct {
        const char* name;
        bool vehicle;
        bool recovers;
        int saves;
        int teleports;
    } cases[] = {
        {"driving, recovered", true, true, 1, 0},
        {"driving, recovery failed", true, false, 0, 0},
        {"on foot", false, false, 0, 1},
    };
    for (const auto& c : cases) {
        engine::GameObject* car = nullptr;
        if (c.vehicle) {
            // The callback gets the vehicle's root object while the test vehicle is being built,
            // so the fake sits on the car before the player enters it.
            auto fake = [&c](engine::GameObject* root) { root->AddComponent<FakeRecovery>()->works = c.recovers; };
            VehicleDriverMode* mode = kvtest::MakeTestVehicle(*world, "Car", 0, fake);
            // Placed before the listeners are added, so an early return from the test leaves no
            // lambda behind that refers to dead locals.
            ASSERT_TRUE(mode->TryEnterVehicle());
            car = mode->Vehicle()->gameObject();
        }
        int writes = 0;
        int teleports = 0;
        const auto saveToken = SaveSystem::OnSave.Add([&](bool) { ++writes; });
        const auto teleportToken = PauseUI::OnStuckedTeleport.Add([&] { ++teleports; });

        menu->Show();
        menu->OnStuckButtonClick();
        // The stuck button only asks. The recovery or the teleport follows the confirmation.
        Dialog()->OnYes();
        EXPECT_EQ(writes, c.saves) << c.name;
        EXPECT_EQ(teleports, c.teleports) << c.name;
        EXPECT_FALSE(menu->IsOpen()) << c.name;

        SaveSystem::OnSave.Remove(saveToken);
        PauseUI::OnStuckedTeleport.Remove(teleportToken);
        // The car has to go before the next row, or the on-foot case would still find a driven
        // vehicle. The frame afterwards lets the destruction finish.
        if (car) world->Destroy(car);
        Frames(1);
    }
}

TEST_F(PauseUITest, ExitPressedTwiceAsksOnceAndADeclineKeepsTheMenu) {
    menu->Show();
    menu->ExitButtonClick();
    // A repeated press must not add a second pair of listeners, or one confirmation would run the
    // exit twice.
    menu->ExitButtonClick();
    ConfirmationWindow* dialog = Dialog();
    EXPECT_EQ(dialog->OnApprove.ListenerCount(), 1u);
    EXPECT_EQ(dialog->OnCancel.ListenerCount(), 1u);
    // Declining has to take the listeners off too. Otherwise they would still be on the dialog
    // when another question uses it.
    menu->CancelExit();
    EXPECT_EQ(dialog->OnApprove.ListenerCount(), 0u);
    EXPECT_TRUE(menu->IsOpen());
}

TEST_F(PauseUITest, ExitSavesAndLoadsTheMainMenu) {
    int writes = 0;
    const auto token = SaveSystem::OnSave.Add([&](bool) { ++writes; });
    menu->Show();
    menu->ExitButtonClick();
    Dialog()->OnYes();
    EXPECT_EQ(writes, 1);
    // The pause flag is already down before any frame has run, so the main menu does not start as
    // a paused scene.
    EXPECT_FALSE(UIHandler::IsPauseOpen());
    // The scene change is checked after two frames, as the load is not expected to be complete
    // when the click returns.
    Frames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main_Menu");
    SaveSystem::OnSave.Remove(token);
}

// The subscription button beside Restore, over the real store provider and the scripted store.
TEST_F(PauseUITest, TheSubscriptionButtonShowsOnlyWhereTheStoreSaysTheSubscriptionCouldBeTaken) {
    engine::GameObject* button = menu->transform()->Find("Panel/Actions/SubscriptionButton")->gameObject();
    // Visibility is decided when the menu opens, so each check makes a full opening. The state is
    // read before the menu closes, then returned.
    auto shownOnOpening = [&] {
        menu->Show();
        const bool shown = button->activeSelf();
        menu->ContinueButtonClick();
        return shown;
    };
    EXPECT_FALSE(shownOnOpening()) << "no purchase manager";

    auto* connection = engine::GameObject::Create("InternetConnectionSystem")->AddComponent<InternetConnectionSystem>();
    engine::GameObject* providerObject = engine::GameObject::Create("StoreIapPaymentProvider");
    // The catalogue's product id has to equal the key used for the billing double below, or the
    // check would find no such subscription.
    providerObject->AddComponent<StoreIapPaymentProvider>()->SetCatalogue({{"Subscription", engine::ProductType::Subscription}});
    IAP* iap = engine::GameObject::Create("IAP")->AddComponent<IAP>();
    IAP::Parts parts;
    parts.storeProvider = providerObject;
    iap->SetParts(parts);
    engine::SubscriptionInfo inactive;
    inactive.state = engine::SubscriptionInfo::State::NotSubscribed;
    // The store's answer is prepared before the check runs. Until a check has completed, the
    // button stays hidden even though the store would say not subscribed.
    doubles.billing->subscriptions["Subscription"] = inactive;
    Frames(1);
    EXPECT_FALSE(shownOnOpening()) << "no check has run yet";

    menu->Show();
    // Loading a save starts the subscription check. The menu is already open here, so the button
    // can only appear by the menu listening for the check's result.
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    ASSERT_EQ(iap->LastSubscriptionValidationStatus(), SubscriptionValidationStatus::Inactive);
    EXPECT_TRUE(button->activeSelf()) << "refreshed by the check while the menu is open";
    int presses = 0;
    const auto token = PauseUI::OnSubscriptionButtonClickEvent.Add([&] { ++presses; });
    button->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(presses, 1);
    menu->ContinueButtonClick();
    // Called directly, past the hidden button, to show that the handler itself tests for an open
    // menu.
    menu->OnSubscriptionButtonClick();
    EXPECT_EQ(presses, 1) << "a press counts only while the menu is open";
    PauseUI::OnSubscriptionButtonClickEvent.Remove(token);

    // The flag in the save hides the button although the last store check still says inactive.
    // Putting it back shows the button again, so the flag alone was the reason.
    saves->Data()->IAP->IsSubscriptionActive = true;
    EXPECT_FALSE(shownOnOpening()) << "already subscribed";
    saves->Data()->IAP->IsSubscriptionActive = false;
    EXPECT_TRUE(shownOnOpening());
    IAP::OnStoreCountryReceived.Invoke("RU");
    ASSERT_TRUE(connection->IsRussia());
    EXPECT_FALSE(shownOnOpening()) << "the region's own offers";
    // Restores the earlier region, so that the disabled feature is the one reason left for the
    // next check to find the button hidden.
    IAP::OnStoreCountryReceived.Invoke("US");
    SubscriptionOfferSettings off;
    off.DisableSubscription = true;
    iap->SetSubscriptionOfferSettings(off);
    EXPECT_FALSE(shownOnOpening()) << "the feature is off";
    iap->SetSubscriptionOfferSettings(std::nullopt);
    engine::SubscriptionInfo active;
    active.state = engine::SubscriptionInfo::State::Subscribed;
    doubles.billing->subscriptions["Subscription"] = active;
    // Restoring runs the check again, and it now reads the changed answer of the billing double.
    IAP::RestorePurchases();
    EXPECT_EQ(iap->LastSubscriptionValidationStatus(), SubscriptionValidationStatus::Active);
    EXPECT_FALSE(shownOnOpening()) << "the store says active";
    // Clear drops every listener on these static events, including those of the components created
    // in this test, whose objects do not outlive it.
    IAP::OnStoreCountryReceived.Clear();
    IAP::OnStoreCountryRequested.Clear();
    IAP::OnSubscriptionValidationCompleted.Clear();
}

}  // namespace
