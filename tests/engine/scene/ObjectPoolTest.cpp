/*
 * Checks the pooling of prefab instances by counting lifecycle calls. A probe component on the
 * test prefab adds to global counters, which the tests compare with the pool's idle count. An
 * instance wakes on its first take, is enabled on each take and disabled on return, and is gone
 * once another scene is loaded. The fixture zeroes the counters, registers the prefab and loads a
 * scene before each test, so the counts start from nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Hooks {
    int awake = 0;
    int enable = 0;
    int disable = 0;
    Vector3 positionAtEnable;
};
// Global because the pool creates the probes through the prefab, where a test has no chance to
// hand them a counter.
Hooks g_hooks;

class PoolProbe : public Behaviour {
public:
    void Awake() override { ++g_hooks.awake; }
    void OnEnable() override {
        ++g_hooks.enable;
        // Records where the object is during the call itself, which shows whether the pose was set
        // before enabling or only after it.
        g_hooks.positionAtEnable = transform()->position();
    }
    void OnDisable() override { ++g_hooks.disable; }
};

class ObjectPoolTest : public kvtest::WorldTest {
protected:
    ObjectPoolTest() {
        g_hooks = {};
        PrefabRegistry::Register("TestArrow", [](PrefabContext& ctx) {
            GameObject* go = GameObject::Create(ctx.name(), ctx.world());
            go->AddComponent<PoolProbe>();
            return go;
        });
        // Gives the tests a parent to take instances under, and a scene that loading another one
        // can replace.
        SceneManager::LoadSceneFromJson("Forest", Json::Parse(R"({"objects": [{"name": "Camp"}]})"));
    }
};

TEST_F(ObjectPoolTest, ATakenInstanceWakesOnceAndIsEnabledAtItsPoseOnEveryTake) {
    GameObject* first = ObjectPool::Take("TestArrow", {1, 2, 3}, Quaternion::identity());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(g_hooks.awake, 1);
    EXPECT_EQ(g_hooks.enable, 1);
    EXPECT_EQ(g_hooks.positionAtEnable, Vector3(1, 2, 3));
    // The id tells a reused instance from a new one at the next take.
    const int id = first->GetInstanceID();

    ObjectPool::Return(first);
    EXPECT_EQ(g_hooks.disable, 1);
    EXPECT_EQ(ObjectPool::IdleCount("TestArrow"), 1);
    // An idle instance still exists but must not turn up in a search for live components.
    EXPECT_TRUE(FindObjectsOfType<PoolProbe>().empty());

    Transform* camp = world->FindByPath("Camp")->transform();
    GameObject* again = ObjectPool::Take("TestArrow", {5, 0, 0}, Quaternion::Euler(0, 90, 0), camp);
    EXPECT_EQ(again->GetInstanceID(), id);
    EXPECT_EQ(again->transform()->parent(), camp);
    EXPECT_EQ(g_hooks.awake, 1);
    EXPECT_EQ(g_hooks.enable, 2);
    EXPECT_EQ(g_hooks.positionAtEnable, Vector3(5, 0, 0));
    EXPECT_EQ(ObjectPool::IdleCount("TestArrow"), 0);

    // A second one at the same time is a new instance.
    GameObject* other = ObjectPool::Take("TestArrow", {}, Quaternion::identity());
    EXPECT_NE(other->GetInstanceID(), id);
    EXPECT_EQ(g_hooks.awake, 2);
}

TEST_F(ObjectPoolTest, PrewarmedInstancesWaitWithoutWakingAndDieWithTheirScene) {
    ObjectPool::Prewarm("TestArrow", 3);
    EXPECT_EQ(ObjectPool::IdleCount("TestArrow"), 3);
    EXPECT_EQ(g_hooks.awake, 0);
    // The number is a total to reach, not an amount to add: three are waiting, so asking for two
    // creates none.
    ObjectPool::Prewarm("TestArrow", 2);  // already enough
    EXPECT_EQ(ObjectPool::IdleCount("TestArrow"), 3);
    // Held by Ref, which turns false when the object is destroyed, so it can still be tested after
    // the scene change.
    Ref<GameObject> taken = ObjectPool::Take("TestArrow", {}, Quaternion::identity());
    EXPECT_EQ(g_hooks.awake, 1);

    SceneManager::LoadSceneFromJson("Cave", Json::Parse(R"({"objects": []})"));
    EXPECT_FALSE(taken);
    EXPECT_EQ(ObjectPool::IdleCount("TestArrow"), 0);
    // Covers the two idle instances as well as the taken one, since the new scene has no objects
    // of its own.
    EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(ObjectPoolTest, UnknownPrefabsAndForeignObjectsAreLoggedNotPooled) {
    LogCapture log;
    EXPECT_EQ(ObjectPool::Take("NoSuchThing", {}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[ObjectPool] unknown prefab: NoSuchThing"));

    Ref<GameObject> stray = GameObject::Create("Stray");
    ObjectPool::Return(stray.Get());
    EXPECT_TRUE(log.Contains("Stray was not taken from a pool"));
    // The refused object is destroyed, not left in the world, and is gone after one frame.
    Frame();
    EXPECT_FALSE(stray);

    GameObject* arrow = ObjectPool::Take("TestArrow", {}, Quaternion::identity());
    ObjectPool::Return(arrow);
    ObjectPool::Return(arrow);  // twice: still one idle instance, one OnDisable
    EXPECT_EQ(ObjectPool::IdleCount("TestArrow"), 1);
    EXPECT_EQ(g_hooks.disable, 1);
}

}  // namespace
