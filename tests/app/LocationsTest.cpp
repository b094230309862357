// Every location file as the game loads it from a save that moved there: the scene names itself,
// its exits and its neighbours' agree on the way back, its arrival points stand on walkable,
// navigable ground, and what it places lies still where it was put.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ContentPaths.h"
#include "engine/ui/Button.h"
#include "game/player/PlayerManager.h"
#include "game/shell/scenes/GameController.h"
#include "game/ui/TransitionObject.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/world/SnowFXHandler.h"
#include "tests/app/BootstrapFixture.h"

namespace {

struct Location {
    const char* scene;
    // Closed: walls and a roof all round, no snow falling, crafting as in a building.
    bool closed;
    // The jump button is hidden there.
    bool noJump;
};

const Location kLocations[] = {
    {"SCENE_01", false, false}, {"SCENE_02", true, true},  {"SCENE_03_1", false, false}, {"SCENE_04", true, true},
    {"SCENE_05", false, false}, {"SCENE_06", false, false}, {"SCENE_07", true, true},    {"SCENE_08", true, false},
};

engine::Json ReadScene(const std::string& name) {
    std::ifstream in(engine::ContentPath("scenes/" + name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::Parse(text.str());
}

// Every exit target written in a scene file, and the scenes its controller has spawn points for.
void ReadLinks(const engine::Json& scene, std::set<std::string>& exits, std::set<std::string>& spawns) {
    std::function<void(const engine::Json&)> walk = [&](const engine::Json& list) {
        for (const engine::Json& o : list.Elements()) {
            const engine::Json* prefab = o.Find("prefab");
            const engine::Json* values = o.Find("values");
            if (prefab && values && prefab->AsString() == "TransitionObject") exits.insert(values->At("target").AsString());
            if (prefab && values && prefab->AsString() == "GameController" && values->Find("spawnPoints"))
                for (const engine::Json& entry : values->At("spawnPoints").Elements()) spawns.insert(entry.At("Scene").AsString());
            if (const engine::Json* children = o.Find("children")) walk(*children);
        }
    };
    walk(scene.At("objects"));
}

class LocationsTest : public kvtest::BootstrapFixture, public ::testing::WithParamInterface<Location> {
protected:
    // A slot past the tutorial that has just moved into the scene from `from`.
    void WriteArrival(const std::string& scene, const std::string& from) {
        std::ofstream(dir / "Kelvaro.Quillmere")
            << R"({"SaveVersion": 5, "SaveSlots": {"Slots": {"Slot1": {"Tutorial": {"IsTutorialCompleted": true,)"
            << R"( "IsCutscenePassed": true, "IsContextTutorialPassed": true}, "Location": {"CurrentScene": ")" << scene
            << R"(", "PreviousScene": ")" << from << R"(", "IsTransite": true}}}}, "ActiveSlotType": "Slot1"})";
    }
    GameController* LoadedController(const std::string& scene) {
        for (int i = 0; i < 60 * 15; ++i) {
            if (engine::SceneManager::GetActiveScene().name == scene)
                for (auto* c : engine::FindObjectsOfType<GameController>()) return c;
            Frames(1);
        }
        return nullptr;
    }
};

TEST_P(LocationsTest, LoadsLinksBackStandsOnGroundAndKeepsStill) {
    const Location loc = GetParam();
    const engine::Json file = ReadScene(loc.scene);
    std::set<std::string> exits, spawns;
    ReadLinks(file, exits, spawns);
    ASSERT_FALSE(exits.empty()) << "a location without a way out";
    WriteArrival(loc.scene, *exits.begin());
    std::string error;
    ASSERT_TRUE(Boot(error)) << error;
    GameController* controller = LoadedController(loc.scene);
    ASSERT_NE(controller, nullptr) << loc.scene << " was not loaded";
    EXPECT_EQ(engine::EnumName(controller->Scene()), std::string(loc.scene));

    // Each exit leads to a location that leads back and has this one's arrival point, and this one
    // has an arrival point for each.
    for (const std::string& target : exits) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(spawns.count(target)) << "no spawn point for arrivals from " << target;
        std::set<std::string> back, theirSpawns;
        ReadLinks(ReadScene(target), back, theirSpawns);
        EXPECT_TRUE(back.count(loc.scene)) << target << " has no exit back";
        EXPECT_TRUE(theirSpawns.count(loc.scene)) << target << " has no spawn point for " << loc.scene;
    }
    std::set<std::string> live;
    for (auto* exit : engine::FindObjectsOfType<TransitionObject>())
        if (exit->TargetScene()) live.insert(std::string(engine::EnumName(*exit->TargetScene())));
    EXPECT_EQ(live, exits) << "an exit of the file did not open in the scene";

    const auto surfaces = engine::FindObjectsOfType<engine::NavMeshSurface>();
    ASSERT_EQ(surfaces.size(), 1u) << "a location has one navmesh";
    engine::NavMeshSurface* surface = surfaces.front();
    Frames(2);  // the build starts with the surface
    surface->WaitForBuild();
    Frames(1);  // and is put in use at the next frame
    // While an animal attacks, the player's obstacle carves a hole of its attack radius plus the
    // agents' radius: every hunter's attack point must lie outside it, or the hunter parks at the
    // rim, out of its bite's reach, and never bites.
    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    const float hole = player->ObstacleAttackRadius() + surface->settings().agentRadius;
    for (AITypes type : {AITypes::Rabbit, AITypes::Wolf, AITypes::Deer, AITypes::Bear, AITypes::Glukhar, AITypes::Owl}) {
        const AnimalConfig* species = AnimalConfig::Find(type);
        if (!species || !species->CanAttackPlayerTarget() || species->AttackSettings.Damage <= 0.0f) continue;
        EXPECT_GT(species->AttackSettings.PlayerDesiredAttackDistance, hole) << engine::EnumName(type);
    }

    // The player carves the ground it stands on out of the mesh, so that animals walk round it;
    // the point under it is judged as the ground itself.
    for (auto* obstacle : engine::FindObjectsOfType<engine::NavMeshObstacle>())
        if (obstacle->gameObject()->name == "Player") obstacle->SetEnabled(false);
    Frames(2);
    ASSERT_EQ(surface->state(), engine::NavMeshSurface::State::Ready);
    const float walkable = std::cos(46.0f * 3.14159265f / 180.0f);
    for (const auto& entry : controller->SpawnPoints()) {
        SCOPED_TRACE(engine::EnumName(entry.Scene));
        ASSERT_NE(entry.Point, nullptr);
        const engine::Vector3 at = entry.Point->position();
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(at + engine::Vector3{0, 1, 0}, {0, -1, 0}, hit, 1.3f)) << "nothing under the point";
        EXPECT_GE(hit.normal.y, walkable) << "the ground under the point is too steep to stand on";
        engine::NavMeshHit onMesh;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(at, onMesh, 0.6f, engine::NavMesh::AllAreas)) << "off the navmesh";
    }

    std::vector<std::pair<engine::Rigidbody*, float>> bodies;
    for (auto* body : engine::FindObjectsOfType<engine::Rigidbody>())
        if (!body->isKinematic()) bodies.emplace_back(body, body->transform()->position().y);
    Frames(120);
    for (auto [body, placed] : bodies)
        EXPECT_NEAR(body->transform()->position().y, placed, 0.02f) << body->gameObject()->name << " moved after the load";

    EXPECT_EQ(engine::FindObjectsOfType<SnowFXHandler>().empty(), loc.closed) << "snow falls where it should not, or not where it should";
    bool jumpShown = false;
    for (auto* button : engine::FindObjectsOfType<engine::Button>())
        if (button->gameObject()->name == "JumpButton") jumpShown = button->gameObject()->activeInHierarchy();
    EXPECT_EQ(jumpShown, !loc.noJump);
}

INSTANTIATE_TEST_SUITE_P(EveryLocation, LocationsTest, ::testing::ValuesIn(kLocations),
                         [](const ::testing::TestParamInfo<Location>& info) { return std::string(info.param.scene); });

}  // namespace

namespace {

// What a scene file can get wrong about its places: each mistake is one log line naming the scene
// and the field, and the scene goes on with the safe choice.
class SceneInputTest : public kvtest::BootstrapFixture {};

TEST_F(SceneInputTest, ABrokenSpawnPointExitOrTextureIsReportedOnceAndFallsBackSafely) {
    std::string error;
    ASSERT_TRUE(Boot(error)) << error;
    engine::LogCapture log;
    const engine::Json scene = engine::Json::Parse(R"({"objects": [
        {"name": "GameController", "prefab": "GameController",
         "values": {"sceneName": "SCENE_05", "spawnPoints": [{"Scene": "SCENE_03_1", "Point": "SpawnPoints/Gone"}]}},
        {"name": "ToMenu", "prefab": "TransitionObject", "values": {"target": "Main_Menu"}},
        {"name": "Wall", "prefab": "Primitive", "values": {"shape": "Box", "texture": "marble", "textureRepeat": 2}}]})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneFromJson("SCENE_05", scene));

    EXPECT_EQ(log.Count("SCENE_05: spawnPoints[SCENE_03_1] of GameController not found: SpawnPoints/Gone"), 1);
    auto* controller = engine::FindObjectsOfType<GameController>().front();
    EXPECT_EQ(controller->GetSpawnPoint(SceneNames::SCENE_03_1), nullptr) << "arrivals from there use the start point";

    EXPECT_EQ(log.Count("SCENE_05: target of ToMenu is \"Main_Menu\", which is no location"), 1);
    auto* exit = engine::FindObjectsOfType<TransitionObject>().front();
    EXPECT_FALSE(exit->IsOpen());
    exit->Enable();
    EXPECT_FALSE(exit->IsOpen()) << "an exit to nowhere cannot be opened";

    EXPECT_EQ(log.Count("SCENE_05: texture of Wall is unknown (\"marble\")"), 1);
    auto* wall = engine::FindObjectsOfType<engine::MeshRenderer>().front();
    EXPECT_EQ(wall->sharedMaterial()->mainTexture(), nullptr);
}

}  // namespace
