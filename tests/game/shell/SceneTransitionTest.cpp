/*
 * Checks the two halves of a move separately: what the transitor does before it leaves a location,
 * and what the loading screen does until the target appears. Tests of the first half call Transite
 * and follow the order of events, the slot and the file. Most tests of the second half skip the
 * move and open the Transition scene on a slot that already names the target. Frame counts stand
 * for time, at 60 frames a second, so that half-second fades can be checked from both sides.
 * Handlers on events that the fixture does not clear are removed by the tests themselves.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/shell/scenes/GameController.h"
#include "tests/game/shell/SceneTransitTest.h"

namespace {

using Calls = std::vector<std::string>;

class SceneTransitionTest : public kvtest::SceneTransitTest {
protected:
    // The loading screen as a move leaves it: the slot already points at the target and the move
    // has been counted.
    void OpenLoadingScreenFor(SceneNames target, int loadSceneCounter, bool tutorial = false) {
        // The slot has to be in the file before the services start and the scene opens, because
        // the screen takes its target and hint from the save.
        PutSlotIn(target, loadSceneCounter, tutorial);
        StartServices();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Transition"));
    }
};

// Each handler notes its name and checks the slot at the moment it is called. This pins down both
// the order of the steps and how far the move has come at each of them.
TEST_F(SceneTransitionTest, TransiteRecordsSavesThenSwapsInTheLoadingScreenAfterTheCurtain) {
    PutSlotIn(SceneNames::SCENE_01);
    SaveSystem* saves = StartServices();
    MakePlayer({4, 0, 4});
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    // A reference to the live slot, so the handlers see each change as it is made.
    SaveSlotData& slot = *saves->SaveSlot();

    Calls calls;
    SceneTransitor::OnTransitionStarted.Add([&](SceneNames target) {
        calls.push_back("started " + std::string(engine::EnumName(target)));
        EXPECT_FALSE(slot.Location->IsTransite);
    });
    // By the time of the save the target, the previous scene and the count are all recorded, but
    // no load has begun. If the save came before the records, the file would still describe the
    // old location.
    auto prepare = SaveSystem::OnPrepareToSave.Add([&] {
        calls.push_back("save");
        EXPECT_TRUE(slot.Location->IsTransite);
        EXPECT_EQ(slot.Location->PreviousScene, SceneNames::SCENE_01);
        EXPECT_EQ(slot.Location->CurrentScene, SceneNames::SCENE_02);
        EXPECT_EQ(slot.Tutorial->LoadSceneCounter, 1);
        EXPECT_FALSE(transitor->SceneLoader());
    });
    SceneTransitor::OnStartTransite.Add([&](SceneNames target) {
        calls.push_back("start transite " + std::string(engine::EnumName(target)));
        // An ASSERT in a lambda leaves the lambda only, but that is enough to keep the next line
        // from using a null loader.
        ASSERT_TRUE(transitor->SceneLoader());
        EXPECT_FALSE(transitor->SceneLoader()->allowSceneActivation());
    });
    bool controllerForgotten = false;
    auto loaded = engine::SceneManager::sceneLoaded.Add([&](const engine::Scene& scene) {
        calls.push_back("loaded " + scene.name);
        // Looked up inside the callback, because what counts is that the old controller is already
        // gone when the new scene reports itself loaded.
        controllerForgotten = GameController::Instance() == nullptr;
    });

    transitor->Transite(SceneNames::SCENE_02);
    // The whole list is compared, so a repeated or extra step fails too. No scene has been loaded
    // at this point.
    EXPECT_EQ(calls, (Calls{"started SCENE_02", "save", "start transite SCENE_02"}));
    // The move is in the file before the location is left.
    // Keep the read tree alive: the slot reference points into it.
    SaveData fileTree = FileData();
    const SaveSlotData& written = *fileTree.GetSlot(SaveSlotTypes::Slot1);
    EXPECT_TRUE(written.Location->IsTransite);
    EXPECT_EQ(written.Location->CurrentScene, SceneNames::SCENE_02);
    EXPECT_EQ(written.Tutorial->LoadSceneCounter, 1);

    // The old scene stays for the curtain's half second, then gives way.
    Frames(29);
    // 29 frames are about 0.48 s, just short of the half second, so the old scene and its
    // controller must still be there.
    EXPECT_NE(ActiveSceneName(), "Transition");
    EXPECT_NE(GameController::Instance(), nullptr);
    // Five more frames at most: the swap has to come by frame 34, or about 0.57 s.
    ASSERT_TRUE(StepUntil([&] { return ActiveSceneName() == "Transition"; }, 5));
    EXPECT_GE(engine::Time::time(), 0.5f);
    EXPECT_EQ(calls.back(), "loaded Transition");
    EXPECT_TRUE(controllerForgotten);

    // The destructor of SceneTransitTest clears three other events. These two handlers capture
    // locals of this test and have to be removed by hand.
    SaveSystem::OnPrepareToSave.Remove(prepare);
    engine::SceneManager::sceneLoaded.Remove(loaded);
}

// No frame runs between the two calls, so the first move is still waiting for its curtain. The
// second must leave no trace: the target, the previous scene and the count of 1 all stay as the
// first move set them.
TEST_F(SceneTransitionTest, SecondMoveBeforeTheLoadingScreenIsIgnored) {
    PutSlotIn(SceneNames::SCENE_01);
    SaveSystem* saves = StartServices();
    MakePlayer({4, 0, 4});
    transitor->Transite(SceneNames::SCENE_02);
    // Capturing starts after the first move, so the message can only come from the second.
    engine::LogCapture log;
    transitor->Transite(SceneNames::SCENE_04);
    EXPECT_TRUE(log.Contains("[SceneTransitor] a move is already under way"));
    EXPECT_EQ(saves->SaveSlot()->Location->CurrentScene, SceneNames::SCENE_02);
    EXPECT_EQ(saves->SaveSlot()->Location->PreviousScene, SceneNames::SCENE_01);
    EXPECT_EQ(saves->SaveSlot()->Tutorial->LoadSceneCounter, 1);
}

// A move asked for while the loaded game is still being applied (the clock's restore) waits for it
// and then saves and goes; without the wait its save was refused and the move never reached the
// file. A load that fails cancels the move.
TEST_F(SceneTransitionTest, MoveDuringARestoreWaitsForItThenSavesAndGoes) {
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "load fails" : "load completes");
        // The second pass needs new services, so the singletons of the first are forgotten before
        // StartServices makes others. The empty SCENE_01 that follows gives both passes the same
        // starting scene.
        SingletonInstances::ClearAll();
        ASSERT_TRUE(engine::SceneManager::LoadSceneFromJson("SCENE_01", engine::Json::Parse(R"({"objects":[]})")));
        PutSlotIn(SceneNames::SCENE_01);
        SaveSystem* saves = StartServices();
        MakePlayer({4, 0, 4});
        // The handler opens an operation called "Clock" during the load, and the restore stays
        // open until that name is completed or failed. It is removed right after the load, since
        // it captures this pass's save system.
        auto restore = SaveSystem::OnLoadSave.Add([&](SaveData&) { saves->RegisterLoadRestoreOperation("Clock"); });
        saves->OnLoadScene();
        SaveSystem::OnLoadSave.Remove(restore);
        ASSERT_TRUE(saves->IsRestoringLoadedSave());
        // Taken before the move is asked for, so any write during the wait shows up as a
        // difference.
        const std::string before = FileText();

        int started = 0;
        auto token = SceneTransitor::OnTransitionStarted.Add([&](SceneNames) { ++started; });
        transitor->Transite(SceneNames::SCENE_02);
        Frames(5);
        // The move has been accepted but has not started: after five frames nothing has been
        // announced, recorded in the slot or saved.
        EXPECT_TRUE(transitor->IsTransiting());
        EXPECT_EQ(started, 0);
        EXPECT_EQ(FileText(), before);
        EXPECT_EQ(saves->SaveSlot()->Location->CurrentScene, SceneNames::SCENE_01);

        if (fails) {
            engine::LogCapture log;
            saves->FailLoadRestoreOperation("Clock", "broken");
            // 40 frames are about 0.67 s, longer than the curtain's half second. A move that had
            // survived the failure would have reached the loading screen by now.
            Frames(40);
            EXPECT_TRUE(log.Contains("[SceneTransitor] the load failed; the move to SCENE_02 is cancelled"));
            EXPECT_EQ(started, 0);
            EXPECT_FALSE(transitor->IsTransiting());
            EXPECT_EQ(FileText(), before);
            EXPECT_EQ(ActiveSceneName(), "Main_Menu");
        } else {
            saves->CompleteLoadRestoreOperation("Clock");
            // One frame is enough for the transitor to see that the restore is over, then record
            // the move and save it.
            Frame();
            EXPECT_EQ(started, 1);
            SaveData fileTree = FileData();
            const PlayerLocationData& written = *fileTree.GetSlot(SaveSlotTypes::Slot1)->Location;
            EXPECT_TRUE(written.IsTransite);
            EXPECT_EQ(written.CurrentScene, SceneNames::SCENE_02);
            EXPECT_EQ(written.PreviousScene, SceneNames::SCENE_01);
            EXPECT_TRUE(StepUntil([&] { return ActiveSceneName() == "Transition"; }, 60));
        }
        // The counter it captures lives for one pass of the loop only.
        SceneTransitor::OnTransitionStarted.Remove(token);
    }
}

// One more would overflow a signed int, which is undefined behaviour in C++. The move still goes
// ahead and is saved, with the count left at the maximum in the slot and in the file.
TEST_F(SceneTransitionTest, MoveCountAtTheTopOfItsRangeStaysThere) {
    PutSlotIn(SceneNames::SCENE_01, std::numeric_limits<int>::max());
    SaveSystem* saves = StartServices();
    MakePlayer({4, 0, 4});
    transitor->Transite(SceneNames::SCENE_02);
    EXPECT_EQ(saves->SaveSlot()->Tutorial->LoadSceneCounter, std::numeric_limits<int>::max());
    SaveData fileTree = FileData();
    EXPECT_EQ(fileTree.GetSlot(SaveSlotTypes::Slot1)->Tutorial->LoadSceneCounter, std::numeric_limits<int>::max());
}

TEST_F(SceneTransitionTest, LoadingScreenShowsTheCardCountsTheLoadAndWaitsForATap) {
    int started = 0;
    // Added before the screen opens, as the event is raised in the screen's first frame.
    SceneTransition::OnStartTransition.Add([&] { ++started; });
    OpenLoadingScreenFor(SceneNames::SCENE_02, 1);
    Frame();  // Start
    EXPECT_EQ(started, 1);

    auto& table = engine::Localization::Current();
    EXPECT_EQ(TextOf("LocationName"), table.Get("SCENE_02_Name"));
    EXPECT_EQ(TextOf("LocationDesc"), table.Get("SCENE_02_Desc"));
    // Proves that a real text is shown and not the bare key, which the comparison with the table
    // alone could not tell apart if a lookup gave the key back.
    EXPECT_NE(TextOf("LocationName"), "SCENE_02_Name");
    EXPECT_TRUE(WidgetPart<engine::Image>("LocationBackground")->enabled());
    EXPECT_EQ(TextOf("LoadProgressBar/LoadProgressCounter"), "0%");
    EXPECT_EQ(TextOf("ContinueButton/TapToContinueText"), table.Get("Menu_TapToContinue"));
    EXPECT_FALSE(ContinueShown());
    auto* curtain = WidgetPart<engine::Image>("BlackCurtain");
    EXPECT_TRUE(curtain->enabled());
    EXPECT_GT(curtain->color().a, 0.9f);  // opaque, one frame into its fade

    // The curtain lifts over half a second; then the target loads with its activation held.
    Calls counter{TextOf("LoadProgressBar/LoadProgressCounter")};
    ASSERT_TRUE(StepUntil([&] {
        const std::string text = TextOf("LoadProgressBar/LoadProgressCounter");
        // Only changes are noted, so the list holds the captions in order, however many frames
        // each one stays. The text is read before the button is checked, so the final caption is
        // included.
        if (text != counter.back()) counter.push_back(text);
        return ContinueShown();
    }));
    EXPECT_EQ(counter, (Calls{"0%", "Loading 0%", "Loading 30%", "Loading 60%", ""}));
    EXPECT_FALSE(curtain->enabled());
    EXPECT_FLOAT_EQ(curtain->color().a, 0.0f);
    // The bar is drawn full although the load itself is being held short of its end.
    EXPECT_FLOAT_EQ(WidgetPart<engine::Image>("LoadProgressBar/Filler")->fillAmount(), 1.0f);
    EXPECT_FALSE(Widget("LoadProgressBar")->activeInHierarchy());

    // Held at 90 % for as long as nobody taps.
    Frames(300);
    // 300 frames are five seconds, far longer than any fade, so only the missing tap can be
    // holding the scene back.
    EXPECT_EQ(ActiveSceneName(), "Transition");

    int loads = 0;
    // The comparison adds 1 for the target and 0 for any other scene.
    auto loaded = engine::SceneManager::sceneLoaded.Add([&](const engine::Scene& s) { loads += s.name == "SCENE_02"; });
    std::string error;
    ASSERT_TRUE(engine::TapPath(*world, "TransitionCanvas/ContinueButton", &error)) << error;
    EXPECT_TRUE(curtain->enabled());
    Frames(15);
    // 15 frames are a quarter of a second, half of the fade. The bound of 0.3 leaves room below
    // the expected middle.
    const float halfway = curtain->color().a;
    EXPECT_GT(halfway, 0.3f);
    // Another tap neither restarts the fade nor releases the load again.
    WidgetPart<engine::Button>("ContinueButton")->Press();
    // Called directly as well, so the guard in the screen itself is tested and not just the
    // button.
    LoadingScreen()->OnContinueButtonClick();
    Frame();
    // A fade started again would have dropped back to nearly clear.
    EXPECT_GE(curtain->color().a, halfway);
    ASSERT_TRUE(StepUntil([&] { return ActiveSceneName() == "SCENE_02"; }, 30));
    // Half a second more after the arrival, so that a second load coming late would still be
    // counted.
    Frames(30);
    EXPECT_EQ(loads, 1);
    engine::SceneManager::sceneLoaded.Remove(loaded);
}

// After one frame the curtain is still lifting and there is no load to release. The handler is
// called directly because the button is not shown yet. The tap must not be remembered: only the
// same call made after the prompt appears sets the flag.
TEST_F(SceneTransitionTest, TapBeforeTheTargetLoadBeganIsIgnored) {
    OpenLoadingScreenFor(SceneNames::SCENE_02, 1);
    Frame();
    LoadingScreen()->OnContinueButtonClick();
    EXPECT_FALSE(LoadingScreen()->IsLoadClick());
    ASSERT_TRUE(StepUntil([&] { return ContinueShown(); }));
    LoadingScreen()->OnContinueButtonClick();
    EXPECT_TRUE(LoadingScreen()->IsLoadClick());
}

TEST_F(SceneTransitionTest, DuringTheTutorialTheTargetAppearsWithoutATap) {
    OpenLoadingScreenFor(SceneNames::SCENE_02, 1, true);
    Frame();  // Start hides the button
    bool everShown = false;
    ASSERT_TRUE(StepUntil([&] {
        // Checked on each step before the scene's name, so a button that showed for a single frame
        // would be caught.
        everShown = everShown || ContinueShown();
        return ActiveSceneName() == "SCENE_02";
    }));
    EXPECT_FALSE(everShown);
    // Lift (0.5 s), three frames of loading, the fade-in (0.5 s).
    EXPECT_LT(engine::Time::time(), 1.2f);
}

TEST_F(SceneTransitionTest, HintFamilyFollowsTheMovesMadeBefore) {
    // The count includes the current move, so count - 1 moves came before it. An even number
    // before gives shop hints: 1 has 0 before and 3 has 2. An odd number gives the other families:
    // 2 has 1 before and 4 has 3. A count of 0, with no move made, also gives shop hints.
    struct Case {
        int counter;  // including the move under way
        bool shop;
    } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {0, true}};
    for (const Case& c : cases) {
        PutSlotIn(SceneNames::SCENE_02, c.counter);
        // The services are made in the first pass and kept for the others. Later passes only
        // rewrite the file, so it has to be read again before the screen opens.
        SaveSystem* saves = SaveSystem::Instance() ? SaveSystem::Instance() : StartServices();
        saves->TryLoadData();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Transition"));
        Frame();
        const std::string hint = TextOf("HintText");
        if (c.shop) {
            EXPECT_TRUE(IsIn(hint, SceneTransition::ShopHintKeys())) << c.counter << ": " << hint;
        } else {
            EXPECT_TRUE(IsIn(hint, SceneTransition::HintKeys()) || IsIn(hint, SceneTransition::ConstructionHintKeys()))
                << c.counter << ": " << hint;
        }
        // The screen itself does not count: only the move does, before its save.
        EXPECT_EQ(saves->Tutorial()->LoadSceneCounter, c.counter);
    }
}

TEST_F(SceneTransitionTest, LocationWithoutACardShowsEmptyTexts) {
    PutSlotIn(SceneNames::SCENE_02, 1);
    StartServices();
    // The prefab is created alone, without the values that the Transition scene would give it, so
    // it has no cards. The name is set because the widget helpers look under TransitionCanvas.
    engine::GameObject* screen = engine::Instantiate("SceneTransition", nullptr, engine::Json::Object(), "TransitionCanvas");
    ASSERT_NE(screen, nullptr);
    Frame();
    EXPECT_EQ(TextOf("LocationName"), "");
    EXPECT_EQ(TextOf("LocationDesc"), "");
    EXPECT_FALSE(WidgetPart<engine::Image>("LocationBackground")->enabled());
}

TEST_F(SceneTransitionTest, EveryHintAndCardHasAnEnglishText) {
    auto& table = engine::Localization::Current();
    std::vector<std::string> keys{"Menu_Loading", "Menu_TapToContinue", "Hints_Bow"};
    for (auto* family : {&SceneTransition::HintKeys(), &SceneTransition::ConstructionHintKeys(),
                         &SceneTransition::ShopHintKeys()})
        keys.insert(keys.end(), family->begin(), family->end());
    // EXPECT rather than ASSERT, so one run lists all the missing keys.
    for (const std::string& key : keys) EXPECT_TRUE(table.HasKey(key)) << key;

    OpenLoadingScreenFor(SceneNames::SCENE_01, 1);
    // The cards are set in the Transition scene's file, so the screen has to be open before the
    // list can be read. The count has to be changed here when a location gains or loses its card.
    const auto& cards = LoadingScreen()->GameLocationsList();
    EXPECT_EQ(cards.size(), 8u);
    for (const LocationsData& card : cards) {
        EXPECT_TRUE(table.HasKey(card.LocationNameCode)) << card.LocationNameCode;
        EXPECT_TRUE(table.HasKey(card.LocationDescCode)) << card.LocationDescCode;
    }
}

}  // namespace
