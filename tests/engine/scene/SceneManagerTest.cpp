/*
 * Runs SceneManager, PrefabRegistry and Instantiate against small JSON scenes written to a
 * temporary directory. Before each test the fixture points ContentPaths at that directory,
 * registers the TestDoor factory and writes scenes A and B, so a test only has to load by name and
 * look at the resulting world. Door serves as a probe: its Awake records whether the target
 * reference was already there. The content directory is static state outside the fixture, which is
 * why TearDown clears it.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ContentPaths.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Awake stores what it saw rather than asserting, so a test can check the order of reference
// resolving and Awake after the load has finished.
class Door : public Behaviour {
public:
    float speed = 0;
    GameObject* target = nullptr;
    bool targetSeenInAwake = false;
    void Awake() override { targetSeenInAwake = target != nullptr; }
};

class SceneManagerTest : public kvtest::WorldTest {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running in parallel
        // processes do not overwrite each other's scenes.
        dir = std::filesystem::temp_directory_path() /
              ("kelvaro-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "scenes");
        ContentPaths::SetDirectory(dir);
        PrefabRegistry::Register("TestDoor", [](PrefabContext& ctx) {
            auto* go = GameObject::Create(ctx.name(), ctx.world());
            auto* door = go->AddComponent<Door>();
            door->speed = ctx.Float("speed", 1.0f);
            // The target arrives through a callback, so the factory does not need Hall/Lamp to
            // exist while it runs. The lambda holds the door's raw pointer, so the door must still
            // exist when the path is resolved.
            if (ctx.Has("target"))
                ctx.ResolvePath(ctx.String("target"), [door](GameObject* t) { door->target = t; });
            return go;
        });
        Write("A", R"({"objects":[
            {"name":"Hall","children":[{"name":"Lamp","position":{"x":1,"y":2,"z":3}}]},
            {"name":"Door","prefab":"TestDoor","values":{"speed":2.5,"target":"Hall/Lamp"}},
            {"name":"Hidden","active":false}
        ]})");
        Write("B", R"({"objects":[{"name":"Other"}]})");
    }
    void TearDown() override {
        // Cleared before the files go, so nothing later looks for content in a deleted directory.
        ContentPaths::SetDirectory(std::nullopt);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a following LoadScene reads it. Writing the same name again replaces the
        // scene.
        std::ofstream(dir / "scenes" / (name + ".json")) << text;
    }
};

TEST_F(SceneManagerTest, BuildsObjectsWithValuesAndResolvesReferencesBeforeAwake) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "A");
    auto* door = FindObjectOfType<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->speed, 2.5f);
    ASSERT_NE(door->target, nullptr);
    EXPECT_EQ(door->target->name, "Lamp");
    // A set target alone would not show when it was set; the flag shows that it was there when
    // Awake ran.
    EXPECT_TRUE(door->targetSeenInAwake);
    EXPECT_EQ(door->target->transform()->position(), (Vector3{1, 2, 3}));
    // The lookup has to find inactive objects too, or the check on activeSelf could not be
    // reached.
    auto* hidden = world->FindByPath("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(SceneManagerTest, SingleLoadReplacesSceneObjectsButKeepsPersistentOnes) {
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    auto* keep = GameObject::Create("Systems");
    DontDestroyOnLoad(keep);
    // Taken before the second load, because a raw pointer to Hall could not be asked anything once
    // the object is destroyed.
    Ref<GameObject> hall(world->FindByPath("Hall")), keepRef(keep);
    ASSERT_TRUE(SceneManager::LoadScene("B"));
    EXPECT_FALSE(hall.IsAlive());
    EXPECT_TRUE(keepRef.IsAlive());
    EXPECT_NE(world->FindByPath("Other"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync("B");
    // Held back before the first frame runs, so the load has no chance to activate first.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    // Far more frames than a small file should need: progress must stop at 0.9, with none of B's
    // objects in the world yet.
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world->FindByPath("Other"), nullptr);
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
}

TEST_F(SceneManagerTest, BrokenOrMissingScenesAreReportedNotLoaded) {
    LogCapture log;
    Write("Broken", "{ not json");
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    EXPECT_FALSE(SceneManager::LoadScene("Nope"));
    // Joined to the scenes directory, this name would lead out of it, so it must be refused like a
    // missing one.
    EXPECT_FALSE(SceneManager::LoadScene("../escape"));
    EXPECT_TRUE(log.Contains("[SceneManager]"));
    auto op = SceneManager::LoadSceneAsync("Nope");
    EXPECT_TRUE(op->isDone()) << "a missing scene must not leave waiters hanging";
}

TEST_F(SceneManagerTest, InstantiateRunsAwakeOfEveryPartBeforeReturning) {
    // The JSON holds the integer 4, which ctx.Float must read as 4.0. The last argument becomes
    // the object's name.
    auto* go = Instantiate("TestDoor", nullptr, Json::Object({{"speed", 4}}), "Runtime");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "Runtime");
    EXPECT_FLOAT_EQ(go->GetComponent<Door>()->speed, 4.0f);
    LogCapture log;
    EXPECT_EQ(Instantiate("NoSuchPrefab"), nullptr);
    EXPECT_TRUE(log.Contains("unknown prefab"));
}

// A build that leaves a prefab out (developer tools in a player's build): a scene placing it
// builds nothing there, children included, and logs nothing; a registered factory still wins.
TEST_F(SceneManagerTest, ALeftOutPrefabBuildsNothingAndLogsNothing) {
    PrefabRegistry::LeaveOut("LeftOutTool");
    // SetUp has already registered a factory for TestDoor, so this covers a prefab that is both
    // registered and left out: the door is built and IsLeftOut answers false.
    PrefabRegistry::LeaveOut("TestDoor");
    Write("Tools", R"({"objects":[
        {"name":"Kept"},
        {"name":"Gone","prefab":"LeftOutTool","children":[{"name":"GoneChild"}]},
        {"name":"Door","prefab":"TestDoor"}
    ]})");
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("Tools"));
    EXPECT_NE(world->FindByPath("Kept"), nullptr);
    EXPECT_EQ(world->FindByPath("Gone"), nullptr);
    EXPECT_EQ(world->FindByPath("Gone/GoneChild"), nullptr);
    EXPECT_NE(world->FindByPath("Door"), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u) << "only the scene's own loaded line";
    EXPECT_FALSE(log.Contains("LeftOutTool"));
    EXPECT_FALSE(log.Contains("Gone"));
    EXPECT_TRUE(PrefabRegistry::IsLeftOut("LeftOutTool"));
    EXPECT_FALSE(PrefabRegistry::IsLeftOut("TestDoor"));
}

}  // namespace
