#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Curve.h"
#include "engine/core/Json.h"
#include "engine/storage/Serial.h"

using engine::Curve;
using engine::CurveKey;

TEST(CurveTest, FlatTangentsEaseBetweenKeysAndTheEndsHold) {
    // Authored out of order on purpose: keys are sorted by time.
    Curve curve({{1.0f, 3.0f, 0, 0}, {0.0f, 1.0f, 0, 0}});
    struct Case {
        float time, value;
    } cases[] = {{-5.0f, 1.0f}, {0.0f, 1.0f}, {0.25f, 1.3125f}, {0.5f, 2.0f}, {1.0f, 3.0f}, {9.0f, 3.0f}};
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
}

TEST(CurveTest, TangentsShapeTheSegmentAndSpecialCurvesStaySafe) {
    // Slopes of 1 at both ends make the Hermite segment the straight line itself.
    Curve line({{0, 0, 1, 1}, {2, 2, 1, 1}});
    EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-5f);
    // An infinite tangent is a step.
    Curve step({{0, 0, 0, INFINITY}, {1, 5, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

    EXPECT_EQ(Curve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(Curve({{2, 7, 0, 0}}).Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(line.Evaluate(NAN), 0.0f);
}

TEST(CurveTest, ReadsFromSettingsJson) {
    const engine::Json json =
        engine::Json::Parse(R"({"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0.5, "outTangent": 0}]})");
    Curve curve;
    engine::JsonReader reader(engine::ReadMode::Settings, "test:");
    reader.Read(json, curve);
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.75f, 1e-5f);
}
