#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/core/Json.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "game/shell/SingletonInstances.h"
#include "support/TestWorld.h"

namespace {

// The game as the headless front end runs it, driven by a script that dumps the scene: a new
// game starts in SCENE_01 with the player at the tutorial spawn point.
class PlayerScriptTest : public kvtest::WorldTest {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelvaro-player-script-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Input::Reset();
    }
    void TearDown() override {
        world.reset();
        SingletonInstances::ClearAll();
        engine::Services::Reset();
        engine::MainThreadQueue::Main().Clear();
        engine::Input::Reset();
        std::filesystem::remove_all(dir);
    }

    // Runs the script with "{dir}" standing for the test's directory.
    void Run(std::string script) {
        for (size_t at; (at = script.find("{dir}")) != std::string::npos;) script.replace(at, 5, dir.string());
        Options options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seed = 7;
        std::string error;
        ASSERT_TRUE(BootstrapGame(options, *world, error)) << error;
        ScriptRunner runner;
        RegisterScriptHandlers(runner);
        ASSERT_TRUE(runner.Parse(script, "player.kvs", error)) << error;
        ASSERT_EQ(RunHeadless(options, *world, &runner), 0);
    }

    // The Player's position in a scene dump.
    engine::Vector3 PlayerIn(const std::string& file) {
        std::ifstream in(dir / file);
        std::stringstream text;
        text << in.rdbuf();
        const engine::Json dump = engine::Json::Parse(text.str());
        const engine::Json& scenes = dump["scenes"];
        for (size_t s = 0; s < scenes.size(); ++s) {
            const engine::Json& objects = scenes[s]["objects"];
            for (size_t i = 0; i < objects.size(); ++i) {
                if (objects[i]["name"].AsString() != "Player") continue;
                const engine::Json& p = objects[i]["position"];
                return {static_cast<float>(p["x"].AsDouble()), static_cast<float>(p["y"].AsDouble()),
                        static_cast<float>(p["z"].AsDouble())};
            }
        }
        ADD_FAILURE() << "no Player in " << file;
        return {NAN, NAN, NAN};
    }
};

TEST_F(PlayerScriptTest, HoldingWForThreeSecondsWalksThePlayerSeveralMetres) {
    Run("wait 2\ndump-scene {dir}/before.json\nkey w down\nwait 3\nkey w up\nwait 0.5\n"
        "dump-scene {dir}/after.json\nquit\n");
    const engine::Vector3 before = PlayerIn("before.json");
    const engine::Vector3 after = PlayerIn("after.json");
    const float dx = after.x - before.x, dz = after.z - before.z;
    const float walked = std::sqrt(dx * dx + dz * dz);
    EXPECT_GT(walked, 5.0f);
    EXPECT_LT(walked, 12.0f);
    // Forward is the spawn point's heading (20 degrees right of north).
    EXPECT_GT(dz, 0.0f);
    EXPECT_GT(dx, 0.0f);
    EXPECT_LT(std::fabs(after.y - before.y), 2.0f);  // on the ground all along
}

TEST_F(PlayerScriptTest, SpaceJumpsThePlayerAndItLandsWhereItStood) {
    Run("wait 2\ndump-scene {dir}/ground.json\nkey space down\nframes 1\nkey space up\nwait 0.25\n"
        "dump-scene {dir}/air.json\nwait 2\ndump-scene {dir}/landed.json\nquit\n");
    const engine::Vector3 ground = PlayerIn("ground.json");
    const engine::Vector3 air = PlayerIn("air.json");
    const engine::Vector3 landed = PlayerIn("landed.json");
    EXPECT_GT(air.y - ground.y, 0.5f);
    EXPECT_NEAR(landed.y, ground.y, 0.05f);
    EXPECT_NEAR(landed.x, ground.x, 0.05f);
    EXPECT_NEAR(landed.z, ground.z, 0.05f);
}

}  // namespace
