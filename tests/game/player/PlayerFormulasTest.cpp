#include <gtest/gtest.h>

#include <cmath>

#include "game/player/ControlSettings.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/MobileController.h"

namespace {

ControlSettings Tuned() {
    ControlSettings s;
    s.WeightCoefficientRange = {1.1f, 0.3f};
    s.MaxWeightSpeedBonus = 1.1f;
    s.MinOverweightJumpImpulseMultiplier = 0.5f;
    s.WeightLoadForMinimumJumpImpulse = 1.5f;
    return s;
}

TEST(PlayerFormulasTest, TheWalkSpeedWeightFactorRunsFromTheRangesXAtHalfLoadToItsYAtOneAndAHalf) {
    const ControlSettings s = Tuned();
    struct Case {
        float load, factor;
    } cases[] = {{0.0f, 1.1f}, {0.5f, 1.1f}, {1.0f, 0.7f}, {1.25f, 0.5f}, {1.5f, 0.3f}, {4.0f, 0.3f},
                 {INFINITY, 0.3f}, {NAN, 0.3f}};
    for (const Case& c : cases)
        EXPECT_NEAR(MobileController::WeightCoefficient(c.load, s), c.factor, 1e-5f) << "load " << c.load;

    // The factor never passes the bonus cap nor drops below 0, and an unset range stands the
    // player still.
    ControlSettings wide = s;
    wide.WeightCoefficientRange = {2.0f, -1.0f};
    EXPECT_FLOAT_EQ(MobileController::WeightCoefficient(0.0f, wide), 1.1f);
    EXPECT_FLOAT_EQ(MobileController::WeightCoefficient(1.5f, wide), 0.0f);
    EXPECT_FLOAT_EQ(MobileController::WeightCoefficient(0.2f, ControlSettings{}), 0.0f);
}

TEST(PlayerFormulasTest, TheJumpImpulseIsFullUpToCapacityAndFallsToItsFloorAtTheOverload) {
    ControlSettings s = Tuned();
    struct Case {
        float current, max, impulse;
    } cases[] = {{0, 30, 4}, {30, 30, 4}, {37.5f, 30, 3}, {45, 30, 2}, {90, 30, 2}};
    for (const Case& c : cases)
        EXPECT_NEAR(MobileController::JumpImpulse(4.0f, c.current, c.max, s), c.impulse, 1e-5f)
            << c.current << " of " << c.max;

    // An overload setting of 1 or below is taken as 1.01, so there is no division by zero and the
    // floor is reached just past capacity.
    s.WeightLoadForMinimumJumpImpulse = 0.8f;
    EXPECT_NEAR(MobileController::JumpImpulse(4.0f, 100.5f, 100.0f, s), 3.0f, 1e-4f);
    EXPECT_NEAR(MobileController::JumpImpulse(4.0f, 101.0f, 100.0f, s), 2.0f, 1e-4f);
    // The multiplier is held within 0..1.
    s.MinOverweightJumpImpulseMultiplier = 3.0f;
    EXPECT_NEAR(MobileController::JumpImpulse(4.0f, 200.0f, 100.0f, s), 4.0f, 1e-5f);
}

TEST(PlayerFormulasTest, FallDamageOverHeightsAndTimes) {
    const engine::Vector2 heights{4.0f, 16.0f}, damages{10.0f, 100.0f};
    struct Case {
        float height, seconds, damage;
    } cases[] = {
        {10.0f, 1.0f, 55.0f},   // half-way up the range
        {4.0f, 1.0f, 10.0f},    // the lowest fall that hurts
        {3.99f, 1.0f, 0.0f},    // lower: nothing
        {10.0f, 0.59f, 0.0f},   // too short in time, however high
        {10.0f, 0.6f, 55.0f},   // exactly the minimum time hurts
        {16.0f, 2.0f, 100.0f},  // the top of the range
        {40.0f, 3.0f, 100.0f},  // and above it
        {-2.0f, 1.0f, 0.0f},    // a "fall" upwards (a jump onto a ledge)
        {NAN, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(FirstPersonCharacter::FallDamage(c.height, c.seconds, 0.6f, heights, damages), c.damage, 1e-4f)
            << c.height << " m in " << c.seconds << " s";
    // A range of no width hurts its top amount at once.
    EXPECT_FLOAT_EQ(FirstPersonCharacter::FallDamage(5, 1, 0, {5, 5}, damages), 100.0f);
}

TEST(PlayerFormulasTest, AFootstepNeedsTheSquaredHorizontalDistanceToReachTheThreshold) {
    EXPECT_FALSE(FirstPersonCharacter::IsFootStep({0, 0, 0}, {2.4f, 0, 0}, 6.0f));
    EXPECT_TRUE(FirstPersonCharacter::IsFootStep({0, 0, 0}, {2.45f, 0, 0}, 6.0f));
    EXPECT_TRUE(FirstPersonCharacter::IsFootStep({1, 0, 1}, {2, 0, 3}, 5.0f));  // exactly 5: a step
    EXPECT_FALSE(FirstPersonCharacter::IsFootStep({0, 0, 0}, {0, 30, 0}, 6.0f));  // falling is no walking
}

}  // namespace
