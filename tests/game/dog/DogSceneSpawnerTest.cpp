#include <gtest/gtest.h>

#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/dog/DogActor.h"
#include "game/dog/DogSceneSpawner.h"
#include "game/dog/DogSpawnAnchor.h"
#include "tests/game/dog/DogTest.h"

namespace {

engine::GameObject* BuildTestDog(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<DogActor>();
    return go;
}

// A location with the spawner, whatever anchors a case puts in it, and a dog template without a
// model.
class DogSceneSpawnerTest : public kvtest::DogTest {
protected:
    DogSceneSpawnerTest() {
        if (!engine::PrefabRegistry::Has("TestDog")) engine::PrefabRegistry::Register("TestDog", BuildTestDog);
        config->ActorTemplate = "TestDog";
        spawner = engine::GameObject::Create("DogSpawner")->AddComponent<DogSceneSpawner>();
        Frames(1);
    }
    DogSpawnAnchor* Anchor(DogSpawnAnchorType type, engine::Vector3 at, float yaw = 0, bool active = true) {
        auto* go = engine::GameObject::Create("Anchor");
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0, yaw, 0});
        auto* anchor = go->AddComponent<DogSpawnAnchor>();
        anchor->SetAnchorType(type);
        go->SetActive(active);
        return anchor;
    }
    // "none" or the actor's place, after a refresh and the frame that takes a removed one away.
    std::string Placed() {
        spawner->RefreshActor();
        Frames(1);
        DogActor* actor = spawner->SpawnedActor();
        if (!actor) return "none";
        const engine::Vector3 p = actor->transform()->position();
        return engine::Format("{0:F1},{1:F1},{2:F1}", p.x, p.y, p.z);
    }

    DogSceneSpawner* spawner = nullptr;
};

TEST_F(DogSceneSpawnerTest, TheDogIsPlacedWhereItsStateBelongsOnThisScene) {
    Anchor(DogSpawnAnchorType::UntamedStart, {1, 0, 1}, 0, false);
    Load();
    Frames(1);
    ASSERT_TRUE(spawner->SpawnedActor());
    EXPECT_EQ(spawner->SpawnedActor()->gameObject()->name, "TestDog (Runtime)");
    EXPECT_EQ(spawner->SpawnedActor()->transform()->parent(), spawner->transform());
    EXPECT_EQ(Placed(), "1.0,0.0,1.0") << "an inactive anchor counts";
    controller->SetScene(SceneNames::SCENE_04);
    EXPECT_EQ(Placed(), "none") << "the untamed dog lives on its start scene only";

    struct Case {
        DogState state;
        SceneNames locationScene;
        const char* expected;
    };
    Anchor(DogSpawnAnchorType::RuntimeSpawn, {5, 0, 5});
    Anchor(DogSpawnAnchorType::RuntimeSpawn, {6, 0, 6});
    for (const Case& c : {Case{DogState::Following, SceneNames::SCENE_01, "5.0,0.0,5.0"},
                          Case{DogState::Waiting, SceneNames::SCENE_04, "3.0,0.0,3.0"},
                          Case{DogState::Waiting, SceneNames::SCENE_02, "none"},
                          Case{DogState::Exhausted, SceneNames::SCENE_04, "3.0,0.0,3.0"},
                          Case{DogState::Exhausted, SceneNames::SCENE_02, "none"},
                          Case{DogState::Inactive, SceneNames::SCENE_04, "none"}}) {
        Dog().State = c.state;
        Dog().WaitingLocation.Clear();
        Dog().ExhaustedLocation.Clear();
        if (c.state == DogState::Waiting) Dog().WaitingLocation.Set(c.locationScene, {3, 0, 3}, {});
        if (c.state == DogState::Exhausted) Dog().ExhaustedLocation.Set(c.locationScene, {3, 0, 3}, {});
        EXPECT_EQ(Placed(), c.expected) << engine::EnumName(c.state) << " " << engine::EnumName(c.locationScene);
    }
}

// Without a runtime anchor a following dog comes to the settings' offset behind the player: on the
// navigation mesh near it, else on the ground below it, else at the point itself.
TEST_F(DogSceneSpawnerTest, AFollowingDogWithoutAnAnchorComesBesideThePlayer) {
    Tame();
    StandAt({0, 1, 0}, 90);
    engine::Vector3 at;
    engine::Vector3 turn;
    ASSERT_TRUE(spawner->TryGetFollowPoseFromPlayer(at, turn));
    EXPECT_NEAR(at.x, -1.4f, 1e-4f);
    EXPECT_NEAR(at.y, 1, 1e-4f);
    EXPECT_NEAR(at.z, 1.2f, 1e-4f);
    EXPECT_NEAR(turn.y, 90, 1e-3f);

    auto* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.75f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 0.5f, 20});
    Frames(1);
    ASSERT_TRUE(spawner->TryGetFollowPoseFromPlayer(at, turn));
    EXPECT_NEAR(at.y, -0.5f, 1e-3f) << "the ray reaches the ground";

    config->GroundRaycastDistance = 0.5f;
    auto* surface = engine::GameObject::Create("NavMesh")->AddComponent<engine::NavMeshSurface>();
    surface->SetBuildInBackground(false);
    Frames(1);
    ASSERT_TRUE(spawner->TryGetFollowPoseFromPlayer(at, turn));
    EXPECT_LT(at.y, 0.0f) << "the mesh lies on the ground";
    EXPECT_GT(at.y, -0.6f);
    EXPECT_NEAR(at.x, -1.4f, 0.3f);
}

// A following dog saved on the mine's location, loaded with the player on the quarry: the load's
// first refresh runs before the player stands at the arrival, the delayed one puts the dog beside
// it, and the record names the quarry at once.
TEST_F(DogSceneSpawnerTest, AFollowingDogArrivesBesideThePlayerAndItsRecordNamesTheScene) {
    Tame();
    Dog().CurrentLocation.Set(SceneNames::SCENE_04, {40, 0, -300}, {});
    // The quarry's scene starts without the mine's dog.
    engine::DestroyImmediate(spawner->SpawnedActor()->gameObject());
    StandAt({0, 0, 0});
    Load();
    ASSERT_TRUE(spawner->SpawnedActor());
    EXPECT_EQ(Dog().CurrentLocation.Scene, SceneNames::SCENE_03_1);
    StandAt({130, 0, 10});
    Frames(40);
    const engine::Vector3 dog = spawner->SpawnedActor()->transform()->position();
    EXPECT_LT((dog - engine::Vector3{130, 0, 10}).magnitude(), 2.0f) << dog.x << " " << dog.z;
    EXPECT_EQ(Dog().CurrentLocation.Scene, SceneNames::SCENE_03_1);
    EXPECT_EQ(Dog().CurrentLocation.Position, LightVector3(dog));

    // Later refreshes leave a following dog where it walked to.
    spawner->SpawnedActor()->transform()->SetPosition({120, 0, 10});
    Load();
    EXPECT_EQ(spawner->SpawnedActor()->transform()->position(), (engine::Vector3{120, 0, 10}));

    // Before a save the dog reports where it stands.
    spawner->SpawnedActor()->transform()->SetPosition({118, 0, 12});
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_EQ(Dog().CurrentLocation.Position, LightVector3(118, 0, 12));
}

TEST_F(DogSceneSpawnerTest, NoTemplateNoDog) {
    config->ActorTemplate.clear();
    Anchor(DogSpawnAnchorType::UntamedStart, {1, 0, 1});
    Load();
    EXPECT_EQ(Placed(), "none");
}

}  // namespace
