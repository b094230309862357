/*
 * Puts single queries to a built mesh, with no agents and no frames stepped: nearest point, ray,
 * closest edge and path. Expected positions allow for the mesh ending an agent radius short of
 * floor edges and walls and lying slightly above the floor. The last test builds its own ground to
 * show how area costs and masks change a route.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshModifier.h"
#include "NavTestScene.h"

using namespace engine;

namespace {

class NavMeshQueryTest : public navtest::NavSceneTest {};

TEST_F(NavMeshQueryTest, SamplePositionFindsTheNearestPointWithinItsRadius) {
    MakeField();
    struct Case {
        Vector3 source;
        float radius;
        bool found;
        Vector3 expected;
    } cases[] = {
        {{3, 0.8f, 3}, 2.5f, true, {3, 0.1f, 3}},          // just above the floor
        {{20, 0, 0}, 2.5f, false, {}},                     // 5.5 m off the floor's east edge
        {{20, 0, 0}, 100.0f, true, {14.5f, 0.1f, 0}},      // the edge, less the agent radius
        {{0.2f, 0, -3}, 2.5f, true, {1.0f, 0.1f, -3}},     // inside the wall: beside it
        {{0, 3, -10}, 2.5f, false, {}},                    // 3 m above the floor
        {{0, 3, -10}, 100.0f, true, {0, 0.1f, -10}},       // straight below
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        const bool found = NavMesh::SamplePosition(c.source, hit, c.radius, NavMesh::AllAreas);
        EXPECT_EQ(found, c.found) << c.source.x << "," << c.source.y << "," << c.source.z << " r " << c.radius;
        EXPECT_EQ(hit.hit, c.found);
        // Without a hit there is no position to compare, and a wrong result has already been
        // reported above.
        if (!found || !c.found) continue;
        EXPECT_LE(hit.distance, c.radius);
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.4f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.3f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.4f);
        EXPECT_EQ(hit.mask, 1) << "Walkable";
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({std::numeric_limits<float>::quiet_NaN(), 0, 0}, hit, 100, NavMesh::AllAreas));
    // A mask of 0 allows no area, so even a point right above the floor finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 2.5f, 0)) << "no area allowed";
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheWallAndClosestEdgeFindsIt) {
    MakeField();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({-5, 0, -3}, {5, 0, -3}, hit, NavMesh::AllAreas));
    // The ray travels 4 m, from x -5 to the mesh edge near -1, and the normal points back towards
    // its start.
    EXPECT_NEAR(hit.position.x, -1.0f, 0.3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
    EXPECT_NEAR(hit.distance, 4.0f, 0.3f);

    // False means the ray got through, and the hit then holds the end point. A start off the mesh
    // counts as blocked.
    EXPECT_FALSE(NavMesh::Raycast({-5, 0, -10}, {5, 0, -10}, hit, NavMesh::AllAreas)) << "nothing in the way";
    EXPECT_NEAR(hit.position.x, 5, 1e-3f);
    EXPECT_TRUE(NavMesh::Raycast({100, 0, 0}, {0, 0, 0}, hit, NavMesh::AllAreas)) << "starting off the mesh";

    ASSERT_TRUE(NavMesh::FindClosestEdge({-3, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.distance, 2.0f, 0.3f);
    EXPECT_NEAR(hit.position.x, -1.0f, 0.3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
}

TEST_F(NavMeshQueryTest, AreasChangeWhereAndHowPathsGo) {
    navtest::Block("Floor", {0, -0.5f, 0}, {30, 1, 30});
    // A drift across the middle costs more than the walk round it; a rock marked unwalkable is
    // no floor at all (Recast favours walkable over a flag within a step, so it stands a metre).
    auto* drift = navtest::Block("Drift", {0, 0.05f, -3}, {4, 0.1f, 24});
    drift->AddComponent<NavMeshModifier>()->SetArea(NavMesh::GetAreaFromName("DeepSnow"));
    auto* rock = navtest::Block("Rock", {0, 0.5f, 12}, {4, 1, 4});
    rock->AddComponent<NavMeshModifier>()->SetArea(NavMesh::GetAreaFromName("Not Walkable"));
    MakeSurface();
    ASSERT_EQ(NavMesh::GetAreaFromName("DeepSnow"), 2);

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0.1f, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 2);
    // The probe is just above the rock's top at y 1, and its 0.5 radius cannot reach the floor a
    // metre below, so a hit could only come from the rock.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 1.1f, 12}, hit, 0.5f, NavMesh::AllAreas)) << "no floor on the rock";

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    // Straight across costs 6 m of floor plus 4 x 2.5 for the drift, 16 in all. Going round its
    // end at z 9 is about 23 m. At cost 50 the straight way comes to 206, and the detour wins.
    EXPECT_EQ(path.corners().size(), 2u) << "at cost 2.5 the 4 m drift is still cheaper than a detour";
    const float cost = NavMesh::GetAreaCost(2);
    NavMesh::SetAreaCost(2, 50);
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_GT(path.corners().size(), 2u) << "dear snow is walked round";
    // Area costs are shared by all queries, so the old value is put back. The next search then
    // shows that the mask alone, at the normal cost, also forces the detour.
    NavMesh::SetAreaCost(2, cost);

    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, 1, path)) << "Walkable only";
    EXPECT_GT(path.corners().size(), 2u);
}

}  // namespace
