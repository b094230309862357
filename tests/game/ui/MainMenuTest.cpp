/*
 * Covers the texts of a save slot row as plain functions, and then the main menu as a whole, with
 * its slots, settings, about and confirmation windows working over a real save file. The menu
 * fixture writes a file with one played slot, starts the save system on it, loads the menu scene
 * and finds the windows. Tests press buttons by calling their handlers or by invoking onClick on a
 * button found by path. Results are read from the windows, from the save system in memory and from
 * the file, which shows when something is really written. Scene changes need some frames to run
 * before the active scene is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/services/LocalUrlService.h"
#include "engine/services/TestInAppReviewService.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/PlayerLocationData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/services/Settings.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/shell/windows/WindowPrefabs.h"
#include "game/ui/MainMenuPrefabs.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/SaveSlotsWindow.h"
#include "game/ui/SettingsUI.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

// The texts of a row, read with an empty table: each key missing, so the English fallbacks (or
// the keys of the words the table must have) show.
TEST(SaveSlotRowText, SurvivalCountsFromTheSlotsStartInHoursThenDays) {
    engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
    const struct {
        int time;
        const char* text;
    } cases[] = {
        {600, "Survived: 00 Menu_Hoursh"},
        {600 + 1439, "Survived: 23 Menu_Hoursh"},
        {600 + 1440, "Survived: 1 Menu_Daysd 00 Menu_Hoursh"},
        {250, "Survived: 00 Menu_Hoursh"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveSlotItemView::SurvivalText(c.time), c.text) << c.time;
}

TEST(SaveSlotRowText, MissingKeysFallBackToEnglishAndTheMemberName) {
    engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
    EXPECT_EQ(SaveSlotItemView::TitleText(SaveSlotTypes::Slot3), "Slot #3");
    EXPECT_EQ(SaveSlotItemView::LocationText(SceneNames::SCENE_02), "SCENE_02");
    // The number 7 must still give a usable row, and it reads as Normal.
    EXPECT_EQ(SaveSlotItemView::DifficultyText(7), "Difficulty: Menu_Difficulty_Normal");
    // The minimum date stands for no save and gives an empty text. Otherwise the day comes first,
    // with day, month, hour and minute padded to two digits.
    EXPECT_EQ(SaveSlotItemView::DateText(engine::DateTime::MinValue()), "");
    EXPECT_EQ(SaveSlotItemView::DateText(engine::DateTime(2026, 3, 7, 9, 5)), "07.03.2026 09:05");

    // The same functions are called again with rows in the table, tab-separated under a header
    // line. The words now come from the table, while the " #1" after the slot's word is still
    // added by the code.
    engine::Localization::Current().LoadFromText("Key\tEnglish\nSCENE_02_Name\tWhitefall Lodge\nMenu_SaveSlots_Slot\tSave\n");
    EXPECT_EQ(SaveSlotItemView::LocationText(SceneNames::SCENE_02), "Whitefall Lodge");
    EXPECT_EQ(SaveSlotItemView::TitleText(SaveSlotTypes::Slot1), "Save #1");
}

// The main menu scene as a player reaches it: the save system read a file with one played slot.
class MainMenuTest : public kvtest::SaveSystemTest {
protected:
    MainMenuTest() {
        engine::Screen::SetSize(1280, 720);
        if (!engine::PrefabRegistry::Has("ConfirmationWindow")) RegisterWindowPrefabs();
        if (!engine::PrefabRegistry::Has("MainMenu")) RegisterMainMenuPrefabs();
        SaveData played;
        // Runs before the slot is touched, because the lines below write through its Tutorial and
        // Location objects.
        played.EnsureInitialized();
        auto slot = played.GetSlot(SaveSlotTypes::Slot1);
        slot->HasSave = true;
        slot->Time = 3000;
        slot->Tutorial->IsTutorialCompleted = true;
        slot->Location->CurrentScene = SceneNames::SCENE_02;
        // The file has to be in place before StartSaveSystem, which reads it. The menu comes after
        // both, so its rows find the loaded data.
        PutSave(played);
        saves = StartSaveSystem();
        engine::SceneManager::LoadScene("Main_Menu");
        engine::Instantiate("MainMenu", engine::Vector3{});
        // The windows are looked up with inactive objects included, since they can be closed when
        // the menu appears.
        menu = engine::FindObjectOfType<MainMenuUI>(true);
        slots = engine::FindObjectOfType<SaveSlotsWindow>(true);
        settings = engine::FindObjectOfType<SettingsUI>(true);
        dialog = engine::FindObjectOfType<ConfirmationWindow>(true);
        Frames(2);
    }
    ~MainMenuTest() override {
        // The quit request, the quality level and the screen size are static and outlive the
        // world, so without these resets they would carry over into the next test.
        engine::Application::ResetQuitRequest();
        engine::QualitySettings::Reset();
        engine::Screen::Reset();
    }
    // Expects a path that exists: the result of the lookup is used without a null check.
    engine::Button* Button(const std::string& path) const {
        return world->FindByPath(path)->GetComponent<engine::Button>();
    }

    SaveSystem* saves = nullptr;
    MainMenuUI* menu = nullptr;
    SaveSlotsWindow* slots = nullptr;
    SettingsUI* settings = nullptr;
    ConfirmationWindow* dialog = nullptr;
};

TEST_F(MainMenuTest, APlayedRowShowsItsLocationAndAnEmptyOneHasNoClearButton) {
    menu->ContinueButtonClick();
    auto text = [&](const std::string& path) {
        return world->FindByPath("SaveSlots/Window/Panel/" + path)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text("Slot1/Location"), "SCENE_02");
    // The slot's time is 3000, so 3000 - 600 = 2400 minutes have passed. That is 40 hours, or 1
    // day and 16 hours.
    EXPECT_EQ(text("Slot1/Survival"), "Survived: 1 Menu_Daysd 16 Menu_Hoursh");
    EXPECT_EQ(text("Slot2/LastSave"), "Empty slot");
    EXPECT_FALSE(world->FindByPath("SaveSlots/Window/Panel/Slot2/ClearButton")->activeSelf());
    EXPECT_FALSE(Button("SaveSlots/Window/Panel/LoadButton")->interactable()) << "nothing is selected yet";

    // The load button says what it does: an empty slot starts a new game.
    slots->SelectSlot(SaveSlotTypes::Slot2);
    EXPECT_EQ(text("LoadButton/Text"), "New game");
    slots->SelectSlot(SaveSlotTypes::Slot1);
    EXPECT_EQ(text("LoadButton/Text"), engine::Localization::Current().Get("Menu_GameOverLoad"));
}

// Clearing goes through the confirmation dialog, so nothing happens to the slot until OnYes. The
// selection has to outlast it, because the load button acts on the selected slot, which is now
// empty and therefore starts a new game.
TEST_F(MainMenuTest, ClearingTheSelectedSlotKeepsItAndLoadingItStartsANewGame) {
    menu->ContinueButtonClick();
    slots->SelectSlot(SaveSlotTypes::Slot1);
    slots->RequestClearSlot(SaveSlotTypes::Slot1);
    dialog->OnYes();
    EXPECT_TRUE(slots->HasSelectedSlot());
    EXPECT_EQ(slots->SelectedSlot(), SaveSlotTypes::Slot1);
    EXPECT_FALSE(FileData().GetSlot(SaveSlotTypes::Slot1)->HasSave) << "the slot is cleared on disk";

    slots->OnLoadButtonClick();
    // Read straight after the click and before any frame runs: the active slot and the previous
    // scene must reach the file before the scene changes.
    SaveData onDisk = FileData();
    EXPECT_EQ(onDisk.ActiveSlotType, SaveSlotTypes::Slot1);
    EXPECT_EQ(onDisk.GetSlot(SaveSlotTypes::Slot1)->Location->PreviousScene, SceneNames::Main_Menu);
    Frames(12);
    // The played slot stood in SCENE_02 with its tutorial done. Arriving in SCENE_01 with the
    // tutorial open again shows that no old data came through the clearing.
    EXPECT_EQ(ActiveSceneName(), "SCENE_01") << "a fresh slot begins in the first location";
    EXPECT_FALSE(saves->Tutorial()->IsTutorialCompleted);
}

TEST_F(MainMenuTest, LoadingAPlayedSlotGoesToItsLocationFromTheMenu) {
    menu->ContinueButtonClick();
    slots->SelectSlot(SaveSlotTypes::Slot1);
    slots->OnLoadButtonClick();
    // The target is known at once, while the active scene changes only in the frames that follow.
    EXPECT_EQ(menu->NextSceneName(), "SCENE_02");
    Frames(12);
    EXPECT_EQ(ActiveSceneName(), "SCENE_02");
    EXPECT_EQ(saves->SaveSlot()->Location->PreviousScene, SceneNames::Main_Menu);
}

TEST_F(MainMenuTest, ExitPressedTwiceHasOnePairOfHandlersAndQuitsWithoutSaving) {
    menu->ExitButtonClick();
    menu->ExitButtonClick();
    // Each press adds its handlers to the dialog's events. If they piled up, a single answer would
    // run them twice, so one listener is expected after two presses and none after the answer.
    EXPECT_EQ(dialog->OnApprove.ListenerCount(), 1u);
    EXPECT_EQ(dialog->OnCancel.ListenerCount(), 1u);
    // The whole text of the file is compared, so a save of any kind made while quitting would show
    // up as a difference.
    const std::string before = FileText();
    dialog->OnYes();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(dialog->OnApprove.ListenerCount(), 0u);
    EXPECT_EQ(FileText(), before);
}

TEST_F(MainMenuTest, SettingsEditACopyAndLeaveWhatTheyDoNotShow) {
    // This is a reference to the live record, so later checks see the window's writes without
    // fetching it again.
    SettingsData& stored = Settings::Current();
    // These three values are ones the window doesn't show. They must come out unchanged when its
    // copy is written back.
    stored.Joystick = true;
    stored.Cursor = false;
    stored.AutoPickup = false;
    menu->SettingsButtonClick();
    engine::Slider* fps = world->FindByPath("Settings/Window/Panel/Options/FPS/Slider")->GetComponent<engine::Slider>();
    // The slider holds a step and not the rate itself: step 2 is 60 and step 1 is 30.
    EXPECT_EQ(fps->value(), 2.0f) << "60 frames a second";
    fps->SetValue(1.0f);
    EXPECT_EQ(settings->WorkingCopy().FPS, 30);
    EXPECT_EQ(stored.FPS, 60) << "the record waits for the window to close";

    // Going back is what commits the copy, first to the live record and then to the file.
    settings->BackToMainMenu();
    EXPECT_EQ(stored.FPS, 30);
    EXPECT_TRUE(stored.Joystick);
    EXPECT_FALSE(stored.Cursor);
    EXPECT_FALSE(stored.AutoPickup);
    EXPECT_EQ(FileData().Settings->FPS, 30) << "written at once: the menu's exit does not save";
}

TEST_F(MainMenuTest, ApplySwitchesTheQualityAndBackOnlyStoresIt) {
    const struct {
        const char* name;
        bool apply;
        int engineLevel;
    } cases[] = {{"back", false, 1}, {"apply", true, 3}};
    for (const auto& c : cases) {
        // Both the engine's level and the stored setting are put back for each case, because the
        // case before leaves Ultra stored.
        engine::QualitySettings::SetQualityLevel(1);
        Settings::Current().Quality = QualityTypes::Middle;
        menu->SettingsButtonClick();
        settings->OnQualityButtonClick(3);
        if (c.apply)
            settings->OnApplyButton();
        else
            settings->BackToMainMenu();
        // Choosing button 3 and going back leaves the engine at level 1, and applying moves it to
        // 3. The file holds Ultra in both cases, so only the moment of the switch differs.
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.engineLevel) << c.name;
        EXPECT_EQ(FileData().Settings->Quality, QualityTypes::Ultra) << c.name;
    }
}

TEST_F(MainMenuTest, TheAboutWindowShowsItsTextsInTheLanguageOfTheMomentAndAsksTheStoreEachTime) {
    engine::Localization::Current().LoadFromText(
        "Key\tEnglish\nMenu_Main_AboutGameInfo\tA frozen valley.\nMenu_Main_About_RateUs\tRate us\n");
    menu->AboutButtonClick();
    auto text = [&](const std::string& path) {
        return world->FindByPath("About/Window/Panel/" + path)->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text("Text"), "A frozen valley.");
    EXPECT_EQ(text("RateUsButton/Text"), "Rate us");
    Button("About/Window/Panel/CloseButton")->onClick.Invoke();
    // The table is replaced while the window is closed. The new text can appear only if the window
    // reads its texts on each opening and not once when it is built.
    engine::Localization::Current().LoadFromText("Key\tEnglish\nMenu_Main_AboutGameInfo\tEin Tal.\n");
    menu->AboutButtonClick();
    EXPECT_EQ(text("Text"), "Ein Tal.");

    // No star gate here, and no mark: the in-game prompt still asks later.
    Button("About/Window/Panel/RateUsButton")->onClick.Invoke();
    Button("About/Window/Panel/RateUsButton")->onClick.Invoke();
    // Gives the review flow, which asks first and launches afterwards, some frames to finish both
    // presses.
    Frames(2);
    EXPECT_EQ(doubles.review->requests, 2);
    EXPECT_EQ(doubles.review->launches, 2);
    EXPECT_FALSE(saves->Data()->Analytics->RateDone);
}

TEST_F(MainMenuTest, TheCommunityButtonOpensItsInviteAndABlankAddressOpensNothing) {
    auto* discord = engine::FindObjectOfType<DiscordButton>(true);
    const struct {
        const char* url;
        size_t opened;
    } cases[] = {{"https://discord.gg/example", 1}, {"   ", 0}, {"", 0}};
    for (const auto& c : cases) {
        // The list of opened addresses grows over all cases, so each case is judged by how much it
        // adds. The last check then finds the first case's address still at the end.
        const size_t before = doubles.url->Opened().size();
        discord->SetInviteUrl(c.url);
        Button("About/Window/Panel/DiscordButton")->onClick.Invoke();
        EXPECT_EQ(doubles.url->Opened().size() - before, c.opened) << "'" << c.url << "'";
    }
    EXPECT_EQ(doubles.url->Opened().back(), "https://discord.gg/example");
}

}  // namespace
