#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavPrefabs.h"
#include "engine/prefabs/PhysicsPrefabs.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The first location's ground, rocks and pines (the game's own prefabs are not registered here:
// the navmesh needs only the static colliders).
class NavMeshScene01Test : public kvtest::WorldTest {
protected:
    NavMeshScene01Test() {
        RegisterRenderPrefabs();
        RegisterPhysicsPrefabs();
        RegisterNavPrefabs();
    }
};

TEST_F(NavMeshScene01Test, TheFirstLocationIsWalkableBetweenItsSpawnPointsAndRoundItsTrees) {
    ASSERT_TRUE(SceneManager::LoadScene("SCENE_01"));
    Frame();
    auto* surface = FindObjectOfType<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    surface->WaitForBuild();
    ASSERT_EQ(surface->state(), NavMeshSurface::State::Ready);

    const Vector3 tutorial{2, 0.45f, 3}, fromRidge{48, -0.33f, -12}, fromQuarry{-35, -0.28f, 40};
    NavMeshPath path;
    for (Vector3 to : {fromRidge, fromQuarry}) {
        ASSERT_TRUE(NavMesh::CalculatePath(tutorial, to, NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete) << to.x << "," << to.z;
    }
    NavMeshHit hit;
    // A scenery pine; the pines that can be felled are the game's prefabs and block with obstacles.
    EXPECT_FALSE(NavMesh::SamplePosition({-28, 1, 18}, hit, 0.3f, NavMesh::AllAreas)) << "a pine's trunk";
    EXPECT_TRUE(NavMesh::SamplePosition(tutorial, hit, 2.5f, NavMesh::AllAreas));

    auto* go = GameObject::Create("Wolf");
    go->transform()->SetPosition({-10, 0, 8});
    auto* wolf = go->AddComponent<NavMeshAgent>();
    ASSERT_TRUE(wolf->isOnNavMesh());
    ASSERT_TRUE(wolf->SetDestination({-3, 0, 18}));  // past the pine by the hut at (-6, 12)
    for (int i = 0; i < 60 * 15 && (wolf->pathPending() || wolf->hasPath()); ++i) Frame();
    EXPECT_FALSE(wolf->hasPath());
    EXPECT_EQ(wolf->pathStatus(), NavMeshPathStatus::PathComplete);
    const Vector3 at = wolf->transform()->position();
    EXPECT_LT(std::hypot(at.x + 3, at.z - 18), 0.3f);
}

}  // namespace
