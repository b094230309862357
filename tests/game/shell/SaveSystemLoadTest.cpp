#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/SaveRecords.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using engine::Vector3;

class RecordingListener {
public:
    RecordingListener(std::vector<std::string>& calls, std::string label, bool throws = false)
        : calls_(calls), label_(std::move(label)), throws_(throws) {}
    void OnLoadSave(SaveData&) {
        calls_.push_back(label_);
        if (throws_) throw std::runtime_error("broken record");
    }
    void OnPlayerStateLoaded() { calls_.push_back(label_ + " placed"); }

private:
    std::vector<std::string>& calls_;
    std::string label_;
    bool throws_;
};
class ThrowingListener : public RecordingListener {
public:
    using RecordingListener::RecordingListener;
};

class SaveSystemLoadTest : public kvtest::SaveSystemTest {
protected:
    // A played slot in a location (SCENE_02 unless named) on disk.
    void PutPlayedSave(SceneNames location = SceneNames::SCENE_02) {
        SaveData data;
        data.EnsureInitialized();
        SaveSlotData& slot = *data.GetSlot(SaveSlotTypes::Slot1);
        slot.HasSave = true;
        slot.Time = 1234;
        slot.Location->CurrentScene = location;
        data.SaveVersion = SaveData::CurrentVersion;
        PutSave(data);
    }

    // Every write the failed state must refuse; true when none got through. (The main menu's slot
    // choice is not refused: it reads the file again, see below.)
    bool EveryWriteIsRefused(SaveSystem& saves) {
        const std::string before = FileText();
        SaveData& data = *saves.Data();
        const int time = data.GetSlot(SaveSlotTypes::Slot2)->Time;
        data.GetSlot(SaveSlotTypes::Slot2)->Time = time + 1;  // a change that a write would show
        saves.SaveSlot()->Tutorial->CurrentTutorialNumber = 3;

        engine::LogCapture log;
        saves.Save(true);
        saves.SaveFromPause();
        saves.SaveMetaData(true);
        saves.WriteToDisk(true);
        saves.ClearTutorialSave();

        bool refused = FileText() == before && data.ActiveSlotType == SaveSlotTypes::Slot1 &&
                       data.GetSlot(SaveSlotTypes::Slot2)->Time == time + 1 &&
                       saves.SaveSlot()->Tutorial->CurrentTutorialNumber == 3;
        // Refused silently: not even the missing-player warning.
        return refused && log.Entries().empty();
    }
};

TEST_F(SaveSystemLoadTest, ThrowingLoadListenerFailsTheLoadUntilTheFileIsReadAgain) {
    PutPlayedSave();
    SaveSystem* saves = StartSaveSystem();

    std::vector<std::string> calls;
    RecordingListener first(calls, "first");
    ThrowingListener broken(calls, "broken", true);
    RecordingListener last(calls, "last");
    SaveSystem::OnLoadSave.Subscribe(&first, ENGINE_METHOD(RecordingListener::OnLoadSave));
    SaveSystem::OnLoadSave.Subscribe(&broken, ENGINE_METHOD(ThrowingListener::OnLoadSave));
    SaveSystem::OnLoadSave.Subscribe(&last, ENGINE_METHOD(RecordingListener::OnLoadSave));
    SaveSystem::OnPlayerStateLoaded.Subscribe(&first, ENGINE_METHOD(RecordingListener::OnPlayerStateLoaded));

    // The scene's controller starts the game in its first frame; the failure unloads that scene
    // from inside the controller's own start.
    engine::SceneManager::LoadScene("SCENE_02");
    MakePlayer({1, 0, 1});
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    engine::LogCapture log;
    Frame();
    Frame();

    EXPECT_EQ(calls, (std::vector<std::string>{"first", "broken"}));
    EXPECT_TRUE(saves->HasFailedLoad());
    EXPECT_TRUE(saves->IsRestoringLoadedSave());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "SaveSystem: Обработчик OnLoadSave завершился с ошибкой: ThrowingListener.OnLoadSave. "
                             "Запись save-файла заблокирована. broken record"));
    EXPECT_EQ(ActiveSceneName(), "Main_Menu");
    EXPECT_TRUE(EveryWriteIsRefused(*saves));

    // A scene started while failed goes straight back to the menu without applying anything.
    calls.clear();
    engine::SceneManager::LoadScene("SCENE_01");
    saves->OnLoadScene();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ActiveSceneName(), "Main_Menu");

    // Loading the slot from the menu reads the file again; the next scene start applies it.
    SaveSystem::OnLoadSave.Unsubscribe(&broken, ENGINE_METHOD(ThrowingListener::OnLoadSave));
    saves->GetSlot(SaveSlotTypes::Slot1)->Time = 1;  // forgotten: the file is read again
    saves->PrepareToLoadGameScene(true);
    Frames(3);
    EXPECT_TRUE(saves->HasFailedLoad());
    Frames(10);
    EXPECT_FALSE(saves->HasFailedLoad());
    EXPECT_TRUE(saves->IsRestoringLoadedSave());
    EXPECT_EQ(ActiveSceneName(), "SCENE_02");
    EXPECT_EQ(saves->SaveSlot()->Time, 1234);
    EXPECT_TRUE(saves->ConsumeLoadAfterDeathRequest());
    EXPECT_FALSE(saves->ConsumeLoadAfterDeathRequest());

    MakePlayer({2, 0, 2});
    saves->OnLoadScene();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last", "first placed"}));
    EXPECT_FALSE(saves->IsRestoringLoadedSave());
    saves->Save(false);
    EXPECT_EQ(FileData().GetSlot(SaveSlotTypes::Slot1)->Location->Position.Position.x, 2.0f);
}

// After a failed load the player is in the main menu and may pick or clear a slot there: the file
// is read again (the half-applied tree is dropped), the failed state is left, then the choice is
// applied and written.
TEST_F(SaveSystemLoadTest, SlotChoiceInTheMenuRecoversFromAFailedLoad) {
    const std::function<void(SaveSystem&)> choices[] = {
        [](SaveSystem& saves) { saves.SetActiveSlot(SaveSlotTypes::Slot3, true); },
        [](SaveSystem& saves) { saves.ClearSlot(SaveSlotTypes::Slot1, true); },
    };
    for (const auto& choose : choices) {
        SingletonInstances::ClearAll();
        PutPlayedSave();
        SaveData data = FileData();
        data.GetSlot(SaveSlotTypes::Slot3)->HasSave = true;
        data.GetSlot(SaveSlotTypes::Slot3)->Time = 3333;
        PutSave(data);
        SaveSystem* saves = StartSaveSystem();
        std::vector<std::string> calls;
        ThrowingListener broken(calls, "broken", true);
        SaveSystem::OnLoadSave.Subscribe(&broken, ENGINE_METHOD(ThrowingListener::OnLoadSave));
        engine::SceneManager::LoadScene("SCENE_02");
        MakePlayer({1, 0, 1});
        saves->OnLoadScene();
        SaveSystem::OnLoadSave.Unsubscribe(&broken, ENGINE_METHOD(ThrowingListener::OnLoadSave));
        ASSERT_TRUE(saves->HasFailedLoad());
        ASSERT_EQ(ActiveSceneName(), "Main_Menu");
        // Half-applied state that must not reach the file.
        saves->GetSlot(SaveSlotTypes::Slot1)->Time = 1;

        choose(*saves);
        EXPECT_FALSE(saves->HasFailedLoad());
        EXPECT_FALSE(saves->IsRestoringLoadedSave());
        EXPECT_EQ(saves->Data()->ActiveSlotType, SaveSlotTypes::Slot3);
        SaveData written = FileData();
        EXPECT_EQ(written.ActiveSlotType, SaveSlotTypes::Slot3);
        EXPECT_EQ(written.GetSlot(SaveSlotTypes::Slot3)->Time, 3333);
        EXPECT_NE(written.GetSlot(SaveSlotTypes::Slot1)->Time, 1);
        // Writes are allowed again.
        saves->SaveMetaData(false);
        EXPECT_FALSE(saves->HasFailedLoad());
    }
}

TEST_F(SaveSystemLoadTest, FailingPlacementOrStateListenerFailsTheLoad) {
    PutPlayedSave();
    SaveSystem* saves = StartSaveSystem();
    auto token = SaveSystem::OnPlayerStateLoaded.Add([] { throw std::runtime_error("recovery broke"); },
                                                     "DeathLoadRecoveryController::OnPlayerStateLoaded");
    engine::LogCapture log;
    saves->OnLoadScene();
    SaveSystem::OnPlayerStateLoaded.Remove(token);
    EXPECT_TRUE(saves->HasFailedLoad());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "SaveSystem: Не удалось применить загруженный save. Запись save-файла заблокирована. "
                             "DeathLoadRecoveryController.OnPlayerStateLoaded: recovery broke"));
    EXPECT_EQ(ActiveSceneName(), "Main_Menu");
}

// A restore step (the clock's) holds writes off until it completes, whether it completes before
// or after the synchronous part has finished; a failed step fails the load.
TEST_F(SaveSystemLoadTest, RestoreStepsHoldTheLoadOpen) {
    enum class Step { CompleteAfterPlacement, CompleteInsideListener, Fail };
    for (Step step : {Step::CompleteAfterPlacement, Step::CompleteInsideListener, Step::Fail}) {
        SCOPED_TRACE(static_cast<int>(step));
        SingletonInstances::ClearAll();
        SaveSystem::OnLoadSave.Clear();
        SaveSystem::OnPlayerStateLoaded.Clear();
        engine::SceneManager::LoadScene("SCENE_01");
        PutPlayedSave();
        SaveSystem* saves = StartSaveSystem();
        MakePlayer({3, 0, 3});
        EXPECT_FALSE(saves->RegisterLoadRestoreOperation("TimeSystem"));  // nothing to restore

        bool registered = false;
        auto onLoad = SaveSystem::OnLoadSave.Add([&](SaveData&) {
            registered = saves->RegisterLoadRestoreOperation("TimeSystem");
            if (step == Step::CompleteInsideListener) saves->CompleteLoadRestoreOperation("TimeSystem");
        });
        bool placed = false;
        auto onPlaced = SaveSystem::OnPlayerStateLoaded.Add([&] { placed = true; });

        saves->OnLoadScene();
        EXPECT_TRUE(registered);
        EXPECT_TRUE(placed);
        if (step == Step::CompleteInsideListener) {
            EXPECT_FALSE(saves->IsRestoringLoadedSave());
            continue;
        }
        EXPECT_TRUE(saves->IsRestoringLoadedSave());
        saves->Save(false);
        saves->SaveMetaData(false);
        const std::string before = FileText();
        EXPECT_EQ(FileData().GetSlot(SaveSlotTypes::Slot1)->Location->Position.Position.x, 0.0f);

        if (step == Step::Fail) {
            engine::LogCapture log;
            saves->FailLoadRestoreOperation("TimeSystem", std::runtime_error("clock"));
            saves->CompleteLoadRestoreOperation("TimeSystem");
            EXPECT_TRUE(saves->HasFailedLoad());
            EXPECT_TRUE(log.Contains("SaveSystem: Асинхронное восстановление завершилось с ошибкой: TimeSystem. "
                                     "Запись save-файла заблокирована. clock"));
            EXPECT_EQ(ActiveSceneName(), "Main_Menu");
            saves->SaveMetaData(false);
            EXPECT_EQ(FileText(), before);
        } else {
            saves->CompleteLoadRestoreOperation("TimeSystem");
            EXPECT_FALSE(saves->IsRestoringLoadedSave());
            // A completion with nothing pending changes nothing.
            saves->CompleteLoadRestoreOperation("TimeSystem");
            saves->Save(false);
            EXPECT_EQ(FileData().GetSlot(SaveSlotTypes::Slot1)->Location->Position.Position.x, 3.0f);
        }
        SaveSystem::OnLoadSave.Remove(onLoad);
        SaveSystem::OnPlayerStateLoaded.Remove(onPlaced);
    }
}

// The save before a scene move records the move; arriving in the new scene places the player at
// the spawn point for the scene left and the next save records the arrival.
TEST_F(SaveSystemLoadTest, SceneMoveIsRecordedAndClearedOnArrival) {
    SaveSystem* saves = StartSaveSystem();
    engine::SceneManager::LoadScene("SCENE_01");
    Player player = MakePlayer({4, 0, 4});
    saves->SaveSlot()->Location->OnTransite(SceneNames::SCENE_02);
    saves->Save(false);
    {
        SaveData file = FileData();
        const PlayerLocationData& location = *file.GetSlot(SaveSlotTypes::Slot1)->Location;
        EXPECT_TRUE(location.IsTransite);
        EXPECT_EQ(location.PreviousScene, SceneNames::SCENE_01);
        EXPECT_EQ(location.CurrentScene, SceneNames::SCENE_02);
    }

    // The new scene: its controller has a spawn point for SCENE_01.
    SaveSystem::ClearInstances();
    engine::SceneManager::LoadScene("SCENE_02");
    engine::GameObject* spawn = engine::GameObject::Create("FromScene01");
    spawn->transform()->SetPosition({10, 1, 5});
    spawn->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    world->BeginConstruction();
    auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    controller->SetScene(SceneNames::SCENE_02);
    controller->SetSpawnPoints({{SceneNames::SCENE_04, {}}, {SceneNames::SCENE_01, spawn->transform()}});
    player = MakePlayer({0, 0, 0});
    world->EndConstruction();
    Frame();  // the controller starts the game

    EXPECT_FALSE(saves->IsRestoringLoadedSave());
    EXPECT_EQ(player.manager->transform()->position(), Vector3(10, 1, 5));
    EXPECT_FALSE(saves->SaveSlot()->Location->IsTransite);
    saves->Save(false);
    SaveData file = FileData();
    const PlayerLocationData& location = *file.GetSlot(SaveSlotTypes::Slot1)->Location;
    EXPECT_FALSE(location.IsTransite);
    EXPECT_EQ(location.Position.Position, Vector3(10, 1, 5));
    EXPECT_NEAR(location.Position.CharacterRotation.eulerAngles().y, 90.0f, 0.01f);
}

// Without a matching spawn point the player goes to the start point; a plain load puts the player
// at the saved pose, and a zero position leaves the scene's placement.
TEST_F(SaveSystemLoadTest, PlayerIsPlacedFromTheSaveOrTheStartPoint) {
    struct Case {
        const char* what;
        bool transite;
        Vector3 saved;
        Vector3 expected;
    };
    const Case cases[] = {
        {"arrival without spawn point", true, {9, 9, 9}, {7, 0, 7}},
        {"saved position", false, {5, 2, 6}, {5, 2, 6}},
        {"no saved position", false, {0, 0, 0}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SingletonInstances::ClearAll();
        engine::SceneManager::LoadScene("SCENE_02");
        SaveData data;
        data.EnsureInitialized();
        PlayerLocationData& location = *data.GetSlot(SaveSlotTypes::Slot1)->Location;
        location.Position.Position = c.saved;
        location.Position.CharacterRotation = engine::Quaternion::Euler(0, 45, 0);
        if (c.transite) location.OnTransite(SceneNames::SCENE_02);
        PutSave(data);
        SaveSystem* saves = StartSaveSystem();

        engine::GameObject* start = engine::GameObject::Create("StartPoint");
        start->transform()->SetPosition({7, 0, 7});
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        Player player = MakePlayer({1, 0, 1});
        player.controller->SetStartPoint(start->transform());

        saves->OnLoadScene();
        EXPECT_EQ(player.manager->transform()->position(), c.expected);
        if (!c.transite && c.saved != Vector3(0, 0, 0)) {
            EXPECT_NEAR(player.controller->transform()->eulerAngles().y, 45.0f, 0.01f);
        }
        EXPECT_FALSE(saves->SaveSlot()->Location->IsTransite);
    }
}

// A slot whose location has no scene file (this content has none for SCENE_05) is played in the
// first location from its start point; the slot still names its own location and keeps its records.
TEST_F(SaveSystemLoadTest, ALocationWithoutASceneFileLoadsTheFirstLocationAtItsStartPoint) {
    PutPlayedSave(SceneNames::SCENE_05);
    SaveSystem* saves = StartSaveSystem();
    engine::LogCapture log;
    saves->PrepareToLoadGameScene(false);
    Frames(10);
    EXPECT_EQ(ActiveSceneName(), "SCENE_01");
    EXPECT_EQ(log.Count("SCENE_05 has no scene file"), 1);
    EXPECT_FALSE(log.Contains("scene not found"));
    EXPECT_EQ(saves->SaveSlot()->Location->CurrentScene, SceneNames::SCENE_05);
    EXPECT_EQ(saves->SaveSlot()->Time, 1234);

    engine::GameObject* start = engine::GameObject::Create("StartPoint");
    start->transform()->SetPosition({7, 0, 7});
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    Player player = MakePlayer({1, 0, 1});
    player.controller->SetStartPoint(start->transform());
    saves->OnLoadScene();
    EXPECT_EQ(player.manager->transform()->position(), Vector3(7, 0, 7));
}

// A saved position that is no number, under the terrain, beside it (where the player would fall
// for ever) or a kilometre up in the sky is not used: the player starts at the start point, turned to its heading.
TEST_F(SaveSystemLoadTest, AnUnusableSavedPositionStartsThePlayerAtTheStartPoint) {
    struct Case {
        const char* what;
        Vector3 saved;
        Vector3 expected;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"on the ground", {5, 2.0f, 6}, {5, 2.0f, 6}},
        {"a little in the snow", {5, 1.9f, 6}, {5, 1.9f, 6}},
        {"under the ground", {5, -3.0f, 6}, {7, 2, 7}},
        {"beside the terrain", {500, 2.0f, 6}, {7, 2, 7}},
        {"high on a hill's top", {5, 900.0f, 6}, {5, 900.0f, 6}},
        {"a kilometre up", {5, 1003.0f, 6}, {7, 2, 7}},
        {"a million metres up", {5, 1.0e6f, 6}, {7, 2, 7}},
        {"not a number", {inf, 2.0f, 6}, {7, 2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SingletonInstances::ClearAll();
        engine::SceneManager::LoadScene("SCENE_02");
        SaveData data;
        data.EnsureInitialized();
        PlayerLocationData& location = *data.GetSlot(SaveSlotTypes::Slot1)->Location;
        location.Position.Position = c.saved;
        PutSave(data);
        SaveSystem* saves = StartSaveSystem();
        // A file cannot hold it (the reader keeps a default for such a number): a listener breaks
        // the tree in memory before the player is placed.
        const Vector3 saved = c.saved;
        const int token = SaveSystem::OnLoadSave.Add([saved](SaveData& tree) {
            if (!std::isfinite(saved.x)) tree.GetSlot(SaveSlotTypes::Slot1)->Location->Position.Position = saved;
        });

        auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::TerrainCollider>();
        ground->SetHeights(std::vector<float>(4, 2.0f), 2, 2, 100, 100);
        engine::GameObject* start = engine::GameObject::Create("StartPoint");
        start->transform()->SetPosition({7, 2, 7});
        start->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        Player player = MakePlayer({1, 2, 1});
        player.controller->SetStartPoint(start->transform());

        saves->OnLoadScene();
        SaveSystem::OnLoadSave.Remove(token);
        EXPECT_EQ(player.manager->transform()->position(), c.expected);
        if (c.expected == Vector3(7, 2, 7)) {
            EXPECT_NEAR(player.manager->transform()->eulerAngles().y, 30.0f, 0.01f);
        }
    }
}

// A slot saved with no health left loads a dead player through the same death check as any other
// change: the death is announced once; a living slot announces none.
TEST_F(SaveSystemLoadTest, ASlotSavedDeadLoadsWithItsDeathAnnounced) {
    for (float saved : {0.0f, -3.0f, 40.0f}) {
        SCOPED_TRACE(saved);
        SingletonInstances::ClearAll();
        engine::SceneManager::LoadScene("SCENE_02");
        SaveData data;
        data.EnsureInitialized();
        data.GetSlot(SaveSlotTypes::Slot1)->Health->SetHealth(saved);
        PutSave(data);
        SaveSystem* saves = StartSaveSystem();
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        Player player = MakePlayer({1, 0, 1});
        int deaths = 0;
        const int token = HealthController::OnDie.Add([&](DamageType) { ++deaths; });
        saves->OnLoadScene();
        Frames(2);  // judged once the load has applied the player's state
        HealthController::OnDie.Remove(token);
        EXPECT_EQ(player.health->CurrentValue(), saved);
        EXPECT_EQ(deaths, saved <= 0.0f ? 1 : 0);
    }
}

}  // namespace
