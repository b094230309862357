/*
 * Checks who holds the registration of a singleton component as objects are added, scenes are
 * unloaded or loaded, and the registration is cleared by hand. Registration happens inside
 * AddComponent, while the destruction of a duplicate waits for the end of the frame, so the tests
 * run a frame before asking whether an object survived. Liveness is read through a Ref, which can
 * be asked after its object is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/RecordedHapticsService.h"
#include "engine/core/Transform.h"
#include "game/shell/SingletonBehaviour.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"
#include "game/shell/audio/VibrateSystem.h"
#include "tests/game/shell/ShellTest.h"

namespace {

// Counts its callbacks, which separates an instance that registered (AfterInit) from one that went
// on to work (OnEnable, Start).
class SceneService : public SingletonBehaviour<SceneService> {
public:
    int afterInitCalls = 0;
    int enableCalls = 0;
    int startCalls = 0;
    void OnEnable() override { ++enableCalls; }
    void Start() override { ++startCalls; }

protected:
    void AfterInit() override { ++afterInitCalls; }
};

class LastingService : public SingletonBehaviourDontDestroy<LastingService> {
public:
    int afterInitCalls = 0;

protected:
    void AfterInit() override {
        // The override hides the base version, so the base call has to stay or the base's own work
        // at registration is lost.
        SingletonBehaviourDontDestroy<LastingService>::AfterInit();
        ++afterInitCalls;
    }
};

using SingletonBehaviourTest = kvtest::ShellTest;

TEST_F(SingletonBehaviourTest, FirstInstanceRegistersAndLaterDuplicateDestroysItsObject) {
    auto* first = engine::GameObject::Create("First")->AddComponent<SceneService>();
    // No frame has run yet: the instance is registered by the time AddComponent returns.
    EXPECT_EQ(SceneService::Instance(), first);
    EXPECT_EQ(first->afterInitCalls, 1);

    engine::GameObject* duplicateObject = engine::GameObject::Create("Duplicate");
    engine::Ref<engine::GameObject> duplicateRef(duplicateObject);
    auto* duplicate = duplicateObject->AddComponent<SceneService>();
    EXPECT_EQ(duplicate->afterInitCalls, 0);
    // Holds the component's memory past its destruction, because its counters are read after the
    // frame that removes it.
    auto keepDuplicate = duplicate->shared_from_this();
    // Still there until the end of the frame, but it never starts working.
    EXPECT_TRUE(duplicateRef.IsAlive());
    Frame();

    EXPECT_FALSE(duplicateRef.IsAlive());
    // The counters only go up, so a sum of zero means that neither callback ran.
    EXPECT_EQ(duplicate->enableCalls + duplicate->startCalls, 0);
    EXPECT_EQ(first->enableCalls, 1);
    EXPECT_EQ(SceneService::Instance(), first);
}

TEST_F(SingletonBehaviourTest, InstanceOfAnUnloadedSceneBlocksTheNextUntilCleared) {
    int sceneA = world->CreateScene("A");
    world->SetActiveScene(sceneA);
    auto* stale = engine::GameObject::Create("Service")->AddComponent<SceneService>();
    world->UnloadScene(sceneA);

    // Still registered, and still safe to look at: the registration holds its memory.
    ASSERT_EQ(SceneService::Instance(), stale);
    EXPECT_TRUE(stale->IsDestroyed());
    EXPECT_EQ(stale->gameObject()->name, "Service");

    int sceneB = world->CreateScene("B");
    world->SetActiveScene(sceneB);
    // Held by Ref because this object is expected to be destroyed: the stale instance still
    // occupies the registration, which makes the new component a duplicate.
    engine::Ref<engine::GameObject> blocked(engine::GameObject::Create("Service"));
    blocked->AddComponent<SceneService>();
    Frame();
    EXPECT_FALSE(blocked.IsAlive());
    EXPECT_EQ(SceneService::Instance(), stale);

    // Clearing by hand frees the place, and the next component then registers and gets its
    // AfterInit as a first one would.
    SceneService::ClearInstance();
    EXPECT_EQ(SceneService::Instance(), nullptr);
    auto* fresh = engine::GameObject::Create("Service")->AddComponent<SceneService>();
    EXPECT_EQ(SceneService::Instance(), fresh);
    EXPECT_EQ(fresh->afterInitCalls, 1);
}

// A scene load forgets the services whose objects went with the scene it replaced, so every
// later call reaches the next scene's own instance, which registers instead of destroying itself.
TEST_F(SingletonBehaviourTest, ASceneLoadReleasesTheServicesOfTheSceneItReplaced) {
    const engine::Json empty = engine::Json::Parse(R"({"objects": []})");
    ASSERT_TRUE(engine::SceneManager::LoadSceneFromJson("SCENE_01", empty));
    auto* first = engine::GameObject::Create("VibrateSystem")->AddComponent<VibrateSystem>();
    auto* scoped = engine::GameObject::Create("Service")->AddComponent<SceneService>();
    // The contrast to the two services above: it moves out of the loaded scene, so the second load
    // must leave its registration in place.
    auto* lasting = engine::GameObject::Create("Lasting")->AddComponent<LastingService>();
    ASSERT_EQ(VibrateSystem::Instance(), first);

    ASSERT_TRUE(engine::SceneManager::LoadSceneFromJson("SCENE_02", empty));
    EXPECT_EQ(VibrateSystem::Instance(), nullptr);
    EXPECT_EQ(SceneService::Instance(), nullptr);
    EXPECT_EQ(LastingService::Instance(), lasting);
    (void)scoped;

    engine::Ref<engine::GameObject> next(engine::GameObject::Create("VibrateSystem"));
    auto* second = next->AddComponent<VibrateSystem>();
    // Half a second of frames. A component taken for a duplicate would lose its object at the end
    // of the first one.
    Frames(30);
    EXPECT_TRUE(next.IsAlive());
    EXPECT_EQ(VibrateSystem::Instance(), second);
    // The static call finds its instance through the registration, so exactly one heavy pulse
    // shows that it reached the new scene's service.
    VibrateSystem::TryToTaptic(TapticTypes::Heavy);
    EXPECT_EQ(doubles.haptics->Pulses(), std::vector<engine::HapticPulse>{engine::HapticPulse::Heavy});
}

TEST_F(SingletonBehaviourTest, ClearInstanceLeavesTheObjectAlive) {
    engine::Ref<engine::GameObject> object(engine::GameObject::Create("Service"));
    object->AddComponent<SceneService>();
    // Clearing forgets the registration and nothing more: the object is neither destroyed now nor
    // at the end of the frame.
    SceneService::ClearInstance();
    Frame();
    EXPECT_TRUE(object.IsAlive());
    EXPECT_EQ(SceneService::Instance(), nullptr);
}

TEST_F(SingletonBehaviourTest, PersistentServiceLeavesItsParentAndOutlivesItsScene) {
    int sceneA = world->CreateScene("A");
    world->SetActiveScene(sceneA);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    engine::GameObject* object = engine::GameObject::Create("Lasting");
    object->transform()->SetParent(holder->transform(), false);
    // A local position under a parent at x = 10, which puts the object at (11, 2, 3) in the world.
    // Leaving the parent must keep that world position and not fall back to (1, 2, 3).
    object->transform()->SetLocalPosition({1, 2, 3});
    engine::Ref<engine::GameObject> ref(object);

    auto* service = object->AddComponent<LastingService>();
    EXPECT_EQ(service->afterInitCalls, 1);
    EXPECT_EQ(object->transform()->parent(), nullptr);
    EXPECT_EQ(object->transform()->position(), engine::Vector3(11, 2, 3));
    EXPECT_EQ(object->sceneHandle(), engine::World::PersistentScene);

    world->UnloadScene(sceneA);
    int sceneB = world->CreateScene("B");
    world->SetActiveScene(sceneB);
    // The copy is made in a new scene while the first service lives on in the persistent one, so
    // the newcomer is the one destroyed.
    engine::Ref<engine::GameObject> copy(engine::GameObject::Create("Lasting"));
    copy->AddComponent<LastingService>();
    Frame();

    EXPECT_TRUE(ref.IsAlive());
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(LastingService::Instance(), service);
}

}  // namespace
