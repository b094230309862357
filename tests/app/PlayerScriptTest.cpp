#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "game/player/FirstPersonCharacter.h"
#include "engine/core/Json.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/services/Services.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/ReceiptsContent.h"
#include "game/player/EnergyController.h"
#include "game/player/HealthController.h"
#include "game/player/HungerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerTemperature.h"
#include "game/player/TemperatureController.h"
#include "game/player/ThirstController.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/TimeSkipUI.h"
#include "support/TestWorld.h"
#include "support/TutorialDoneSave.h"

namespace {

// The game as the headless front end runs it, driven by a script that dumps the scene: a slot
// past its tutorial starts in SCENE_01.
class PlayerScriptTest : public kvtest::WorldTest {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelvaro-player-script-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        // The player's own controls, needs and pick-ups, after the lessons that lock them.
        kvtest::WriteTutorialDoneSave(dir);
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
    void Run(std::string script) { EXPECT_EQ(RunFor(std::move(script)), 0); }
    int RunFor(std::string script, std::string* scriptError = nullptr) {
        for (size_t at; (at = script.find("{dir}")) != std::string::npos;) script.replace(at, 5, dir.string());
        Options options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seed = 7;
        std::string error;
        if (!BootstrapGame(options, *world, error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        ScriptRunner runner;
        RegisterScriptHandlers(runner);
        if (!runner.Parse(script, "player.kvs", error)) {
            ADD_FAILURE() << error;
            return -1;
        }
        const int code = RunHeadless(options, *world, &runner);
        if (scriptError) *scriptError = runner.error();
        return code;
    }

    // The Player's object in a scene dump; null when the dump has none.
    engine::Json PlayerObjectIn(const std::string& file) {
        std::ifstream in(dir / file);
        std::stringstream text;
        text << in.rdbuf();
        const engine::Json dump = engine::Json::Parse(text.str());
        const engine::Json& scenes = dump["scenes"];
        for (size_t s = 0; s < scenes.size(); ++s) {
            const engine::Json& objects = scenes[s]["objects"];
            for (size_t i = 0; i < objects.size(); ++i)
                if (objects[i]["name"].AsString() == "Player") return objects[i];
        }
        ADD_FAILURE() << "no Player in " << file;
        return engine::Json();
    }

    // The Player's position in a scene dump.
    engine::Vector3 PlayerIn(const std::string& file) {
        const engine::Json player = PlayerObjectIn(file);
        if (player.IsNull()) return {NAN, NAN, NAN};
        const engine::Json& p = player["position"];
        return {static_cast<float>(p["x"].AsDouble()), static_cast<float>(p["y"].AsDouble()),
                static_cast<float>(p["z"].AsDouble())};
    }

    // The player's own warmth in a scene dump: the state of the Player's PlayerTemperature.
    engine::Json WarmthIn(const std::string& file) {
        const engine::Json player = PlayerObjectIn(file);
        if (player.IsNull()) return engine::Json();
        const engine::Json& components = player["components"];
        for (size_t c = 0; c < components.size(); ++c)
            if (components[c]["type"].AsString() == "PlayerTemperature") return components[c]["state"];
        ADD_FAILURE() << "no PlayerTemperature on the Player in " << file;
        return engine::Json();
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

// The first location's first pick-up, taken by looking at it: it leaves the world and its two
// branches are in the inventory, which held none.
TEST_F(PlayerScriptTest, LookingAtTheBranchAheadTakesItIntoTheInventory) {
    std::ifstream in(std::filesystem::path(KELVARO_SOURCE_DIR) / "tests/app/fixtures/take_branch.kvs");
    std::stringstream script;
    script << in.rdbuf();
    Run(script.str());
    Collectable* branch = nullptr;
    for (Collectable* c : engine::FindObjectsOfType<Collectable>())
        if ((c->transform()->position() - engine::Vector3{3.0f, 0.231f, 5.5f}).magnitude() < 0.01f) branch = c;
    ASSERT_NE(branch, nullptr);
    EXPECT_TRUE(branch->IsCollected());
    EXPECT_FALSE(branch->GetModel()->activeSelf());
    EXPECT_FALSE(branch->GetCollider()->enabled());
    const Item* item = ItemsContent::Game().Find("Branch");
    EXPECT_EQ(PlayerManager::Instance()->Inventory()->GetItemCount(item), branch->Quantity);
    int others = 0;
    for (Collectable* c : engine::FindObjectsOfType<Collectable>()) others += c != branch && c->IsCollected();
    EXPECT_EQ(others, 0);  // only what the player looked at
}

// Scripts aim by position: the player is put down where asked and then looks straight at a point
// beside and below it, whatever way the spawn point faced.
TEST_F(PlayerScriptTest, PlaceAndLookAtAimThePlayersView) {
    Run("wait 1\nplace 2 3 -4\nwait 1\nlook-at -1 0 -2\nframes 1\ndump-scene {dir}/aimed.json\nquit\n");
    const engine::Vector3 at = PlayerIn("aimed.json");
    EXPECT_NEAR(at.x, 2.0f, 0.05f);
    EXPECT_NEAR(at.z, -4.0f, 0.05f);
    EXPECT_LT(at.y, 3.0f);  // it found the ground below
    auto* player = engine::FindObjectOfType<FirstPersonCharacter>();
    ASSERT_NE(player, nullptr);
    const engine::Transform* eye = player->CameraParent();
    ASSERT_NE(eye, nullptr);
    const engine::Vector3 wanted = (engine::Vector3{-1.0f, 0.0f, -2.0f} - eye->position()).normalized();
    EXPECT_GT(engine::Vector3::Dot(eye->forward(), wanted), 0.999f);
}

// `place` far over the location's ground is refused by name and ends the run, instead of dropping
// the player from the sky.
TEST_F(PlayerScriptTest, PlaceOutsideTheSceneIsRefusedByName) {
    std::string error;
    EXPECT_NE(RunFor("wait 1\nplace 2 1500 -4\nquit\n", &error), 0);
    EXPECT_NE(error.find("place: 2 1500 -4 is outside the scene"), std::string::npos) << error;
}

// Animals path round the player: once the first location's navmesh is in, the player's obstacle
// (radius 0.5 outside an attack) cuts a hole where the player stands.
TEST_F(PlayerScriptTest, ThePlayersObstacleCarvesTheFirstLocationsNavmesh) {
    Run("wait 3\nquit\n");
    auto* obstacle = engine::FindObjectOfType<engine::NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->gameObject()->name, "Player");
    EXPECT_EQ(obstacle->radius(), 0.5f);
    EXPECT_TRUE(obstacle->isCarved());
    engine::NavMeshHit hit;
    const engine::Vector3 at = obstacle->transform()->position();
    EXPECT_FALSE(engine::NavMesh::SamplePosition(at, hit, 0.5f, engine::NavMesh::AllAreas));
    EXPECT_TRUE(engine::NavMesh::SamplePosition(at, hit, 2.5f, engine::NavMesh::AllAreas));
}

}  // namespace

namespace {

// A game day skipped on the clock at its fastest: the idle player outdoors in the first location
// (-12 degrees, the start clothes giving back about 13.6 of them) freezes within hours and the
// cold drains its health, while hunger and thirst fall by their day tables.
TEST_F(PlayerScriptTest, ADaySkippedOnTheClockEmptiesWarmthDrainsHealthAndLowersTheOtherNeeds) {
    // A new slot, dressed in the tutorial's start clothes.
    std::filesystem::remove(dir / "Kelvaro.Quillmere");
    Run("wait 2\nquit\n");
    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    TimeSystem* clock = TimeSystem::Instance();
    ASSERT_NE(clock, nullptr);
    const float hunger = player->Hunger()->Value();
    const float thirst = player->Thirst()->Value();
    const float energy = player->Energy()->Value();
    EXPECT_NEAR(hunger, 0.75f, 0.01f);  // a new slot, a few game minutes in
    EXPECT_NEAR(player->TemperatureNeed()->Value(), 0.25f, 0.01f);

    clock->SkipTime(60);  // three seconds at twenty times the speed
    engine::FrameLoop::StepFrames(*world, 185);
    ASSERT_FALSE(clock->IsSkipMode());
    // One game hour of day 0: the tables' 24 and 16 hours at 0.9, energy's 1920 idle minutes.
    EXPECT_NEAR(hunger - player->Hunger()->Value(), 60.0f * 0.9f / (24 * 60), 0.003f);
    EXPECT_NEAR(thirst - player->Thirst()->Value(), 60.0f * 0.9f / (16 * 60), 0.004f);
    EXPECT_NEAR(energy - player->Energy()->Value(), 60.0f / 1920, 0.003f);
    // Felt about +1.6 degrees, just under the +5 where warmth holds: a slow loss.
    EXPECT_LT(player->TemperatureNeed()->Value(), 0.23f);
    EXPECT_GT(player->TemperatureNeed()->Value(), 0.15f);

    std::vector<DamageType> deaths;
    const int token = HealthController::OnDie.Add([&](DamageType type) { deaths.push_back(type); });
    clock->SkipTime(23 * 60);
    engine::FrameLoop::StepFrames(*world, 60 * 8);
    HealthController::OnDie.Remove(token);
    EXPECT_EQ(player->TemperatureNeed()->Value(), 0.0f);
    EXPECT_FALSE(player->Health()->IsAlive());
    EXPECT_EQ(deaths, std::vector<DamageType>{DamageType::Temperature});  // once, of the cold
    // The death's game-over screen stops the game, and the other needs with it.
    EXPECT_LT(player->Hunger()->Value(), hunger - 0.1f);
}

}  // namespace

namespace {

// The first location's campfire stands ahead and to the right of the start and a wind gap lies
// behind it. The campfire is cold when a game starts, so beside it the player gets no warmth until
// he feeds it; walking back past the start into the gap chills him below the air.
TEST_F(PlayerScriptTest, WalkingFromTheColdCampfireIntoTheWindGapTurnsTheAirColder) {
    int frosts = 0;
    const int token = PlayerTemperature::OnEnterFreezeZone.Add([&] { ++frosts; });
    Run("wait 2\ndump-scene {dir}/start.json\nkey d down\nwait 0.9\nkey d up\nkey w down\nwait 1.4\nkey w up\n"
        "wait 0.5\ndump-scene {dir}/fire.json\nkey s down\nwait 5.3\nkey s up\nwait 0.5\ndump-scene {dir}/gap.json\n"
        "quit\n");
    PlayerTemperature::OnEnterFreezeZone.Remove(token);
    const engine::Json start = WarmthIn("start.json");
    const engine::Json fire = WarmthIn("fire.json");
    const engine::Json gap = WarmthIn("gap.json");
    EXPECT_EQ(start["fire"].AsDouble(), 0.0);
    EXPECT_EQ(start["bonuses"].AsDouble(), 0.0);
    EXPECT_EQ(fire["fire"].AsDouble(), 0.0) << "beside the unfed campfire";
    EXPECT_EQ(gap["fire"].AsDouble(), 0.0);
    EXPECT_DOUBLE_EQ(gap["bonuses"].AsDouble(), -8.0) << "inside the wind gap";
    EXPECT_LT(gap["temperature"].AsDouble(), start["temperature"].AsDouble());
    EXPECT_EQ(frosts, 1);
}

}  // namespace

namespace {

// The first location's pick-ups of that item that are still lying there.
std::vector<Collectable*> LyingAround(const Item* item) {
    std::vector<Collectable*> found;
    for (Collectable* collectable : engine::FindObjectsOfType<Collectable>())
        if (collectable->CollectableItem == item && !collectable->IsCollected()) found.push_back(collectable);
    return found;
}

// As the look and the take button do: the item into the inventory, then the pick-up gone.
int PickUpAll(InventoryManager& inventory, const Item* item) {
    int units = 0;
    for (Collectable* collectable : LyingAround(item)) {
        if (!inventory.TryToAdd(item, collectable->Quantity)) continue;
        units += collectable->Quantity;
        collectable->Collect();
    }
    return units;
}

// A newcomer's first craft: the sticks and stones on the first walk, picked up, make a knife
// through the craft panel, which is in the inventory once the time-skip screen has closed.
TEST_F(PlayerScriptTest, SticksAndStonesPickedUpInTheFirstLocationCraftAKnifeIntoTheInventory) {
    Run("wait 2\nquit\n");
    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    InventoryManager* inventory = player->Inventory();
    ASSERT_NE(inventory, nullptr);
    CraftWindow* craft = inventory->Craft();
    ASSERT_NE(craft, nullptr);
    TimeSystem* clock = TimeSystem::Instance();
    ASSERT_NE(clock, nullptr);
    std::vector<TimeSkipUI*> screens = engine::FindObjectsOfType<TimeSkipUI>();
    ASSERT_EQ(screens.size(), 1u) << "SCENE_01 shows its time skips";

    const Item* branch = ItemsContent::Game().Find("Branch");
    const Item* stone = ItemsContent::Game().Find("Stone");
    const Item* knife = ItemsContent::Game().Find("Knife");
    ASSERT_TRUE(branch && stone && knife);
    // The sticks and stones along the newcomer's first walk.
    ASSERT_FALSE(LyingAround(branch).empty());
    ASSERT_FALSE(LyingAround(stone).empty());
    const int branches = PickUpAll(*inventory, branch);
    const int stones = PickUpAll(*inventory, stone);
    ASSERT_GE(branches, 1);
    ASSERT_GE(stones, 2);
    EXPECT_TRUE(LyingAround(branch).empty());
    ASSERT_EQ(inventory->GetItemCount(knife), 0);

    const Receipt* recipe = nullptr;
    for (const Receipt* receipt : ReceiptsContent::Game().Receipts())
        if (receipt->CraftedItem == knife) recipe = receipt;
    ASSERT_NE(recipe, nullptr);
    ASSERT_GE(CraftWindow::GetMaxCraftCount(*recipe, *inventory), 1);

    const int before = clock->GetMinutesSinceStart();
    craft->SetCraftedReceipt(recipe);
    ASSERT_TRUE(craft->TryCraftItem());
    // The slider would ask for a count when the resources allow more than one knife.
    if (auto* slider = inventory->GetComponent<InventorySliderView>(); slider && slider->IsOpen()) slider->Confirm(1);
    ASSERT_TRUE(craft->IsCraftProcessActive());
    EXPECT_TRUE(screens[0]->IsShowing());
    EXPECT_EQ(inventory->GetItemCount(knife), 0) << "made only when the skip screen closes";
    for (int frame = 0; frame < 60 * 5 && screens[0]->IsShowing(); ++frame)
        engine::FrameLoop::Step(*world, 1.0f / 60.0f);

    EXPECT_FALSE(screens[0]->IsShowing());
    EXPECT_EQ(inventory->GetItemCount(knife), 1);
    EXPECT_EQ(inventory->GetItemCount(branch), branches - 1);
    EXPECT_EQ(inventory->GetItemCount(stone), stones - 2);
    // The knife's twenty minutes (the new game's difficulty may stretch them) and the screen's.
    EXPECT_GE(clock->GetMinutesSinceStart() - before, recipe->GetCraftDurationMinutes(1, 0, CraftWindow::WorkbenchLevelBonus));
}

}  // namespace
