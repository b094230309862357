/*
 * Plays whole moves between two locations, from the first load of a save to the arrival of the
 * player. The fixture writes both scenes into the temporary content, and each test puts a slot in
 * the save file before it starts the services. A move then runs from the transitor through the
 * Transition scene into the target. The checks right after Transite read the file on disk, while
 * those after arrival read the live controller, clock and player. Each arrival waits for the
 * scene's name and for the end of the restore together.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiScript.h"
#include "game/shell/scenes/GameController.h"
#include "tests/game/shell/SceneTransitTest.h"

namespace {

using engine::Vector3;

// The game's SCENE_01 (with a test player in place of its own) and a neighbour written here, joined by the real
// loading screen.
class SceneTransitIntegrationTest : public kvtest::SceneTransitTest {
protected:
    // The base constructor has run by now, so the TestPlayer prefab that both scenes name is
    // already registered.
    SceneTransitIntegrationTest() {
        engine::Json first = engine::Json::Parse(kvtest::TempDir::ReadFile(engine::ContentPaths::Resolve() / "scenes/SCENE_01.json"));
        // The location's own player walks on physics; the placement is watched on a still one.
        engine::Json objects = engine::Json::Array();
        // Only the names of top-level objects are compared. The others are copied in their old
        // order, so the location keeps its own spawn points and controller.
        for (size_t i = 0; i < first["objects"].size(); ++i)
            if (first["objects"][i]["name"].AsString() != "Player") objects.PushBack(first["objects"][i]);
        objects.PushBack(engine::Json::Parse(R"({"name": "Player", "prefab": "TestPlayer"})"));
        first["objects"] = std::move(objects);
        content.Write("scenes/SCENE_01.json", first.Dump(2));
        // The player starts at (1, 0, 1), well away from the point at (10, 0, -6). Finding it at
        // the point therefore proves that the arrival moved it. The spawnPoints entry pairs the
        // scene left behind with the path of the point to use.
        content.Write("scenes/SCENE_02.json", R"({"objects": [
            {"name": "GameController", "prefab": "GameController", "values": {
                "sceneName": "SCENE_02",
                "spawnPoints": [{"Scene": "SCENE_01", "Point": "SpawnPoints/FromSCENE_01"}]}},
            {"name": "TimeSystem", "prefab": "TimeSystem"},
            {"name": "SpawnPoints", "prefab": "Empty", "children": [
                {"name": "FromSCENE_01", "prefab": "Empty", "position": {"x": 10, "y": 0, "z": -6}}]},
            {"name": "Player", "prefab": "TestPlayer", "position": {"x": 1, "y": 0, "z": 1}}
        ]})");
    }

    // Waits for the loading screen's prompt and taps it, then for the target's load to be applied.
    void ContinueTo(const std::string& scene) {
        // A failed ASSERT returns from this helper only and the calling test runs on. The macro
        // also needs a function that returns void.
        ASSERT_TRUE(StepUntil([&] { return ContinueShown(); }));
        std::string error;
        ASSERT_TRUE(engine::TapPath(*world, "TransitionCanvas/ContinueButton", &error)) << error;
        // The name alone would be too early: callers check the clock and the player's position
        // right after this, and both depend on the restore being over.
        ASSERT_TRUE(StepUntil([&] { return ActiveSceneName() == scene && !SaveSystem::Instance()->IsRestoringLoadedSave(); }));
    }

    Vector3 PlayerPosition() { return PlayerManager::Instance()->transform()->position(); }
    GameController* Controller() { return GameController::Instance(); }
};

TEST_F(SceneTransitIntegrationTest, ThereAndBackThroughTheLoadingScreenWithASaveBeforeEachMove) {
    PutSlotIn(SceneNames::SCENE_01);
    SaveSystem* saves = StartServices();
    saves->PrepareToLoadGameScene(false);
    ASSERT_TRUE(StepUntil([&] { return ActiveSceneName() == "SCENE_01" && !saves->IsRestoringLoadedSave(); }));
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->Scene(), SceneNames::SCENE_01);
    EXPECT_EQ(TimeSystem::Instance()->ActiveHour(), 10);
    Frames(120);  // two game minutes

    // There.
    transitor->Transite(SceneNames::SCENE_02);
    {
        // Keep the read tree alive: the slot reference points into it.
        SaveData fileTree = FileData();
        const SaveSlotData& file = *fileTree.GetSlot(SaveSlotTypes::Slot1);
        // No frame has run since Transite, so the file must have been written inside that call.
        EXPECT_TRUE(file.Location->IsTransite);
        EXPECT_EQ(file.Location->PreviousScene, SceneNames::SCENE_01);
        EXPECT_EQ(file.Location->CurrentScene, SceneNames::SCENE_02);
        EXPECT_EQ(file.Tutorial->LoadSceneCounter, 1);
        // The clock stood at hour 10 and then ran for two minutes: 10 * 60 + 2 = 602.
        EXPECT_EQ(file.Time, 602);
    }
    ASSERT_TRUE(StepUntil([&] { return ActiveSceneName() == "Transition"; }));
    // The loading screen fills in its texts in its first frame, so they can't be read as soon as
    // the scene is active.
    Frame();
    EXPECT_EQ(TextOf("LocationName"), engine::Localization::Current().Get("SCENE_02_Name"));
    // This is the first counted move, and a count of 1 picks the shop hints. On the way back the
    // count is 2, and the hint comes from one of the other two families.
    EXPECT_TRUE(IsIn(TextOf("HintText"), SceneTransition::ShopHintKeys()));
    ContinueTo("SCENE_02");
    EXPECT_EQ(Controller()->Scene(), SceneNames::SCENE_02);
    EXPECT_EQ(PlayerPosition(), Vector3(10, 0, -6));
    // Still the value that was saved: the frames spent on the loading screen have not moved the
    // clock.
    EXPECT_EQ(TimeSystem::Instance()->GetMinutesSinceStart(), 602);
    // The mark set for the move is gone from the live slot once the arrival is complete.
    EXPECT_FALSE(saves->SaveSlot()->Location->IsTransite);

    // And back.
    transitor->Transite(SceneNames::SCENE_01);
    {
        // Keep the read tree alive: the slot reference points into it.
        SaveData fileTree = FileData();
        const SaveSlotData& file = *fileTree.GetSlot(SaveSlotTypes::Slot1);
        EXPECT_TRUE(file.Location->IsTransite);
        EXPECT_EQ(file.Location->PreviousScene, SceneNames::SCENE_02);
        EXPECT_EQ(file.Location->CurrentScene, SceneNames::SCENE_01);
        EXPECT_EQ(file.Tutorial->LoadSceneCounter, 2);
    }
    ASSERT_TRUE(StepUntil([&] { return ActiveSceneName() == "Transition"; }));
    Frame();
    const std::string hint = TextOf("HintText");
    EXPECT_TRUE(IsIn(hint, SceneTransition::HintKeys()) || IsIn(hint, SceneTransition::ConstructionHintKeys())) << hint;
    ContinueTo("SCENE_01");
    EXPECT_EQ(Controller()->Scene(), SceneNames::SCENE_01);
    // This point belongs to the game's own scene file, so its position is read from the world
    // instead of being repeated here as numbers.
    engine::GameObject* entry = world->FindByPath("SpawnPoints/FromSCENE_02");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(PlayerPosition(), entry->transform()->position());
    EXPECT_TRUE(TimeSystem::Instance()->IsTimeStarted());
}

// The slot starts in SCENE_02 because the move has to end in SCENE_01, the scene that has a
// Tutorial point. Nothing here taps the button: if the screen waited for a tap, StepUntil would
// run out of frames and the test would fail.
TEST_F(SceneTransitIntegrationTest, TutorialArrivalUsesTheTutorialPointWithoutATap) {
    PutSlotIn(SceneNames::SCENE_02, 0, true);
    SaveSystem* saves = StartServices();
    saves->PrepareToLoadGameScene(false);
    ASSERT_TRUE(StepUntil([&] { return ActiveSceneName() == "SCENE_02" && !saves->IsRestoringLoadedSave(); }));

    transitor->Transite(SceneNames::SCENE_01);
    ASSERT_TRUE(StepUntil([&] { return ActiveSceneName() == "SCENE_01" && !saves->IsRestoringLoadedSave(); }));
    EXPECT_EQ(PlayerPosition(), world->FindByPath("SpawnPoints/Tutorial")->transform()->position());
}

}  // namespace
