/*
 * Checks how GameController picks a spawn point, applies the loaded game on its first frame and
 * passes pause and resume on to the scene, and how UIHandler's open-screen flags hold back vehicle
 * entry. Pausing is observed through a component that appends to a call list owned by the fixture,
 * so order and repetition can be compared at once. Event handlers and screen flags are static and
 * outlive a test, so they are removed by token, reset in the test or cleared when the fixture is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/IPausable.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/PauseUI.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "support/TestVehicle.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using Calls = std::vector<std::string>;

// Writes labelled calls into a list shared by several objects, which makes the order across them
// visible. The list is borrowed, so Setup has to run before the first Pause or Resume.
class RecordingPausable : public engine::Behaviour, public IPausable {
public:
    void Setup(Calls* calls, std::string label, bool throws = false) {
        calls_ = calls;
        label_ = std::move(label);
        throws_ = throws;
    }
    void Pause() override {
        // Recorded before the throw, so a pausable that fails still shows that it was reached.
        calls_->push_back(label_ + " pause");
        if (throws_) throw std::runtime_error("stuck");
    }
    void Resume() override { calls_->push_back(label_ + " resume"); }

private:
    Calls* calls_ = nullptr;
    std::string label_;
    bool throws_ = false;
};

class GameControllerTest : public kvtest::SaveSystemTest {
protected:
    // The handler added to OnGameMinimized captures a local of its test by reference and is not
    // removed there. Clearing the event here, before the base fixture is torn down, keeps a later
    // call from reaching that dead local. Flags left set would block vehicles in the tests that
    // follow.
    ~GameControllerTest() override {
        GameController::OnGameMinimized.Clear();
        UIHandler::ResetFlags();
    }

    RecordingPausable* Pausable(const std::string& label, bool throws = false) {
        auto* p = engine::GameObject::Create(label)->AddComponent<RecordingPausable>();
        p->Setup(&calls, label, throws);
        return p;
    }

    engine::Transform* Point(const char* name) { return engine::GameObject::Create(name)->transform(); }

    Calls calls;
};

TEST_F(GameControllerTest, SpawnPointForTheLocationThePlayerCameFrom) {
    SaveSystem* saves = StartSaveSystem();
    engine::Transform* fromSecond = Point("FromSCENE_02");
    engine::Transform* fromSecondAgain = Point("FromSCENE_02 again");
    engine::Transform* fromFourth = Point("FromSCENE_04");
    engine::Transform* tutorial = Point("Tutorial");
    auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    // SCENE_02 is listed twice with another entry in between, so the lookup has to stop at the
    // first match, fromSecond.
    controller->SetSpawnPoints(
        {{SceneNames::SCENE_02, fromSecond}, {SceneNames::SCENE_04, fromFourth}, {SceneNames::SCENE_02, fromSecondAgain}});

    struct Case {
        const char* name;
        bool tutorialActive;
        bool hasTutorialPoint;
        SceneNames from;
        engine::Transform* expected;
    } cases[] = {
        {"tutorial point whatever the origin", true, true, SceneNames::SCENE_04, tutorial},
        {"tutorial without its point uses the list", true, false, SceneNames::SCENE_04, fromFourth},
        {"first matching entry", false, true, SceneNames::SCENE_02, fromSecond},
        {"no entry for that location", false, true, SceneNames::SCENE_05, nullptr},
        {"the menu has no entry", false, false, SceneNames::Main_Menu, nullptr},
    };
    for (const Case& c : cases) {
        // One controller serves all the cases, so the flag and the tutorial point are both
        // rewritten each round. GetSpawnPoint has to look at their current values and not at what
        // they were when the controller was made.
        saves->Tutorial()->IsTutorialCompleted = !c.tutorialActive;
        controller->SetTutorialSpawnPoint(c.hasTutorialPoint ? tutorial : nullptr);
        EXPECT_EQ(controller->GetSpawnPoint(c.from), c.expected) << c.name;
    }
}

TEST_F(GameControllerTest, ArrivalWithoutAMatchingSpawnPointGoesToTheStartPoint) {
    SaveData data;
    data.EnsureInitialized();
    SaveSlotData& slot = *data.ActiveSlot();
    // With the tutorial finished, only the list and the start point are left to decide where the
    // player appears.
    slot.Tutorial->IsTutorialCompleted = true;
    slot.Location->CurrentScene = SceneNames::SCENE_01;
    slot.Location->PreviousScene = SceneNames::SCENE_02;
    slot.Location->IsTransite = true;
    data.SaveVersion = SaveData::CurrentVersion;
    PutSave(data);
    StartSaveSystem();
    Player player = MakePlayer({0, 0, 0});
    player.controller->SetStartPoint(Point("Start"));
    player.controller->StartPoint()->SetPosition({7, 0, 7});
    engine::Transform* fromThird = Point("FromSCENE_03_1");
    fromThird->SetPosition({-3, 0, 5});

    auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    // The only entry is for SCENE_03_1, while the slot says the player came from SCENE_02, so
    // nothing matches. The three candidate places differ, which makes a wrong pick visible: (-3,
    // 0, 5) for this point, (7, 0, 7) for the start point and (0, 0, 0) for staying put.
    controller->SetSpawnPoints({{SceneNames::SCENE_03_1, fromThird}});
    Frame();  // Start applies the load
    EXPECT_EQ(player.manager->transform()->position(), engine::Vector3(7, 0, 7));
}

TEST_F(GameControllerTest, StartAppliesTheLoadedGameThenTheFrameRateSetting) {
    SaveData data;
    data.EnsureInitialized();
    data.Settings->FPS = 30;
    data.SaveVersion = SaveData::CurrentVersion;
    PutSave(data);
    StartSaveSystem();
    int loads = 0;
    auto token = SaveSystem::OnLoadSave.Add([&](SaveData& loaded) {
        ++loads;
        EXPECT_EQ(loaded.Settings->FPS, 30);
        // Shows the order: the rate from the save is not in force yet while the load handlers run,
        // and it is 30 once the frame is over.
        EXPECT_NE(engine::Time::targetFrameRate(), 30);
    });

    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    // Adding the component applies nothing by itself; the load waits for the first frame.
    EXPECT_EQ(loads, 0);
    Frame();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
    SaveSystem::OnLoadSave.Remove(token);
}

TEST_F(GameControllerTest, PauseReachesEveryPausableOnActiveObjectsInSearchOrderEachTime) {
    Pausable("A");
    Pausable("Hidden")->gameObject()->SetActive(false);
    Pausable("B");
    engine::GameObject* parent = engine::GameObject::Create("Off");
    // Active itself but under a parent that is switched off. It is left out just like Hidden, so
    // what counts is being active in the hierarchy.
    Pausable("UnderOff")->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    Pausable("C");

    GameController::Pause();
    // A second Pause in a row is passed on again and not swallowed as already paused, so an
    // IPausable has to cope with repeated calls.
    GameController::Pause();
    GameController::Resume();
    EXPECT_EQ(calls, (Calls{"A pause", "B pause", "C pause", "A pause", "B pause", "C pause", "A resume", "B resume",
                            "C resume"}));

    // A pausable made since is reached by the next call: nothing is cached.
    calls.clear();
    Pausable("D");
    GameController::Resume();
    EXPECT_EQ(calls, (Calls{"A resume", "B resume", "C resume", "D resume"}));
}

TEST_F(GameControllerTest, PausableThatThrowsDoesNotLeaveTheSceneHalfPaused) {
    Pausable("A");
    Pausable("Broken", true);
    Pausable("B");

    engine::LogCapture log;
    GameController::Pause();
    // B comes after the one that throws and still gets its call: the exception ends at the failing
    // pausable and turns into a log line with its type name and message.
    EXPECT_EQ(calls, (Calls{"A pause", "Broken pause", "B pause"}));
    EXPECT_TRUE(log.Contains("[GameController] RecordingPausable.Pause failed: stuck"));
}

TEST_F(GameControllerTest, PauseMenuPausesTheSceneWhileTheControllerIsEnabled) {
    Pausable("A");
    auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();

    PauseUI::OnEnterPause.Invoke();
    PauseUI::OnExitPause.Invoke();
    EXPECT_EQ(calls, (Calls{"A pause", "A resume"}));

    controller->SetEnabled(false);
    PauseUI::OnEnterPause.Invoke();
    // The count stays at the 2 from before, so a disabled controller no longer listens to the
    // pause menu.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(GameControllerTest, QuittingTheApplicationCountsAsMinimizing) {
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    std::vector<bool> minimized;
    GameController::OnGameMinimized.Add([&](bool value) { minimized.push_back(value); });
    world->SendApplicationQuit();
    // Compares the whole list, so a second notification or a false would fail as well.
    EXPECT_EQ(minimized, std::vector<bool>{true});
}

TEST_F(GameControllerTest, AnyOpenScreenBlocksGettingIntoAVehicle) {
    using Setter = void (*)(bool);
    const Setter setters[] = {UIHandler::SetInventoryOpen, UIHandler::SetShopOpen, UIHandler::SetConstructionShopOpen,
                              UIHandler::SetSkillsWindowOpen, UIHandler::SetPauseOpen};
    for (Setter set : setters) {
        set(true);
        EXPECT_TRUE(UIHandler::IsVehicleEnterBlocked());
        set(false);
        EXPECT_FALSE(UIHandler::IsVehicleEnterBlocked());
    }

    UIHandler::SetInventoryOpen(true);
    UIHandler::SetPauseOpen(true);
    // Closing one of two open screens must not lift the block: each screen has its own flag, and
    // pause is still set.
    UIHandler::SetInventoryOpen(false);
    EXPECT_TRUE(UIHandler::IsVehicleEnterBlocked());
    EXPECT_TRUE(UIHandler::IsPauseOpen());

    VehicleDriverMode* driver = kvtest::MakeTestVehicle(*world, "Driver");
    int entered = 0;
    auto token = VehicleDriverMode::OnVehicleEnterStarted.Add([&](VehicleDriverMode&) { ++entered; });
    EXPECT_FALSE(driver->TryEnterVehicle());
    UIHandler::SetPauseOpen(false);
    EXPECT_TRUE(driver->TryEnterVehicle());
    // Checked once after both tries, so 1 also shows that the refused try did not raise the event.
    EXPECT_EQ(entered, 1);
    VehicleDriverMode::OnVehicleEnterStarted.Remove(token);
}

TEST_F(GameControllerTest, HudHandlerTakesTheSecondPlaceAmongItsSiblings) {
    engine::GameObject* hud = engine::GameObject::Create("HUD");
    for (const char* name : {"First", "Second", "Third"})
        engine::GameObject::Create(name)->transform()->SetParent(hud->transform());
    engine::GameObject* handler = engine::GameObject::Create("UIHandler");
    handler->transform()->SetParent(hud->transform());
    handler->AddComponent<UIHandler>();
    Frame();
    // Sibling indexes count from 0, so 1 is the second place. With three other children it differs
    // from both the first and the last place.
    EXPECT_EQ(handler->transform()->GetSiblingIndex(), 1);
}

}  // namespace
