// The step tutorial of a tutorial scene: which action completes a step, what a step's completion
// leads to, and how a scene's and the whole tutorial's ends run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/CollisionHandler.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/FirstPersonCharacterLookInput.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/world/SleepHandler.h"
#include "game/world/Tree.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/LessonWindow.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/ProgressionPrefabs.h"
#include "game/progression/TutorialGuides.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/windows/WindowPrefabs.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/FuelButtonsView.h"
#include "game/player/Vision.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/ShootHandler.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "game/inventory/InventoryManagerTest.h"

namespace {

using Action = PlayerActionsTypes;
using State = TutorialStates;

// Builds a step with the three settings that most tests vary. A lesson's content is filled in only
// for the InfoPanel type, as that is the one shown on the card.
TutorialStateSetting Step(State state, Action action, ShowStateType show = ShowStateType::None) {
    TutorialStateSetting step;
    step.State = state;
    step.WaitingAction = action;
    step.ShowType = show;
    if (show == ShowStateType::InfoPanel) step.Info = LessonData{};
    return step;
}

// A tutorial scene's flow with its lesson card and task line, over a fresh save, launched as the
// end of the opening cutscene launches it.
class TutorialFlowTest : public kvtest::InventoryManagerTest {
protected:
    TutorialFlowTest() {
        // The prefab registry outlives a single test, so each group is registered only when one of
        // its prefabs is still missing.
        if (!engine::PrefabRegistry::Has(PlaymodeWindow::PrefabName)) RegisterProgressionPrefabs();
        if (!engine::PrefabRegistry::Has(DifficultyWindow::Prefab)) RegisterDifficultyWindowPrefab();
        if (!engine::PrefabRegistry::Has("ConfirmationWindow")) RegisterWindowPrefabs();
        // All four events write into one log, so a test can compare their order as well as their
        // number.
        TutorialUI::OnUpdateTutorialState.Add([this](const TutorialStateSetting& s) {
            log.push_back("show " + std::string(engine::EnumName(s.State)));
        });
        TutorialUI::OnFinishTutorialAction.Add(
            [this](TutorialStates s) { log.push_back("done " + std::string(engine::EnumName(s))); });
        TutorialUI::OnCompleteTutorialOnScene.Add([this] { log.push_back("scene complete"); });
        TutorialUI::OnFinishTutorial.Add([this] {
            // Reads the flag at the moment of the event. "yes" in the log therefore proves that
            // the tutorial was marked complete before its listeners were called.
            log.push_back(std::string("finish, completed ") + (saves->Tutorial()->IsTutorialCompleted ? "yes" : "no"));
        });
    }
    // The events are static and their listeners hold this fixture's address. Left in place, they
    // would write to a destroyed log in the next test.
    ~TutorialFlowTest() override {
        TutorialUI::OnUpdateTutorialState.Clear();
        TutorialUI::OnFinishTutorialAction.Clear();
        TutorialUI::OnCompleteTutorialOnScene.Clear();
        TutorialUI::OnFinishTutorial.Clear();
    }

    // Parts, scene setup and steps must all be set before the cutscene event, since that event
    // launches the flow. With loadNext the end of the list completes the scene; without it, the
    // whole tutorial.
    TutorialUI* Launch(std::vector<TutorialStateSetting> states, bool loadNext, SceneNames next = SceneNames::SCENE_02) {
        auto* go = engine::GameObject::Create("TutorialUI");
        auto* lessonObject = engine::GameObject::Create("LessonWindow");
        lessonObject->AddComponent<engine::RectTransform>();
        lesson = lessonObject->AddComponent<LessonWindow>();
        LessonWindow::Parts lessonParts;
        lessonParts.canvasGroup = lessonObject->AddComponent<engine::CanvasGroup>();
        lesson->SetParts(lessonParts);
        ui = go->AddComponent<TutorialUI>();
        TutorialUI::Parts parts;
        parts.lessonWindow = lesson;
        ui->SetParts(parts);
        TutorialUI::SceneSetup setup;
        setup.scene = "SCENE_TEST";
        setup.loadNextLocationOnFinish = loadNext;
        setup.nextLocation = next;
        // Taken from the fixture at this point, so a test that wants the wood item must set it
        // before calling Launch.
        setup.woodItem = wood;
        setup.difficultyWindow = DifficultyWindow::Prefab;
        ui->SetSceneSetup(setup);
        ui->SetStates(std::move(states));
        // The tests start the flow by the same event the opening cutscene raises, not by a direct
        // call.
        CutsceneController::OnFinishCutscene.Invoke();
        // At 60 frames a second this is about 0.17 s, enough for the first step to be shown before
        // the test reports any action.
        Frames(10);
        return ui;
    }

    // Null unless a test sets it, in which case the scene is set up without a wood item.
    Consumable* wood = nullptr;
    TutorialUI* ui = nullptr;
    LessonWindow* lesson = nullptr;
    std::vector<std::string> log;
};

TEST_F(TutorialFlowTest, AMoveStepIgnoresLookingAndPresentsTheNextStepAfterItsPause) {
    TutorialStateSetting move = Step(State::ControlMovement, Action::Move);
    // Belongs to the step that ends: it holds back the showing of the step after it.
    move.DelayBeforeNextLesson = 0.5f;
    Launch({move, Step(State::GetAxe, Action::Collectable)}, true);
    ASSERT_EQ(log, (std::vector<std::string>{"show ControlMovement"}));

    FirstPersonCharacterLookInput::OnRotate.Invoke(Action::Rotate);
    EXPECT_EQ(ui->CurrentStep(), 0);
    FirstPersonCharacterInput::OnMovement.Invoke(Action::Move);
    // The step number moves on at once, in the same call as the action. Only the showing of the
    // next step waits.
    EXPECT_EQ(ui->CurrentStep(), 1);
    Frames(30);  // 0.5 s: not yet
    // The two entries are the first step's showing and its completion; GetAxe is still to come.
    EXPECT_EQ(log.size(), 2u);
    // 30 + 9 frames are 0.65 s, beyond the half second asked for and the short time the flow adds
    // to it.
    Frames(9);  // past 0.6 s
    EXPECT_EQ(log, (std::vector<std::string>{"show ControlMovement", "done ControlMovement", "show GetAxe"}));
}

// Every source of the game reaches the step waiting for its action, and only that step.
TEST_F(TutorialFlowTest, EachSourceCompletesTheStepWaitingForItsAction) {
    struct Source {
        Action action;
        std::function<void()> report;
    };
    // Each entry raises the event that the game's own class raises. Where the event carries an
    // object, null is passed: the report alone completes the step. A new kind of action needs an
    // entry here to be covered.
    const std::vector<Source> sources = {
        {Action::Rotate, [] { FirstPersonCharacterLookInput::OnRotate.Invoke(Action::Rotate); }},
        {Action::Move, [] { FirstPersonCharacterInput::OnMovement.Invoke(Action::Move); }},
        {Action::OpenInventory, [] { InventoryView::OnOpenInventoryAction.Invoke(Action::OpenInventory); }},
        {Action::CloseInventory, [] { InventoryView::OnCloseInventoryAction.Invoke(Action::CloseInventory); }},
        {Action::PlacingFoodToCharZone, [] { InventoryDragHandler::OnDraggingItem.Invoke(Action::PlacingFoodToCharZone); }},
        {Action::StartCrafting, [] { ReceiptPanel::OnCraft.Invoke(Action::StartCrafting); }},
        {Action::OpenContainer, [] { InteractionHandler::OnOpenContainer.Invoke(nullptr); }},
        {Action::EnterSleepMode, [] { InteractionHandler::OnEnterSleep.Invoke(nullptr, 60); }},
        {Action::StartSleep, [] { SleepHandler::OnStartSleep.Invoke(nullptr, 60); }},
        {Action::ChopTree, [] { Tree::OnBreakTree.Invoke(); }},
        {Action::AddFuel, [] { FuelButtonsView::OnAddFuel.Invoke(); }},
        {Action::Shot, [] { ShootHandler::OnStartAimAction.Invoke(Action::Shot); }},
        {Action::Aim, [] { Vision::OnAim.Invoke(Action::Aim); }},
    };
    std::vector<TutorialStateSetting> states;
    // All steps share one state, so only the awaited action can tell them apart.
    for (const Source& source : sources) states.push_back(Step(State::ControlMovement, source.action));
    Launch(states, true);
    for (size_t i = 0; i < sources.size(); ++i) {
        // The wrong report is the action of the following step, and the last step takes the first
        // one's: for the 13 sources, index 12 gives 13 % 13 = 0. If it were accepted, the step
        // number would already move here.
        const Source& other = sources[(i + 1) % sources.size()];
        other.report();
        EXPECT_EQ(ui->CurrentStep(), static_cast<int>(i)) << engine::EnumName(other.action);
        sources[i].report();
        EXPECT_EQ(ui->CurrentStep(), static_cast<int>(i) + 1) << engine::EnumName(sources[i].action);
        // Lets the next step come into force; a report sent sooner could arrive before the flow is
        // listening for it.
        Frames(10);
    }
}

TEST_F(TutorialFlowTest, ACollectStepListingAnItemTwiceNeedsTwoPickUpsMadeWhileItIsInForce) {
    const Item* axe = Def<Consumable>("Axe");
    const Item* rope = Def<Consumable>("Rope");
    TutorialStateSetting collect = Step(State::GetAxe, Action::Collectable);
    // The list is a tally, not a set: the same item twice asks for two pick-ups, each crossing off
    // one entry.
    collect.Collectables.CollectableItems = {axe, axe};
    Collectable::OnCollectItem.Invoke(axe, 1);  // before the flow runs
    Launch({Step(State::ControlMovement, Action::Move), collect, Step(State::ChoppingTree, Action::ChopTree)}, true);
    // The move step is still current, so this axe must not be credited to the step behind it. If
    // either early axe counted, the first pick-up below would already finish the step.
    Collectable::OnCollectItem.Invoke(axe, 1);  // before the step is in force
    FirstPersonCharacterInput::OnMovement.Invoke(Action::Move);
    Frames(10);

    Collectable::OnCollectItem.Invoke(axe, 1);
    // An item that is not on the list crosses nothing off.
    Collectable::OnCollectItem.Invoke(rope, 1);
    EXPECT_EQ(ui->CurrentStep(), 1);
    Collectable::OnCollectItem.Invoke(axe, 1);
    // The second axe made within the step empties the list and ends it.
    EXPECT_EQ(ui->CurrentStep(), 2);
}

TEST_F(TutorialFlowTest, ATriggerCompletesOnlyTheStepOfItsOwnState) {
    // The state sits on the trigger component, while the collision event passes the collider; the
    // two are linked by sharing one game object.
    auto zone = [](State state) {
        auto* go = engine::GameObject::Create("Zone");
        go->AddComponent<TutorialTrigger>()->State = state;
        return go->AddComponent<engine::BoxCollider>();
    };
    engine::BoxCollider* otherZone = zone(State::ExitLocationScene03);
    engine::BoxCollider* exitZone = zone(State::ExitLocationScene02);
    Launch({Step(State::ExitLocationScene02, Action::ExitTrigger), Step(State::GetFoodAndDrink, Action::Collectable)},
           true);

    CollisionHandler::OnStaticCollisionEnter.Invoke(*otherZone);
    EXPECT_EQ(ui->CurrentStep(), 0);
    // A zone of another state stays active, so it can still serve when its own step comes.
    EXPECT_TRUE(otherZone->gameObject()->activeSelf());
    CollisionHandler::OnStaticCollisionEnter.Invoke(*exitZone);
    EXPECT_EQ(ui->CurrentStep(), 1);
    // The matching zone is switched off as it is used, and the player walking through it again
    // reports nothing more.
    EXPECT_FALSE(exitZone->gameObject()->activeSelf());
}

// The last scene's final step needs nothing from the player: completed and saved before the world
// hears of it, then story mode stored and the difficulty asked.
TEST_F(TutorialFlowTest, TheFinalStepCompletesByItselfThenTheWorldOpensAndTheDifficultyIsAsked) {
    auto* exit = engine::GameObject::Create("Exit");
    exit->SetActive(false);
    // The step waits for a click on the card, yet no click is sent below: as the last step of a
    // list with no next location, it ends by itself.
    Launch({Step(State::Info_FinishTutorial, Action::OnLessonClick, ShowStateType::InfoPanel)}, false);
    // The log is compared whole, which also shows that "scene complete" is not raised here: the
    // last scene ends with the finish event instead.
    EXPECT_EQ(log, (std::vector<std::string>{"show Info_FinishTutorial", "done Info_FinishTutorial",
                                             "finish, completed yes"}));
    // The scene is counted in the save as well, from 0 to 1.
    EXPECT_EQ(saves->Tutorial()->CurrentTutorialNumber, 1);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    EXPECT_EQ(saves->Difficulty()->Playmode, Playmodes::Story);
    EXPECT_FALSE(saves->Tutorial()->IsCraftTutorialEnabled);
    // Story mode is stored already, but the difficulty stays unchosen until the player answers the
    // window that is now open.
    EXPECT_FALSE(saves->Difficulty()->IsDifficultyChoosen);
    ASSERT_NE(engine::FindObjectOfType<DifficultyWindow>(), nullptr);
}

// The list's end stops the flow: a second report of the last action cannot count the scene twice
// (which moved a player straight past the second location).
TEST_F(TutorialFlowTest, AScenesEndRunsOnceWhateverArrivesAfterIt) {
    engine::LogCapture logs;
    Launch({Step(State::ControlMovement, Action::Move)}, true);
    FirstPersonCharacterInput::OnMovement.Invoke(Action::Move);
    // Sent straight after the first, with no frame between, so the flow must stop in the same call
    // that ends the list. Otherwise the number below would be 2.
    FirstPersonCharacterInput::OnMovement.Invoke(Action::Move);
    Frames(10);
    EXPECT_EQ(saves->Tutorial()->CurrentTutorialNumber, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "scene complete"), 1);
    EXPECT_FALSE(ui->IsActive());
}

TEST_F(TutorialFlowTest, AnEmptyListIsLoggedAndEndsTheScene) {
    engine::LogCapture logs;
    // A scene with no steps still has to let the player go on, so it is counted as done like any
    // other, and the warning names the scene by its setup.
    Launch({}, true);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "SCENE_TEST: the step list is empty"));
    EXPECT_EQ(saves->Tutorial()->CurrentTutorialNumber, 1);
}

// A card left open by a step that ends some other way: the next card step shares it, and one OK
// completes that one step only.
TEST_F(TutorialFlowTest, OneOKCompletesOneStepWhenACardStaysOpenIntoTheNext) {
    // The first step shows a card but waits for a move, so it ends without OK being pressed and
    // nobody closes its card.
    Launch({Step(State::Info_GreetingsAndTemperature, Action::Move, ShowStateType::InfoPanel),
            Step(State::Info_TemperatureNeed, Action::OnLessonClick, ShowStateType::InfoPanel),
            Step(State::Info_FoodDrinkNeeds, Action::OnLessonClick, ShowStateType::InfoPanel)},
           true);
    ASSERT_TRUE(lesson->IsActive());
    FirstPersonCharacterInput::OnMovement.Invoke(Action::Move);
    Frames(10);
    ASSERT_EQ(ui->CurrentStep(), 1);
    ASSERT_TRUE(lesson->IsActive());
    lesson->OnOKPressed();
    // The card served two steps, but the press counts for the current one only. If both had left a
    // listener behind, a single OK would carry the flow past step 2.
    EXPECT_EQ(ui->CurrentStep(), 2);
    lesson->OnOKPressed();  // closed already: nothing
    EXPECT_EQ(ui->CurrentStep(), 2);
}

TEST_F(TutorialFlowTest, AfterTheFirstStepOfTheSecondLocationNoWoodIsLeft) {
    // Set before Launch, which copies it into the scene setup.
    wood = Def<Consumable>("Wood", ItemFilterType::Other, true, 0.8f);
    // The count below goes by this type, not by the item's name.
    wood->Type = ConsumableTypes::Wood;
    auto* playerObject = engine::GameObject::Create("Player");
    // Gives the scene a player who carries the inventory being checked.
    playerObject->AddComponent<PlayerManager>()->SetInventory(inventory);
    inventory->Add(wood, 5, 100.0f);
    ASSERT_EQ(inventory->GetConsumableCount(ConsumableTypes::Wood), 5);
    Launch({Step(State::GetFoodAndDrink, Action::Move), Step(State::Info_FoodDrinkNeeds, Action::Move)}, true,
           SceneNames::SCENE_03_1);
    FirstPersonCharacterInput::OnMovement.Invoke(Action::Move);
    // All five pieces go, not just one, and within the same call that completes the step, as no
    // frame has passed since.
    EXPECT_EQ(inventory->GetConsumableCount(ConsumableTypes::Wood), 0);
}

TEST_F(TutorialFlowTest, TheSkipStopsTheFlowCompletesTheTutorialAndOffersThePlayMode) {
    Launch({Step(State::Info_GreetingsAndTemperature, Action::OnLessonClick, ShowStateType::InfoPanel),
            Step(State::ControlRotation, Action::Rotate)},
           true);
    // Skipping in the middle of a scene must take the card down too, since the flow that would
    // have closed it has stopped.
    ui->SkipTutorial();
    EXPECT_TRUE(saves->Tutorial()->IsTutorialCompleted);
    // The number jumps to the full count of scenes from the first one, so the save looks the same
    // as after playing them all.
    EXPECT_EQ(saves->Tutorial()->CurrentTutorialNumber, TutorialUI::TutorialSceneCount);
    EXPECT_FALSE(lesson->IsActive());
    // The player is offered a choice of play mode here, whereas playing to the end stores Story
    // without asking.
    EXPECT_NE(engine::FindObjectOfType<PlaymodeWindow>(), nullptr);
    FirstPersonCharacterLookInput::OnRotate.Invoke(Action::Rotate);
    EXPECT_EQ(std::count(log.begin(), log.end(), "done ControlRotation"), 0);
}

// The hunt's shot is scripted: whatever the hare's health, it dies 0.4 s after the shot with the
// arrow shown in it.
TEST_F(TutorialFlowTest, AShotStepKillsItsTargetOnItsOwnDelayWhateverItsHealthAndShowsTheArrow) {
    if (!engine::PrefabRegistry::Has("Rabbit")) RegisterWildlifePrefabs();
    auto* hare = engine::Instantiate("Rabbit", engine::Vector3{0, 0, -20})->GetComponent<AIController>();
    hare->Create();
    // Health far above what an ordinary hit would be expected to take away, so the death below can
    // only come from the step's own script.
    hare->Health()->Initialize(5000.0f, false, 0, 0.0f);
    auto* arrow = engine::GameObject::Create("ArrowInHare");
    arrow->SetActive(false);
    TutorialStateSetting shot = Step(State::TapToShot, Action::Shot);
    // The target belongs to the step, so no aim or hit has to be simulated; the report of the shot
    // is enough.
    shot.Shot.Target = hare;
    Launch({shot, Step(State::CollectResourceFromAnimal, Action::Collectable)}, false);
    TutorialUI::SceneSetup setup;
    setup.scene = "SCENE_TEST";
    setup.arrowInRabbit = arrow;
    // Replaces the setup given by Launch, which has no arrow. It has to come before the shot, as
    // the arrow is shown together with the kill.
    ui->SetSceneSetup(setup);

    ShootHandler::OnStartAimAction.Invoke(Action::Shot);
    // The flow moves on at the shot and does not wait for the hare to die, so the delayed kill has
    // to outlast the step that asked for it.
    EXPECT_EQ(ui->CurrentStep(), 1);
    Frames(21);  // 0.35 s
    EXPECT_TRUE(hare->IsAlive());
    EXPECT_FALSE(arrow->activeSelf());
    // 21 + 6 = 27 frames are 0.45 s. The two checks thus close in on the 0.4 s from both sides,
    // and a change of that delay beyond 0.35 to 0.45 s fails one of them.
    Frames(6);  // past 0.4 s
    EXPECT_FALSE(hare->IsAlive());
    EXPECT_TRUE(arrow->activeSelf());
}

}  // namespace
