// The line renderer's strip: corners across the line and the view, in the object's frame.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

class LineRendererTest : public kvtest::WorldTest {};

TEST_F(LineRendererTest, TheStripFacesTheEyeAtTheLinesWidth) {
    auto* go = engine::GameObject::Create("Strip");
    go->transform()->SetPosition({5, 0, 0});
    auto* strip = go->AddComponent<engine::LineRenderer>();
    strip->SetWidth(0.002f);
    strip->SetPositions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    strip->Rebuild({1, 0, -3});
    const engine::Mesh& m = strip->strip();
    ASSERT_EQ(m.vertices.size(), 6u);
    // Across the line and square to the view: here straight up and down, in the object's frame.
    EXPECT_NEAR(go->transform()->TransformPoint(m.vertices[2]).x, 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(m.vertices[2].y - m.vertices[3].y), 0.002f, 1e-6f);
    EXPECT_NEAR(m.vertices[2].z, m.vertices[3].z, 1e-6f);
    strip->SetPositionCount(1);
    strip->Rebuild({1, 0, -3});
    EXPECT_TRUE(strip->strip().triangles.empty());
}

TEST_F(LineRendererTest, PositionCountsGrowWithTheLastPointAndIgnoreIndicesOutside) {
    auto* strip = engine::GameObject::Create("Strip")->AddComponent<engine::LineRenderer>();
    strip->SetPositionCount(2);
    strip->SetPosition(1, {1, 2, 3});
    strip->SetPosition(5, {9, 9, 9});
    strip->SetPositionCount(4);
    EXPECT_EQ(strip->GetPosition(3), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(strip->GetPosition(7), (engine::Vector3{}));
    strip->SetPositionCount(-1);
    EXPECT_EQ(strip->positionCount(), 0);
    strip->SetWidth(-1.0f);
    EXPECT_EQ(strip->width(), 0.0f);
}

}  // namespace
