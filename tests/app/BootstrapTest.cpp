#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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

// The desktop banner: a white strip at the top centre labelled "Advertisement", there while shown.
TEST_F(BootstrapTest, TheBannerStripComesAndGoesOnRequest) {
    std::string error;
    ASSERT_TRUE(Boot(error)) << error;
    Frames(2);
    auto& ads = engine::Services::Ads();
    ads.CreateBanner({"", engine::BannerPosition::TopCenter, engine::Color::white(), 320.0f, {{"adaptive_banner", "false"}}});
    ads.ShowBanner();
    Frames(2);
    auto* strip = world->FindByPath("AdBanner/Strip");
    ASSERT_NE(strip, nullptr);
    auto* rect = strip->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(320.0f, 50.0f));
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.5f, 1.0f));
    EXPECT_EQ(strip->GetComponent<engine::Image>()->color(), engine::Color::white());
    auto* label = world->FindByPath("AdBanner/Strip/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Advertisement");
    ads.HideBanner();
    Frames(2);
    EXPECT_EQ(world->FindByPath("AdBanner"), nullptr);
}

}  // namespace
