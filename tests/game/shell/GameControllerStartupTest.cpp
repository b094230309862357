#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Bootstrap.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ContentPaths.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/shell/ShellTest.h"

namespace {

class GameControllerStartupTest : public kvtest::ShellTest {
protected:
    ~GameControllerStartupTest() override { engine::ContentPaths::SetDirectory(std::nullopt); }
};

// The game as the headless front end starts it on a fresh data directory: the Init scene hands
// over to the active slot's location, whose controller applies the new game.
TEST_F(GameControllerStartupTest, FreshDataDirectoryReachesTheFirstLocationWithTheClockRunningFromTen) {
    engine::ContentPaths::SetDirectory(std::nullopt);
    Options options;
    options.headless = true;
    options.dataDir = dir.path().string();
    std::string error;
    engine::LogCapture log;
    ASSERT_TRUE(BootstrapGame(options, *world, error)) << error;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Init");

    SaveSystem* saves = SaveSystem::Instance();
    ASSERT_NE(saves, nullptr);
    int frames = 0;
    while (frames < 300 && (engine::SceneManager::GetActiveScene().name != "SCENE_01" || saves->IsRestoringLoadedSave())) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "SCENE_01");
    ASSERT_FALSE(saves->IsRestoringLoadedSave());
    EXPECT_FALSE(saves->HasFailedLoad());
    // Half a second of the start scene, 0.1 s of the slot load, 0.2 s of the clock's restore.
    EXPECT_GE(frames, 45);
    EXPECT_FALSE(log.Contains("[SceneManager] SCENE_01: "));

    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(GameController::Instance()->Scene(), SceneNames::SCENE_01);
    EXPECT_EQ(GameController::Instance()->SpawnPoints().size(), 2u);
    TimeSystem* clock = TimeSystem::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->IsTimeStarted());
    EXPECT_EQ(clock->ActiveDay(), 0);
    EXPECT_EQ(clock->ActiveHour(), 10);
    EXPECT_EQ(clock->ActiveMinute(), 0);

    Frames(130);
    EXPECT_EQ(clock->GetMinutesSinceStart(), 602);
    // Starting a game collects nothing: the one write is the leaderboard's meta save of the first
    // best score (10:00 of day 0 scores 4), which leaves the slot unsaved.
    ASSERT_TRUE(std::filesystem::exists(dir / SaveSystem::FileName));
    const engine::Json file = engine::Json::Parse(dir.Read(SaveSystem::FileName));
    EXPECT_EQ(file["BestSurvivalLeaderboardScore"].AsInt(), 4);
    EXPECT_FALSE(file["SaveSlots"]["Slots"]["Slot1"]["HasSave"].AsBool());
}

}  // namespace
