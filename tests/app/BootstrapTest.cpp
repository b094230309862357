#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/Services.h"
#include "game/shell/SingletonInstances.h"
#include "support/TestWorld.h"

namespace {

class BootstrapTest : public kvtest::WorldTest {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kelvaro-bootstrap-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        SingletonInstances::ClearAll();
        engine::Services::Reset();
        engine::MainThreadQueue::Main().Clear();
        std::filesystem::remove_all(dir);
    }
};

// The desktop ads answer a rewarded request: the overlay covers the screen for the ad's time,
// then goes, and the reward follows.
TEST_F(BootstrapTest, RewardedAdShowsTheOverlayAndThenRewards) {
    Options options;
    options.headless = true;
    options.dataDir = dir.string();
    std::string error;
    ASSERT_TRUE(BootstrapGame(options, *world, error)) << error;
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
