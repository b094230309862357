// The first location headless: the sun and the sky follow the game clock, so noon is clearly
// brighter than midnight, dawn in between, in the player's picture. Both pictures are kept next to the test binary
// (daynight-noon.png, daynight-midnight.png, daynight-dawn.png) for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screenshot.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/app/BootstrapFixture.h"

namespace {

class DayNightSceneTest : public kvtest::BootstrapFixture {
protected:
    // Mean of red, green and blue over the whole picture, 0..255.
    static double MeanBrightness(const std::vector<uint8_t>& rgba) {
        double sum = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
        return sum / static_cast<double>(rgba.size() / 4);
    }
};

TEST_F(DayNightSceneTest, NoonIsClearlyBrighterThanMidnight) {
    std::string error;
    ContinueAfterTheTutorial();
    ASSERT_TRUE(Boot(error)) << error;
    // The start scene continues a new slot in the first location, whose clock starts with its load.
    for (int i = 0; i < 60 * 10 && !(TimeSystem::Instance() && TimeSystem::Instance()->IsTimeStarted()); ++i)
        Frames(1);
    ASSERT_NE(TimeSystem::Instance(), nullptr);
    ASSERT_TRUE(TimeSystem::Instance()->IsTimeStarted());

    auto shoot = [&](int minutes, const char* name, std::vector<uint8_t>& rgba) {
        TimeSystem::Instance()->SetTime(minutes);
        Frames(2);
        int width = 0, height = 0;
        std::string why;
        if (!engine::CaptureScreen(*world, rgba, width, height, &why)) {
            if (!engine::GraphicsDevice::CaptureUnavailable()) ADD_FAILURE() << why;
            return false;
        }
        engine::TakeScreenshot(*world, std::string(KELVARO_TEST_BINARY_DIR) + "/" + name, nullptr);
        return true;
    };
    std::vector<uint8_t> noon, midnight;
    if (!shoot(24 * 60 + 12 * 60, "daynight-noon.png", noon)) GTEST_SKIP() << "no OpenGL context for a picture";
    ASSERT_TRUE(shoot(2 * 24 * 60, "daynight-midnight.png", midnight));
    std::vector<uint8_t> dawn;
    ASSERT_TRUE(shoot(2 * 24 * 60 + 6 * 60 + 30, "daynight-dawn.png", dawn));
    const double day = MeanBrightness(noon), night = MeanBrightness(midnight);
    EXPECT_GT(MeanBrightness(dawn), night);
    EXPECT_LT(MeanBrightness(dawn), day);
    EXPECT_GT(day, 2.0 * night) << "noon " << day << ", midnight " << night;
    EXPECT_GT(day - night, 40.0) << "noon " << day << ", midnight " << night;
}

}  // namespace
