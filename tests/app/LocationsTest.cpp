// Every location file as the game loads it from a save that moved there: the scene names itself,
// its exits and its neighbours' agree on the way back, its arrival points stand on walkable,
// navigable ground, and what it places lies still where it was put.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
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
#include "game/wildlife/AIRoute.h"
#include "game/wildlife/AIRouteAssigner.h"
#include "game/wildlife/AISpawnSystem.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/RetreatPointsHolder.h"
#include "game/world/BlizzardController.h"
#include "game/world/BlizzardSettingsSO.h"
#include "game/world/BonfiresHandler.h"
#include "game/world/BreakableObject.h"
#include "game/world/BreakablesHandler.h"
#include "game/world/ExternalTemperatureManager.h"
#include "game/world/Rock.h"
#include "game/world/SheltersHandler.h"
#include "game/world/SleepHandler.h"
#include "game/world/SnowFXHandler.h"
#include "game/world/TemperatureSceneConfig.h"
#include "game/world/Tree.h"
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
    // Boots into SCENE arrived from its first exit; EXITS gets the scene's exit targets. Null with
    // ERROR said when the game does not start or the scene does not load.
    GameController* ArriveAndLoad(const std::string& scene, std::set<std::string>& exits, std::string& error) {
        std::set<std::string> spawns;
        ReadLinks(ReadScene(scene), exits, spawns);
        if (exits.empty()) {
            error = scene + " has no way out";
            return nullptr;
        }
        WriteArrival(scene, *exits.begin());
        if (!Boot(error)) return nullptr;
        GameController* controller = LoadedController(scene);
        if (!controller) error = scene + " was not loaded";
        return controller;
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

// Every gameplay location runs the world's handlers: a blizzard controller (its storms run on the
// slot's clock wherever the player is; a closed location is one the settings shelter), sleep,
// shelters, bonfires and breakables, the last listing every tree, rock and crate of the scene so
// that each is saved, and the outside air on the location's own curves.
TEST_P(LocationsTest, RunsTheWorldHandlersOfAGameplayLocation) {
    const Location loc = GetParam();
    std::set<std::string> exitTargets;
    std::string error;
    GameController* controller = ArriveAndLoad(loc.scene, exitTargets, error);
    ASSERT_NE(controller, nullptr) << error;
    Frames(30);  // the breakables' paths are resolved and the save applied

    const auto blizzards = engine::FindObjectsOfType<BlizzardController>();
    ASSERT_EQ(blizzards.size(), 1u) << "no blizzard reaches this location";
    EXPECT_TRUE(blizzards.front()->IsSystemEnabled());
    EXPECT_EQ(blizzards.front()->Settings().IsClosedScene(controller->Scene()), loc.closed);
    EXPECT_EQ(engine::FindObjectsOfType<SleepHandler>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<SheltersHandler>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<BonfiresHandler>().size(), 1u);

    const auto air = engine::FindObjectsOfType<ExternalTemperatureManager>();
    ASSERT_EQ(air.size(), 1u);
    ASSERT_NE(air.front()->Config(), nullptr) << "the outside air holds a fixed value";
    EXPECT_EQ(air.front()->Config()->Scene, controller->Scene()) << "the air follows another location's curves";

    const auto handlers = engine::FindObjectsOfType<BreakablesHandler>();
    ASSERT_EQ(handlers.size(), 1u);
    std::set<BreakableObject*> listed;
    for (BreakableObject* breakable : handlers.front()->Breakables()) {
        EXPECT_NE(breakable, nullptr) << "a listed path holds no breakable";
        EXPECT_TRUE(listed.insert(breakable).second) << breakable->gameObject()->name << " is listed twice";
    }
    for (BreakableObject* breakable : engine::FindObjectsOfType<BreakableObject>())
        EXPECT_TRUE(listed.count(breakable)) << breakable->gameObject()->name << " is not saved";
    if (!loc.closed) {
        EXPECT_FALSE(engine::FindObjectsOfType<Tree>().empty()) << "no tree to fell";
        EXPECT_FALSE(engine::FindObjectsOfType<Rock>().empty()) << "no rock to break";
    }
}

// Every location that spawns animals has a route for each animal of each species it spawns (none
// shares a route while all live) and at least three retreat points. Each point stands on the
// navmesh, is reached along it from the location's arrival, and lies clear of the exits: an
// animal on its round or in flight can walk there and never runs through a way out.
TEST_P(LocationsTest, ItsAnimalsHaveRoutesAndRetreatPointsOnTheMeshClearOfTheExits) {
    const Location loc = GetParam();
    std::set<std::string> exitTargets;
    std::string error;
    GameController* controller = ArriveAndLoad(loc.scene, exitTargets, error);
    ASSERT_NE(controller, nullptr) << error;
    const auto spawners = engine::FindObjectsOfType<AISpawnSystem>();
    if (spawners.empty()) return;  // no animals live here
    ASSERT_EQ(spawners.size(), 1u);
    const auto assigners = engine::FindObjectsOfType<AIRouteAssigner>();
    ASSERT_EQ(assigners.size(), 1u) << "animals without routes stand where they are made";
    ASSERT_NE(RetreatPointsHolder::Instance(), nullptr) << "animals without retreat points hide where they stand";

    const auto surfaces = engine::FindObjectsOfType<engine::NavMeshSurface>();
    ASSERT_EQ(surfaces.size(), 1u);
    Frames(2);
    surfaces.front()->WaitForBuild();
    Frames(1);
    for (auto* obstacle : engine::FindObjectsOfType<engine::NavMeshObstacle>())
        if (obstacle->gameObject()->name == "Player") obstacle->SetEnabled(false);
    Frames(2);
    ASSERT_FALSE(controller->SpawnPoints().empty());
    const engine::Vector3 arrival = controller->SpawnPoints().front().Point->position();
    std::vector<engine::Vector3> exits;
    for (auto* exit : engine::FindObjectsOfType<TransitionObject>()) exits.push_back(exit->transform()->position());
    engine::NavMeshPath path;
    auto expectWalkable = [&](const std::string& what, engine::Vector3 at) {
        SCOPED_TRACE(what);
        engine::NavMeshHit onMesh;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(at, onMesh, 1.0f, engine::NavMesh::AllAreas))
            << "(" << at.x << ", " << at.y << ", " << at.z << ") is off the navmesh";
        EXPECT_TRUE(engine::NavMesh::CalculatePath(arrival, onMesh.position, engine::NavMesh::AllAreas, path) &&
                    path.status() == engine::NavMeshPathStatus::PathComplete)
            << "no way along the mesh from the arrival";
        for (const engine::Vector3& exit : exits)
            EXPECT_GE(engine::Vector3::Distance({at.x, 0, at.z}, {exit.x, 0, exit.z}), 18.0f) << "beside an exit";
    };

    std::map<AITypes, int> spawned;
    for (const SpawnRule& rule : spawners.front()->SpawnRules())
        if (rule.Config) spawned[rule.Config->Type] += rule.InitialCount;
    engine::Transform* routesRoot = assigners.front()->transform();
    for (auto [type, count] : spawned) {
        const std::string species(engine::EnumName(type));
        int routes = 0;
        for (int i = 0; i < routesRoot->childCount(); ++i) {
            engine::Transform* parent = routesRoot->GetChild(i);
            if (parent->gameObject()->name != species) continue;
            for (int j = 0; j < parent->childCount(); ++j) {
                engine::Transform* routeObject = parent->GetChild(j);
                AIRoute* route = routeObject->gameObject()->GetComponent<AIRoute>();
                if (!route) continue;
                ++routes;
                EXPECT_GT(route->Length(), 0) << routeObject->gameObject()->name << " has no points";
                for (int k = 0; k < routeObject->childCount(); ++k)
                    expectWalkable(routeObject->gameObject()->name + "/" + routeObject->GetChild(k)->gameObject()->name,
                                   routeObject->GetChild(k)->position());
            }
        }
        EXPECT_GE(routes, count) << loc.scene << " spawns " << count << " " << species << " on " << routes << " routes";
    }
    engine::Transform* retreats = RetreatPointsHolder::Instance()->transform();
    EXPECT_GE(retreats->childCount(), 3) << "too few retreat points to flee away from the player";
    for (int i = 0; i < retreats->childCount(); ++i)
        expectWalkable(retreats->GetChild(i)->gameObject()->name, retreats->GetChild(i)->position());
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
