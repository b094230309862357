/*
 * Walks a player's collider into scene exits and follows what comes of it: the exit opens the
 * shared confirmation dialog, approval saves and hands over to the scene transitor, and a decline
 * closes the question. The tests call OnTriggerEnter and the dialog's buttons directly, so the
 * outcome doesn't hang on physics timing. Opened dialogs, moves and saves are counted through
 * static events, whose handlers refer to locals and are removed before a test ends. Because the
 * exits share one dialog, its listener count shows whether an exit subscribed once and cleaned up
 * after itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/shell/windows/WindowPrefabs.h"
#include "game/ui/TransitionObject.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

// A running first location with its player, the scene's shared dialog and exits placed by the
// test.
class TransitionObjectTest : public kvtest::SaveSystemTest {
protected:
    // The save system comes first and the scene is loaded before its controller and player are
    // made. The tutorial is marked complete only after the frames, so a test begins with a player
    // who is past it.
    TransitionObjectTest() {
        content.Write("scenes/Transition.json", R"({"objects":[]})");
        if (!engine::PrefabRegistry::Has("ConfirmationWindow")) RegisterWindowPrefabs();
        saves = StartSaveSystem();
        engine::GameObject::Create("SceneTransitor")->AddComponent<SceneTransitor>();
        engine::SceneManager::LoadScene("SCENE_01");
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        player = MakePlayer({0, 0, 0});
        body = player.manager->gameObject()->AddComponent<engine::BoxCollider>();
        // The canvas has to carry the name TransitionObject declares for it, with the dialog
        // beneath it.
        engine::GameObject* canvas = engine::GameObject::Create(TransitionObject::ConfirmationCanvasName);
        dialog = engine::Instantiate("ConfirmationWindow", canvas->transform())->GetComponent<ConfirmationWindow>();
        Frames(2);
        saves->Tutorial()->IsTutorialCompleted = true;
    }
    TransitionObject* Exit(SceneNames target, bool open) {
        // Away from the player, so only the test's own entries reach it.
        engine::GameObject* go = engine::GameObject::Create("Exit");
        go->transform()->SetPosition({30, 0, 30});
        auto* zone = go->AddComponent<engine::BoxCollider>();
        zone->SetIsTrigger(true);
        auto* exit = go->AddComponent<TransitionObject>();
        exit->SetZoneCollider(zone);
        exit->SetTarget(target);
        // An exit is open unless told otherwise; closing happens here, before its first frame.
        if (!open) exit->Disable();
        return exit;
    }

    SaveSystem* saves = nullptr;
    Player player{};
    engine::BoxCollider* body = nullptr;
    ConfirmationWindow* dialog = nullptr;
};

TEST_F(TransitionObjectTest, EnteringTwiceAsksOnceAndApprovalSavesThenMovesOnce) {
    TransitionObject* exit = Exit(SceneNames::SCENE_02, true);
    Frames(1);
    int opened = 0;
    std::vector<SceneNames> moves;
    int writes = 0;
    const auto openToken = TransitionObject::OnOpenConfirmationWindow.Add([&] { ++opened; });
    const auto moveToken = SceneTransitor::OnTransitionStarted.Add([&](SceneNames to) { moves.push_back(to); });
    const auto saveToken = SaveSystem::OnSave.Add([&](bool) { ++writes; });

    // The second entry comes while the question is still open and must neither open it again nor
    // add a second listener, which would make one approval move twice.
    exit->OnTriggerEnter(*body);
    exit->OnTriggerEnter(*body);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialog->OnApprove.ListenerCount(), 1u);
    dialog->OnYes();
    EXPECT_EQ(moves, std::vector<SceneNames>{SceneNames::SCENE_02});
    // The counter runs through both saves without a frame between, so approval does all its work
    // inside OnYes.
    EXPECT_EQ(writes, 2) << "the exit's save, then the move's own with the new location";

    TransitionObject::OnOpenConfirmationWindow.Remove(openToken);
    SceneTransitor::OnTransitionStarted.Remove(moveToken);
    SaveSystem::OnSave.Remove(saveToken);
}

TEST_F(TransitionObjectTest, ADeclineClosesAndTheNextEntryAsksAgainWithOnePair) {
    TransitionObject* exit = Exit(SceneNames::SCENE_02, true);
    Frames(1);
    int closed = 0;
    const auto token = TransitionObject::OnCloseConfirmationWindow.Add([&] { ++closed; });
    exit->OnTriggerEnter(*body);
    dialog->OnNoButtonClick();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(exit->IsAsking());
    // If a decline left its listener behind, the next entry would bring the count to 2 instead of
    // 1.
    EXPECT_EQ(dialog->OnApprove.ListenerCount(), 0u);
    exit->OnTriggerEnter(*body);
    EXPECT_TRUE(exit->IsAsking());
    EXPECT_EQ(dialog->OnApprove.ListenerCount(), 1u);
    TransitionObject::OnCloseConfirmationWindow.Remove(token);
}

TEST_F(TransitionObjectTest, AClosedZoneOrAnotherBodyNeverAsks) {
    TransitionObject* closed = Exit(SceneNames::SCENE_02, false);
    TransitionObject* open = Exit(SceneNames::SCENE_02, true);
    engine::GameObject* stoneObject = engine::GameObject::Create("Stone");
    // The stone is placed clear of both the player and the exits, so the direct call below is its
    // only contact.
    stoneObject->transform()->SetPosition({-30, 0, -30});
    auto* stone = stoneObject->AddComponent<engine::BoxCollider>();
    Frames(1);
    // Two separate reasons to stay silent: the right body at a closed exit, and the wrong body at
    // an open one.
    closed->OnTriggerEnter(*body);
    open->OnTriggerEnter(*stone);
    EXPECT_FALSE(closed->IsAsking());
    EXPECT_FALSE(open->IsAsking());
}

TEST_F(TransitionObjectTest, AMoveToAMissingSceneIsRefusedWithoutASave) {
    // No scene is available under this name. The refusal has to come before the save, or the game
    // would record a move that did not happen.
    TransitionObject* exit = Exit(SceneNames::SCENE_07, true);
    Frames(1);
    int writes = 0;
    const auto token = SaveSystem::OnSave.Add([&](bool) { ++writes; });
    exit->OnTriggerEnter(*body);
    dialog->OnYes();
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(exit->IsAsking()) << "the question is closed";
    EXPECT_EQ(ActiveSceneName(), "SCENE_01");
    SaveSystem::OnSave.Remove(token);
}

TEST_F(TransitionObjectTest, FreePlayOpensEveryZoneAndStoryChangesNothing) {
    TransitionObject* first = Exit(SceneNames::SCENE_02, false);
    TransitionObject* second = Exit(SceneNames::SCENE_02, false);
    Frames(1);
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Story);
    // Checked before switching to Free, since the exits stay open after that and a Story that
    // opened them would go unnoticed.
    EXPECT_FALSE(first->IsOpen());
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Free);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_TRUE(second->IsOpen());
}

}  // namespace
