#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/inventory/SpawnSpreader.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector3;

class SpawnSpreaderTest : public kvtest::WorldTest {};

// A thousand things saved at one point on a slope: the first keeps its place, no two end up
// closer than the spacing, they stay near the point, and each keeps the saved height above the
// ground under it. Things saved apart are left where they were.
TEST_F(SpawnSpreaderTest, AThousandAtOnePointAreSetApartAtTheirHeightAboveTheGround) {
    engine::GameObject* slope = engine::GameObject::Create("Slope");
    slope->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 10));
    slope->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    auto groundY = [](float x) { return 0.5f / std::cos(10.0f * engine::Mathf::Deg2Rad) + x * std::tan(10.0f * engine::Mathf::Deg2Rad); };
    const Vector3 point(0, groundY(0) + 0.3f, 0);

    SpawnSpreader spreader(0.35f);
    std::vector<Vector3> placed;
    for (int i = 0; i < 1000; ++i) placed.push_back(spreader.Place(point));
    EXPECT_EQ(placed[0], point);
    float farthest = 0.0f;
    for (size_t i = 0; i < placed.size(); ++i) {
        farthest = std::max(farthest, Vector3::Distance(placed[i], point));
        EXPECT_NEAR(placed[i].y - groundY(placed[i].x), 0.3f, 0.02f) << i;
        for (size_t j = 0; j < i; ++j)
            ASSERT_GE(Vector3::Distance(placed[i], placed[j]), 0.35f * 0.999f) << i << " and " << j;
    }
    EXPECT_LT(farthest, 0.35f * 0.68f * 32.0f + 0.5f) << "a disc round the point, not a line away from it";

    const Vector3 alone(40, groundY(40) + 0.3f, 40);
    EXPECT_EQ(spreader.Place(alone), alone);
    spreader.Clear();
    EXPECT_EQ(spreader.Place(point), point) << "a new load starts afresh";
}

// A crowd whose first thing is already made when the rest are placed (a fire's stones and logs
// stand on the point): the things after it keep the height above the ground the save gave them,
// not above the first one's top.
TEST_F(SpawnSpreaderTest, WhatAlreadyStandsAtThePointIsNotTakenForTheGround) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    const Vector3 point(3, 0, 4);
    SpawnSpreader spreader(1.2f);
    for (int i = 0; i < 20; ++i) {
        const Vector3 at = spreader.Place(point);
        EXPECT_NEAR(at.y, 0.0f, 1e-3f) << i;
        engine::GameObject* fire = engine::GameObject::Create("Fire");
        fire->transform()->SetPosition(at);
        auto* stones = fire->AddComponent<engine::BoxCollider>();
        stones->SetSize({1.2f, 0.5f, 1.2f});
        stones->SetCenter({0, 0.25f, 0});
    }
}

}  // namespace
