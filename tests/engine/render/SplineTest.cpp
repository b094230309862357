// The spline and its tube: the curve through its points, the tube's rings and faces, the clip
// ranges of its channels, and what a spline that cannot be drawn leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SplineComputer.h"
#include "engine/render/SplineMesh.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::SplinePoint;
using engine::Vector3;

class SplineTest : public kvtest::WorldTest {
protected:
    SplineTest() {
        go = engine::GameObject::Create("Cable");
        go->transform()->SetPosition({2, 1, -3});
        go->transform()->SetLocalEulerAngles({0, 90, 0});
        renderer = go->AddComponent<engine::MeshRenderer>();
        spline = go->AddComponent<engine::SplineComputer>();
        tube = go->AddComponent<engine::SplineMesh>();
        tube->SetRadius(0.1f);
        sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.message.rfind("[SplineMesh]", 0) == 0) warnings.push_back(e.message);
        });
    }
    ~SplineTest() override { engine::Log::RemoveSink(sink); }

    // The smallest distance from `p` to the curve, sampled every millimetre of its length.
    float DistanceToCurve(Vector3 p) const {
        float best = std::numeric_limits<float>::max();
        const float length = spline->CalculateLength();
        for (float d = 0; d <= length; d += 0.001f)
            best = std::min(best, Vector3::Distance(spline->EvaluateAtLength(d).position, p));
        return best;
    }

    engine::GameObject* go = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::SplineComputer* spline = nullptr;
    engine::SplineMesh* tube = nullptr;
    int sink = 0;
    std::vector<std::string> warnings;
};

TEST_F(SplineTest, TheCurvePassesThroughItsPointsInWorldAndLocalSpace) {
    const std::vector<Vector3> world = {{2, 1, -3}, {3, 1.5f, -3}, {3.5f, 1, -2}};
    std::vector<SplinePoint> points;
    for (Vector3 p : world) points.emplace_back(p);
    spline->SetPoints(points, engine::SplineSpace::World);
    // Read back in both spaces: the object is moved and turned, so the two differ.
    const std::vector<SplinePoint> back = spline->GetPoints(engine::SplineSpace::World);
    const std::vector<SplinePoint> local = spline->GetPoints(engine::SplineSpace::Local);
    for (std::size_t i = 0; i < world.size(); ++i) {
        EXPECT_LT(Vector3::Distance(back[i].position, world[i]), 1e-5f) << i;
        EXPECT_LT(Vector3::Distance(go->transform()->TransformPoint(local[i].position), world[i]), 1e-5f) << i;
        EXPECT_LT(DistanceToCurve(world[i]), 2e-3f) << i;
    }
    EXPECT_LT(Vector3::Distance(spline->Evaluate(0.0).position, world[0]), 1e-5f);
    EXPECT_LT(Vector3::Distance(spline->Evaluate(1.0).position, world[2]), 1e-4f);
    // Longer than the straight chords, shorter than a loose detour.
    const float chords = Vector3::Distance(world[0], world[1]) + Vector3::Distance(world[1], world[2]);
    EXPECT_GE(spline->CalculateLength(), chords - 1e-4f);
    EXPECT_LT(spline->CalculateLength(), chords * 1.2f);
    // The normal stays square to the way the curve runs.
    const engine::SplineSample mid = spline->Evaluate(0.3);
    EXPECT_NEAR(Vector3::Dot(mid.normal, mid.forward), 0.0f, 1e-4f);
}

TEST_F(SplineTest, TheTubesVerticesFollowThePointsAndSidesAndItsFacesLookOut) {
    spline->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0}), SplinePoint({2, 0.5f, 0}, {0, 1, 0}, 0.0f)},
                      engine::SplineSpace::Local);
    for (int sides : {8, 5}) {
        SCOPED_TRACE(sides);
        tube->SetSides(sides);
        tube->Rebuild();
        const engine::Mesh& mesh = *tube->mesh();
        // Two stretches of six rings each and the closing ring, each ring `sides` faces with a seam.
        const int rings = 2 * engine::SplineMesh::DefaultRingsPerSegment + 1;
        EXPECT_EQ(mesh.vertices.size(), static_cast<std::size_t>(rings * (sides + 1)));
        EXPECT_EQ(mesh.normals.size(), mesh.vertices.size());
        EXPECT_EQ(mesh.triangles.size(), static_cast<std::size_t>((rings - 1) * sides * 6));
        EXPECT_EQ(renderer->mesh().get(), tube->mesh().get());
        // The radius follows the size: 0.1 at the start, nothing at the last point of size 0.
        EXPECT_NEAR(mesh.vertices[0].magnitude(), 0.1f, 1e-4f);
        const std::size_t lastRing = static_cast<std::size_t>((rings - 1) * (sides + 1));
        EXPECT_LT(Vector3::Distance(mesh.vertices[lastRing], {2, 0.5f, 0}), 1e-4f);
        // Every face of the first stretch has its front outwards.
        for (std::size_t t = 0; t < static_cast<std::size_t>(sides * 6); t += 3) {
            const Vector3 a = mesh.vertices[mesh.triangles[t]], b = mesh.vertices[mesh.triangles[t + 1]],
                          c = mesh.vertices[mesh.triangles[t + 2]];
            EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, c - a), mesh.normals[mesh.triangles[t]]), 0.0f) << t;
        }
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SplineTest, AClipRangeDrawsOnlyItsShareOfTheLength) {
    spline->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0}), SplinePoint({2, 0, 0}), SplinePoint({3, 0, 0})},
                      engine::SplineSpace::Local);
    tube->SetChannelCount(2);
    tube->SetClipRange(0, 0.0, 0.25);
    tube->SetClipRange(1, 0.5, 1.0);
    tube->Rebuild();
    const engine::Mesh& mesh = *tube->mesh();
    ASSERT_FALSE(mesh.vertices.empty());
    // Along the straight curve the local X is the distance: nothing between 0.75 and 1.5.
    float lowEnd = -1, highStart = 10;
    for (const Vector3& v : mesh.vertices) {
        EXPECT_FALSE(v.x > 0.755f && v.x < 1.495f) << v.x;
        if (v.x < 1.0f) lowEnd = std::max(lowEnd, v.x);
        else highStart = std::min(highStart, v.x);
    }
    EXPECT_NEAR(lowEnd, 0.75f, 5e-3f);
    EXPECT_NEAR(highStart, 1.5f, 5e-3f);
    // A share of the stretches' rings, and one to close each part.
    EXPECT_EQ(tube->ringsPerChannel(), (std::vector<int>{6, 10}));
    // A range held shut draws nothing; a closed gap draws one length again.
    tube->SetClipRange(0, 0.4, 0.2);
    tube->Rebuild();
    EXPECT_EQ(tube->ringsPerChannel()[0], 0);
}

TEST_F(SplineTest, ASplineThatCannotBeDrawnLeavesTheMeshEmptyAndIsNamedOnce) {
    spline->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0})}, engine::SplineSpace::Local);
    tube->Rebuild();
    ASSERT_FALSE(tube->mesh()->vertices.empty());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<SplinePoint> points;
    } cases[] = {
        {"no points", {}},
        {"a position not finite", {SplinePoint({0, 0, 0}), SplinePoint({nan, 0, 0})}},
        {"a size not finite", {SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0}, {0, 1, 0}, std::numeric_limits<float>::infinity())}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        spline->SetPoints(c.points, engine::SplineSpace::Local);
        tube->Rebuild();
        tube->Rebuild();
        EXPECT_TRUE(tube->mesh()->vertices.empty());
        EXPECT_TRUE(tube->mesh()->triangles.empty());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("'Cable'"), std::string::npos);
        EXPECT_FALSE(spline->IsValid());
        EXPECT_EQ(spline->CalculateLength(), 0.0f);
        // Drawable again: drawn, and a later fault is named again.
        spline->SetPoints({SplinePoint({0, 0, 0}), SplinePoint({1, 0, 0})}, engine::SplineSpace::Local);
        tube->Rebuild();
        EXPECT_FALSE(tube->mesh()->vertices.empty());
    }
    // One point is no fault: a cable not yet drawn.
    warnings.clear();
    spline->SetPoints({SplinePoint({0, 0, 0})}, engine::SplineSpace::Local);
    tube->Rebuild();
    EXPECT_TRUE(tube->mesh()->vertices.empty());
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
