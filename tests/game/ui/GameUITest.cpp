/*
 * Builds the HUD from its prefab and checks which buttons, icons and canvas it shows as the game's
 * static events are raised. Most tests call MakeHud first, then invoke an event or a HUD method
 * and read the state of the named child objects. Some rules hang on events alone, while the dog
 * call button is also checked on a timer, so its tests let time pass. Driving, building and pause
 * state reaches beyond one HUD and has to be undone before the next case in a loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/construction/BuildingHandler.h"
#include "game/dog/DogConfig.h"
#include "game/dog/DogSaveData.h"
#include "game/dog/DogService.h"
#include "game/player/PlayerManager.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/PauseUI.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/ui/GameOverUI.h"
#include "support/TestVehicle.h"
#include "game/world/BlizzardController.h"
#include "tests/game/shell/ShellTest.h"

namespace {

class GameUITest : public kvtest::ShellTest {
protected:
    GameUITest() {
        engine::Screen::SetSize(1280, 720);
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    }
    ~GameUITest() override { engine::Screen::Reset(); }

    // The order matters: the tutorial flag is set once the save system has read its file, and flag
    // and scene are both in place before the HUD is created, so it starts under the right rules. A
    // test may call this again for another scene, but has to destroy the previous HUD itself,
    // because hud then points to the new one.
    void MakeHud(SceneNames scene = SceneNames::SCENE_01, bool tutorial = false) {
        Frames(1);  // the save system has read its file
        saves->Tutorial()->IsTutorialCompleted = !tutorial;
        controller->SetScene(scene);
        if (!engine::PrefabRegistry::Has("HUD")) RegisterHudPrefabs();
        hud = engine::Instantiate("HUD", engine::Vector3{})->GetComponent<GameUI>();
        Frames(2);
    }
    // Takes a path below the HUD, such as InventoryButton/OverWeightIcon, not only a button's
    // name. The path must exist, as the found transform is used at once.
    engine::GameObject* Button(const char* name) const {
        return hud->transform()->Find(name)->gameObject();
    }
    // Reads the object's own active flag, so a button's state can be checked apart from that of
    // its parents.
    bool Shown(const char* name) const { return Button(name)->activeSelf(); }
    // One digit for each button, in the order inventory, construction, shop: 101 means that only
    // construction is hidden.
    std::string Buttons() const {
        std::string s;
        for (const char* name : {"InventoryButton", "ConstructionButton", "ShopButton"}) s += Shown(name) ? '1' : '0';
        return s;
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    SaveSystem* saves = nullptr;
    GameController* controller = nullptr;
    GameUI* hud = nullptr;
};

TEST_F(GameUITest, TheButtonsFollowTheirRules) {
    // Inventory, construction, shop after their three rules are tried.
    const struct {
        const char* name;
        SceneNames scene;
        bool driving;
        bool building;
        bool tutorial;
        const char* shown;
    } cases[] = {
        {"on foot", SceneNames::SCENE_01, false, false, false, "111"},
        {"driving", SceneNames::SCENE_01, true, false, false, "000"},
        {"building", SceneNames::SCENE_01, false, true, false, "000"},
        {"in the tutorial", SceneNames::SCENE_01, false, false, true, "100"},
        {"on a restricted scene", SceneNames::SCENE_04, false, false, false, "101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeHud(c.scene, c.tutorial);
        VehicleDriverMode* car = nullptr;
        if (c.driving) {
            car = kvtest::MakeTestVehicle(*world);
            ASSERT_TRUE(car->TryEnterVehicle());
        }
        if (c.building) BuildingHandler::OnEnterBuildingMode.Invoke();
        // All three are switched off first, so a 1 in the result can only come from the Show calls
        // that follow.
        for (const char* name : {"InventoryButton", "ConstructionButton", "ShopButton"}) Button(name)->SetActive(false);
        hud->ShowInventoryButton();
        hud->ShowConstructionButton();
        hud->ShowShopButton();
        EXPECT_EQ(Buttons(), c.shown);
        // The driving and building modes outlast the HUD, so each case leaves them again before
        // the next one starts.
        if (car) car->TryExitVehicle();
        if (c.building) BuildingHandler::OnExitBuildingMode.Invoke();
        engine::Destroy(hud->gameObject());
        // A frame passes so that the old HUD is gone before the next is built and does not answer
        // the same events.
        Frames(1);
    }
}

TEST_F(GameUITest, ADeathAtTheWheelLeavesTheHudBareUntilTheReviveOrTheNextTrip) {
    MakeHud();
    VehicleDriverMode* car = kvtest::MakeTestVehicle(*world);
    ASSERT_TRUE(car->TryEnterVehicle());
    EXPECT_EQ(VehicleDriverMode::CurrentActiveMode(), car);
    EXPECT_FALSE(hud->IsCursorShown());
    ASSERT_TRUE(car->ForceExitVehicleOnPlayerDeath());
    EXPECT_EQ(VehicleDriverMode::CurrentActiveMode(), nullptr);
    // Leaving the car because of a death must not bring the buttons back as an ordinary exit does,
    // since the death screen is taking over.
    EXPECT_EQ(Buttons(), "000");
    EXPECT_FALSE(hud->IsCursorShown());

    GameOverUI::OnRevive.Invoke();
    // The revive opens the pause menu over the HUD; continuing shows what the revive brought back.
    for (PauseUI* menu : engine::FindObjectsOfType<PauseUI>()) menu->ContinueButtonClick();
    EXPECT_EQ(Buttons(), "111") << "the revive brings them back";
    EXPECT_TRUE(hud->IsCursorShown());

    ASSERT_TRUE(car->TryEnterVehicle());
    // This time no revive follows. The next trip ends with an ordinary exit, which must clear what
    // the death left behind and show the buttons again.
    ASSERT_TRUE(car->ForceExitVehicleOnPlayerDeath());
    ASSERT_TRUE(car->TryEnterVehicle());
    ASSERT_TRUE(car->TryExitVehicle());
    EXPECT_EQ(Buttons(), "111");
    EXPECT_TRUE(hud->IsCursorShown());
}

TEST_F(GameUITest, TheOverweightMarkShowsNearAndOverTheLimit) {
    MakeHud();
    auto* mark = Button("InventoryButton/OverWeightIcon")->GetComponent<engine::Image>();
    InventoryManager::OnChangeWeight.Invoke(0.95f);
    const engine::Color near = mark->color();
    InventoryManager::OnChangeWeight.Invoke(1.01f);
    const engine::Color over = mark->color();
    // If both colours were equal, the comparisons below would prove nothing, so the test stops
    // here.
    ASSERT_FALSE(near == over);

    InventoryManager::OnChangeWeight.Invoke(0.89f);
    EXPECT_FALSE(mark->enabled());
    // Reaching 0.9 turns the mark on without choosing a colour; values between 0.9 and 1 do that,
    // as do those above 1. The order of calls shows it: after 1.01 the mark returns at 0.9 in the
    // over colour, and after 0.95 it stays in the near one.
    InventoryManager::OnChangeWeight.Invoke(0.9f);
    EXPECT_TRUE(mark->enabled());
    EXPECT_TRUE(mark->color() == over) << "exactly 0.9 keeps the colour it last had";
    InventoryManager::OnChangeWeight.Invoke(0.95f);
    EXPECT_TRUE(mark->color() == near);
    InventoryManager::OnChangeWeight.Invoke(0.9f);
    EXPECT_TRUE(mark->color() == near);
}

TEST_F(GameUITest, TheCanvasShowsOnlyOnceEveryScreenThatHidItHasClosed) {
    MakeHud();
    // An advert's pause over the construction mode.
    ConstructionHandler::OnEnterConstructionMode.Invoke();
    // The pause opens and closes inside the construction mode. A single shown or hidden flag would
    // bring the canvas back at the pause's end, so each reason for hiding has to be tracked by
    // itself.
    PauseUI::OnEnterPause.Invoke();
    PauseUI::OnExitPause.Invoke();
    EXPECT_FALSE(hud->IsCanvasShown()) << "construction is still on";
    ConstructionHandler::OnExitConstructionMode.Invoke();
    EXPECT_TRUE(hud->IsCanvasShown());

    // A sleep's skip over an open inventory.
    InventoryView::OnOpenInventory.Invoke();
    TimeSystem::OnStartSkipping.Invoke();
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_FALSE(hud->IsCanvasShown()) << "the inventory is still open";
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_TRUE(hud->IsCanvasShown());

    // Only fishing takes the screen among the mini games.
    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Lockpick);
    EXPECT_TRUE(hud->IsCanvasShown());
    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Fishing);
    EXPECT_FALSE(hud->IsCanvasShown());
    MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes::Fishing);
    EXPECT_TRUE(hud->IsCanvasShown());
}

TEST_F(GameUITest, TheDogCallIsCheckedAtMostFiveTimesASecondBesidesItsEvents) {
    MakeHud();
    const int before = hud->DogCallChecks();
    Seconds(1.0f);
    const int perSecond = hud->DogCallChecks() - before;
    // Five checks a second are expected; the margin of one either way allows for where the
    // measured second starts within the interval.
    EXPECT_GE(perSecond, 4);
    EXPECT_LE(perSecond, 6);
    Shop::OnOpenShop.Invoke();
    // No frame passes between the event and this line, so the two extra checks come from the event
    // and not from the timer.
    EXPECT_EQ(hud->DogCallChecks(), before + perSecond + 2) << "the shop's opening checks at once, twice";
    EXPECT_FALSE(Shown("DogCallButton"));
    EXPECT_FALSE(Shown("InventoryButton")) << "an open shop counts as an open inventory";
    Shop::OnCloseShop.Invoke();
}

// The call button by its conditions: a dog waiting 25 m or more away on this scene, or on another
// one, with nothing over the HUD and no tutorial; a press calls it and whistles the next clip, or
// says why the dog does not come.
TEST_F(GameUITest, TheDogCallButtonOffersAWaitingDogAndWhistlesItOver) {
    auto config = std::make_shared<DogConfig>();
    // Three empty clips are enough: the test follows the index of the next clip and needs no
    // sound.
    config->WhistleSounds.SetClips({nullptr, nullptr, nullptr});
    auto* dog = engine::GameObject::Create("DogService")->AddComponent<DogService>();
    dog->SetConfig(config);
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerManager>();
    MakeHud(SceneNames::SCENE_03_1);
    dog->TameDog();
    const struct {
        const char* name;
        SceneNames scene;
        float distance;
        bool tutorial;
        bool pause;
        bool shown;
    } cases[] = {
        {"far on this scene", SceneNames::SCENE_03_1, 25.0f, false, false, true},
        {"near on this scene", SceneNames::SCENE_03_1, 24.5f, false, false, false},
        {"on another scene", SceneNames::SCENE_04, 2.0f, false, false, true},
        {"in the tutorial", SceneNames::SCENE_04, 2.0f, true, false, false},
        {"under the pause menu", SceneNames::SCENE_04, 2.0f, false, true, false},
    };
    for (const auto& c : cases) {
        // Back to following first, so that each case starts its wait afresh instead of inheriting
        // the previous one.
        dog->SetFollowing();
        dog->SetWaiting(c.scene, {0, 0, 0}, {});
        // The dog waits at the origin, so the player's x is the distance between them. The limit
        // includes 25 itself, while 24.5 is too near.
        player->transform()->SetPosition({c.distance, 0, 0});
        saves->Tutorial()->IsTutorialCompleted = !c.tutorial;
        if (c.pause) PauseUI::OnEnterPause.Invoke();
        // Longer than the 0.2 seconds between timed checks, so at least one check sees the new
        // state.
        Seconds(0.3f);
        EXPECT_EQ(Shown("DogCallButton"), c.shown) << c.name;
        if (c.pause) PauseUI::OnExitPause.Invoke();
    }
    saves->Tutorial()->IsTutorialCompleted = true;
    std::string thought;
    // The handler writes to a local variable, so the event has to be cleared before the test
    // returns.
    GameUI::OnCallThought.Add([&thought](const std::string& text) { thought = text; });
    hud->OnDogCallButtonPressed();
    EXPECT_EQ(dog->State(), DogState::Following);
    EXPECT_EQ(hud->WhistleClipIndex(), 1);
    EXPECT_FALSE(Shown("DogCallButton"));
    // The first call left the dog following, so it is set waiting again to give the second press
    // something to call.
    dog->SetWaiting(SceneNames::SCENE_04, {}, {});
    hud->OnDogCallButtonPressed();
    EXPECT_EQ(hud->WhistleClipIndex(), 2);
    // Takes far more health than the dog can have. The next press then gives a thought instead of
    // a call, and the clip index stays at 2 because no whistle is played.
    dog->ChangeHealth(-1000, SceneNames::SCENE_04, {}, {});
    hud->OnDogCallButtonPressed();
    EXPECT_EQ(thought, "Thought_DogNeedsHelp");
    EXPECT_EQ(hud->WhistleClipIndex(), 2);
    GameUI::OnCallThought.Clear();
    DogService::OnDogStateChanged.Clear();
    DogService::OnDogTransformChanged.Clear();
}

TEST_F(GameUITest, APauseHidesTheButtonsAndTheResumeBringsBackAllButTheCookButton) {
    MakeHud();
    // Switched on by hand, so that finding it hidden after the resume is due to the pause and not
    // to how the HUD starts.
    Button("CookButton")->SetActive(true);
    hud->Pause();
    EXPECT_EQ(Buttons(), "000");
    EXPECT_FALSE(Shown("PauseButton"));
    hud->Resume();
    EXPECT_EQ(Buttons(), "111");
    EXPECT_TRUE(Shown("PauseButton"));
    EXPECT_FALSE(Shown("CookButton"));
}

TEST_F(GameUITest, TheBlizzardIconFadesWithTheBlizzard) {
    MakeHud();
    auto* icon = Button("BlizzardIcon")->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
    BlizzardController::OnBlizzardActivityChanged.Invoke(true);
    // Eighteen frames, enough for the fade to finish; the alpha must land on exactly 0 or 1, not
    // just near it.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);
    BlizzardController::OnBlizzardActivityChanged.Invoke(false);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
}

TEST_F(GameUITest, ThePauseButtonAsksForThePauseMenu) {
    MakeHud();
    int asked = 0;
    const auto token = GameUI::OnPauseClick.Add([&] { ++asked; });
    hud->OnPauseButtonPressed();
    // Raised after the press to show that the same menu request is not sent a second time from
    // here; the count has to stay at 1.
    GameController::OnGameMinimized.Invoke(true);
    EXPECT_EQ(asked, 1) << "quitting the application opens nothing";
    GameUI::OnPauseClick.Remove(token);
}

TEST(CursorSettings, AMissingEntryTakesTheDefaultLook) {
    CursorSettingsSO settings;
    settings.Data.push_back({CursorIconTypes::Empty, "circle", engine::Color(1, 0, 0, 1), {10, 10}});
    EXPECT_EQ(settings.GetIcon(CursorIconTypes::Empty), "circle");
    EXPECT_EQ(settings.GetSize(CursorIconTypes::Empty).x, 10.0f);
    EXPECT_EQ(settings.GetIcon(CursorIconTypes::SkipAd), "circle");
    // The missing type gets 8, not the 10 of the only entry present, so the size is a default and
    // not borrowed from that entry. The icon cannot show this, as both give the same name.
    EXPECT_EQ(settings.GetSize(CursorIconTypes::SkipAd).x, 8.0f);

    const CursorSettingsSO shipped = CursorSettingsSO::Load();
    // Has to hold before the loop, which uses each type's numeric value as an index into the list.
    ASSERT_EQ(shipped.Data.size(), 5u) << "one entry per cursor type, in their order";
    for (CursorIconTypes type : engine::EnumMembers<CursorIconTypes>())
        EXPECT_EQ(shipped.Data[static_cast<size_t>(type)].Type, type);
}

}  // namespace
