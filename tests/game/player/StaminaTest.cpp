#include <gtest/gtest.h>

#include "game/player/StaminaCalculations.h"

namespace {

// 100 stamina, 12 s of sprinting, 20 s to refill.
StaminaCalculations Tuned() { return StaminaCalculations(100.0f, 12.0f, 20.0f); }

int FramesUntil(StaminaCalculations& s, bool run, float target) {
    int frames = 0;
    while ((run ? s.CurrentStamina() > target : s.CurrentStamina() < target) && frames < 100000) {
        s.CalculateSprint(run, 1.0f / 60.0f);
        ++frames;
    }
    return frames;
}

TEST(StaminaTest, AFullSprintLastsTheLossTimeAndAFullRefillTheRegenerationTime) {
    StaminaCalculations s = Tuned();
    EXPECT_NEAR(FramesUntil(s, true, 0.0f) / 60.0f, 12.0f, 0.05f);
    EXPECT_EQ(s.CurrentStamina(), 0.0f);
    EXPECT_NEAR(FramesUntil(s, false, 100.0f) / 60.0f, 20.0f, 0.05f);
    EXPECT_EQ(s.CurrentStamina(), 100.0f);

    // A lowered ceiling shortens the sprint only by the ceiling: the drain keeps the base rate.
    s.ChangeStaminaCoefficient(-0.5f);
    s.CalculateSprint(false, 1.0f / 60.0f);  // resting takes stored stamina down to the ceiling at once
    EXPECT_FLOAT_EQ(s.CurrentStamina(), 50.0f);
    EXPECT_NEAR(FramesUntil(s, true, 0.0f) / 60.0f, 6.0f, 0.05f);
}

TEST(StaminaTest, AJumpCostsItsSecondsOfSprintingAndNeverTakesStaminaBelowZero) {
    StaminaCalculations s = Tuned();
    s.DecreaseOnJump(1.5f);
    EXPECT_NEAR(s.CurrentStamina(), 100.0f - 1.5f * 100.0f / 12.0f, 1e-4f);
    for (int i = 0; i < 10; ++i) s.DecreaseOnJump(1.5f);
    EXPECT_EQ(s.CurrentStamina(), 0.0f);
}

TEST(StaminaTest, TheWeightFactorOverLoadsKeepsItsSmallRisesJustAboveOneAndOneAndAHalf) {
    struct Case {
        float load, skill, factor;
    } cases[] = {{0.0f, 1, 1.5f},      {1.0f, 1, 1.0f},   {1.01f, 1, 1.115f}, {1.2f, 1, 0.925f},
                 {1.5f, 1, 0.625f},   {1.51f, 1, 0.747f}, {2.0f, 1, 0.584f},  {4.0f, 1, 0.0f},
                 {1.2f, 2.0f, 1.05f}};
    for (const Case& c : cases) {
        StaminaCalculations s = Tuned();
        s.UpdateWeightKoefficient(c.load, c.skill);
        EXPECT_NEAR(s.WeightStaminaKoefficient(), c.factor, 1e-3f) << "load " << c.load;
    }
}

TEST(StaminaTest, ADisablingEffectEmptiesTheCeilingAndItsReturnRefillsFromZero) {
    StaminaCalculations s = Tuned();
    s.ChangeStaminaStatus(false);
    EXPECT_TRUE(s.IsRunDisabled());
    s.CalculateSprint(false, 1.0f / 60.0f);
    EXPECT_EQ(s.CurrentStamina(), 0.0f);
    s.ChangeStaminaStatus(true);
    EXPECT_FALSE(s.IsRunDisabled());
    s.CalculateSprint(false, 1.0f);
    EXPECT_NEAR(s.CurrentStamina(), 5.0f, 1e-4f);
    // The bars: the run fill is the stamina's share of what the effects leave.
    s.ChangeStaminaCoefficient(-0.25f);
    EXPECT_NEAR(s.LostShare(), 0.25f, 1e-6f);
}

}  // namespace
