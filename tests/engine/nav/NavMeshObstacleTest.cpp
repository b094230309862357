/*
 * Checks that an obstacle raises negative sizes to zero, one component at a time, and that its
 * version goes up by one for each of the two setter calls.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshObstacle.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class NavMeshObstacleTest : public kvtest::WorldTest {};

TEST_F(NavMeshObstacleTest, SizesStayNonNegativeAndChangesAreCounted) {
    auto* obstacle = GameObject::Create("Fire")->AddComponent<NavMeshObstacle>();
    const int before = obstacle->version();
    obstacle->SetSize({-1, 2, 3});
    obstacle->SetRadius(-0.5f);
    EXPECT_EQ(obstacle->size(), Vector3(0, 2, 3));
    EXPECT_EQ(obstacle->radius(), 0.0f);
    EXPECT_EQ(obstacle->version(), before + 2);
}

}  // namespace
