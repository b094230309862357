// Ground shaped from a scene's "shapes": pads and a lake's ice come out level, a path is level
// from side to side, the rim rises at the border, and broken entries are reported and skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/TerrainShape.h"

using namespace engine;

namespace {

constexpr int kRes = 101;  // 1 m between samples over 100 m
const Vector2 kSize{100, 100};

// A slope rising 0.3 m a metre along x and 0.1 m along z, with a ripple, so nothing is level by chance.
std::vector<float> Slope() {
    std::vector<float> h(static_cast<size_t>(kRes) * kRes);
    for (int z = 0; z < kRes; ++z)
        for (int x = 0; x < kRes; ++x)
            h[static_cast<size_t>(z) * kRes + x] = 0.3f * x + 0.1f * z + 0.4f * std::sin(0.7f * x + 0.3f * z);
    return h;
}

float At(const std::vector<float>& h, float x, float z) { return SampleHeight(h, kRes, kRes, kSize, {x, z}); }

}  // namespace

TEST(TerrainShape, PadsAndALakesIceAreLevelFromTheirCentreToTheirEdge) {
    std::vector<float> h = Slope();
    const TerrainShape shape = TerrainShape::FromJson(
        Json::Parse(R"({"pads": [{"x": 30, "z": 40, "radius": 6, "blend": 4, "height": 12},
                                 {"x": 70, "z": 60, "radius": 15, "blend": 8, "height": 5}]})"),
        "Ground");
    shape.Apply(h, kRes, kRes, kSize);
    // Every point within the radius, at the centre, on the edge and between samples.
    for (float r : {0.0f, 2.5f, 5.9f})
        for (float a : {0.0f, 1.3f, 2.9f, 4.4f}) {
            EXPECT_FLOAT_EQ(At(h, 30 + r * std::cos(a), 40 + r * std::sin(a)), 12.0f) << "pad at " << r;
        }
    for (float r : {0.0f, 7.0f, 14.0f})
        for (float a : {0.5f, 2.0f, 3.6f, 5.5f}) EXPECT_FLOAT_EQ(At(h, 70 + r * std::cos(a), 60 + r * std::sin(a)), 5.0f) << "ice at " << r;
    // Past the blend ring the ground is its own again.
    EXPECT_FLOAT_EQ(At(h, 30, 55), Slope()[55 * kRes + 30]);
}

TEST(TerrainShape, APathIsLevelAcrossItsWidthAndSunkByItsDepth) {
    std::vector<float> h = Slope();
    const std::vector<float> before = h;
    const TerrainShape shape = TerrainShape::FromJson(
        Json::Parse(R"({"paths": [{"points": [{"x": 10, "z": 50}, {"x": 90, "z": 50}], "width": 4, "blend": 2, "depth": 0.1}]})"),
        "Ground");
    shape.Apply(h, kRes, kRes, kSize);
    for (int x : {20, 45, 80}) {
        const float middle = before[50 * kRes + x] - 0.1f;
        for (int dz : {-2, -1, 0, 1, 2}) EXPECT_NEAR(h[(50 + dz) * kRes + x], middle, 1e-4f) << x << " " << dz;
    }
}

TEST(TerrainShape, TheRimRisesAtTheBorderAndLeavesTheMiddle) {
    std::vector<float> h(static_cast<size_t>(kRes) * kRes, 0.0f);
    TerrainShape::FromJson(Json::Parse(R"({"rim": {"height": 18, "width": 18}})"), "Ground").Apply(h, kRes, kRes, kSize);
    EXPECT_FLOAT_EQ(h[50 * kRes + 0], 18.0f);
    EXPECT_FLOAT_EQ(h[0], 18.0f);
    EXPECT_FLOAT_EQ(h[50 * kRes + 50], 0.0f);
    EXPECT_FLOAT_EQ(h[50 * kRes + 20], 0.0f);
    // Steeper than a player walks (46 degrees) somewhere on the way up.
    float steepest = 0;
    for (int x = 0; x < 18; ++x) steepest = std::max(steepest, h[50 * kRes + x] - h[50 * kRes + x + 1]);
    EXPECT_GT(std::atan(steepest) * 180 / 3.14159265f, 46.0f);
}

TEST(TerrainShape, ABrokenEntryIsReportedWithItsTerrainAndTheRestStillApplies) {
    LogCapture log;
    const TerrainShape shape = TerrainShape::FromJson(
        Json::Parse(R"({"paths": [{"points": [{"x": 1, "z": 1}]}], "pads": [{"x": 50, "z": 50, "radius": 3, "height": 2}]})"), "QuarryFloor");
    EXPECT_TRUE(log.Contains("[Terrain] QuarryFloor: a path needs two points or more"));
    EXPECT_TRUE(shape.paths.empty());
    ASSERT_EQ(shape.pads.size(), 1u);
    EXPECT_TRUE(TerrainShape::FromJson(Json::Parse("[1, 2]"), "QuarryFloor").pads.empty());
    EXPECT_TRUE(log.Contains("[Terrain] QuarryFloor: \"shapes\" is not an object"));
}
