#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "tests/app/BootstrapFixture.h"

namespace {

class BootstrapTest : public kvtest::BootstrapFixture {};

// The desktop ads answer a rewarded request: the overlay covers the screen for the ad's time,
// then goes, and the reward follows.
TEST_F(BootstrapTest, RewardedAdShowsTheOverlayAndThenRewards) {
    std::string error;
    ASSERT_TRUE(Boot(error)) << error;
    Frames(2);
    ASSERT_TRUE(engine::Services::Ads().IsRewardedReady());
    bool rewarded = false;
    engine::Services::Ads().ShowRewarded("ConfirmationRV", [&] { rewarded = true; });
    Frames(10);
    auto* overlay = world->FindByPath("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(rewarded);
    Frames(60 * 3 + 5);
    EXPECT_TRUE(rewarded);
    EXPECT_EQ(world->FindByPath("AdOverlay"), nullptr);
}

}  // namespace
