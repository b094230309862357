/*
 * Checks the rotation, scalar and random helpers against exact or near-equal expected values.
 * Rotations are judged by where they send direction vectors and by the angles they give back,
 * since the angles read out may differ from those put in. The random tests draw from one shared
 * generator, so each seeds it with a fixed number before relying on what it returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
    struct Case { Vector3 in, out; };
    const Case cases[] = {
        {{0, 90, 0}, {0, 90, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 10}, {30, 45, 10}},
        {{-20, 0, 0}, {340, 0, 0}},
        {{0, 0, 370}, {0, 0, 10}},
    };
    // Angles read back fall between 0 and 360, so -90 returns as 270, -20 as 340 and 370 as 10.
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 1e-3f);
}

TEST(MathTest, RotationDirections) {
    // Positive yaw turns forward towards right; positive pitch looks down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
    Quaternion q = Quaternion::FromToRotation({0, 0, 1}, {0, 1, 0});
    ExpectNear(q * Vector3::forward(), Vector3::up());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 30, 0)), 30.0f, 1e-3f);
}

TEST(MathTest, MathfTable) {
    // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // The result is the signed short way round, so 10 to 350 is -20 and not 340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    // PingPong climbs to 2 and comes back down, so 3 reads as 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // 2.125 is exact in binary, so this is a true tie and not a rounding accident.
    EXPECT_DOUBLE_EQ(Mathf::RoundHalfEven(2.125, 2), 2.12);
    float v = 0;
    float x = 0;
    // The velocity in v must carry over between calls. 200 steps of 1/60 are about 3.3 seconds,
    // eleven times the 0.3 smoothing time, enough to settle near 10.
    for (int i = 0; i < 200; ++i) x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    EXPECT_NEAR(x, 10, 1e-2f);
}

TEST(MathTest, RandomIsSeededAndInRange) {
    Random::InitState(42);
    float a = Random::value();
    int b = Random::Range(3, 7);
    Random::InitState(42);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(3, 7), b);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        int n = Random::Range(3, 7);
        EXPECT_GE(n, 3);
        // The integer range leaves out its upper bound, while the float range above may reach it.
        EXPECT_LT(n, 7);
        EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(MathTest, ANamedStreamNeverShiftsTheSharedSequenceAndRepeatsFromTheSeed) {
    Random::InitState(42);
    const float first = Random::value();
    const float second = Random::value();

    Random::InitState(42);
    RandomStream& animals = Random::Stream("test-animals");
    const int drawn = animals.Range(0, 1000);
    // These extra draws would move the shared sequence if the stream were taking its numbers from
    // it.
    for (int i = 0; i < 50; ++i) animals.value();
    EXPECT_EQ(Random::value(), first) << "the stream's draws leave the shared sequence where it was";
    EXPECT_EQ(Random::value(), second);

    Random::InitState(42);
    // The reference taken before reseeding must still name the same stream, now rewound to its
    // start.
    EXPECT_EQ(&Random::Stream("test-animals"), &animals);
    EXPECT_EQ(animals.Range(0, 1000), drawn) << "seeded again with the game";
    EXPECT_NE(Random::Stream("test-birds").seed(), animals.seed()) << "each name has a sequence of its own";
}

}  // namespace
