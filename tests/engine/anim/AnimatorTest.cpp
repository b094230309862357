#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class AnimatorTest : public kvtest::WorldTest {
protected:
    Animator* animator = GameObject::Create("Door")->AddComponent<Animator>();
};

TEST_F(AnimatorTest, ParametersReadBackAndUnsetOnesAreZero) {
    animator->SetBool("Open", true);
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Stage", 3);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Stage"), 3);
    EXPECT_FALSE(animator->GetBool("Closed"));
    EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
}

TEST_F(AnimatorTest, TriggersStaySetUntilConsumedOrReset) {
    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->IsTriggerSet("Hit"));
    EXPECT_TRUE(animator->ConsumeTrigger("Hit"));
    EXPECT_FALSE(animator->ConsumeTrigger("Hit"));
    animator->SetTrigger("Hit");
    animator->ResetTrigger("Hit");
    EXPECT_FALSE(animator->IsTriggerSet("Hit"));
}

TEST_F(AnimatorTest, PlayKeepsTheTimeOfTheSameStateUnlessGiven) {
    animator->Play("Swing", -1, 0.4f);
    EXPECT_EQ(animator->currentStateName(), "Swing");
    EXPECT_EQ(animator->currentNormalizedTime(), 0.4f);
    animator->Play("Swing");
    EXPECT_EQ(animator->currentNormalizedTime(), 0.4f);
    animator->Play("Idle");
    EXPECT_EQ(animator->currentNormalizedTime(), 0.0f);
    animator->Play("Wave", 2, 0.0f);
    EXPECT_EQ(animator->currentStateName(2), "Wave");
    EXPECT_EQ(animator->currentStateName(0), "Idle");
    EXPECT_EQ(animator->currentStateName(5), "");
    ASSERT_EQ(animator->playCount(), 4);
    EXPECT_EQ(animator->recentPlayRequests().back().layer, 2);
    EXPECT_TRUE(std::isnan(animator->recentPlayRequests()[1].normalizedTime));
}

}  // namespace
