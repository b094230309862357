// The first location headless: the sun and the sky follow the game clock, so noon is clearly
// brighter than midnight in the player's picture. Both pictures are kept next to the test binary
// (daynight-noon.png, daynight-midnight.png) for a look.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/TimeSystem.h"
#include "support/TestWorld.h"

namespace {

class DayNightSceneTest : public kvtest::WorldTest {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kelvaro-daynight-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        SingletonInstances::ClearAll();
        engine::Services::Reset();
        engine::MainThreadQueue::Main().Clear();
        engine::RenderSettings::Reset();
        std::filesystem::remove_all(dir);
    }

    // Mean of red, green and blue over the whole picture, 0..255.
    static double MeanBrightness(const std::vector<uint8_t>& rgba) {
        double sum = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
        return sum / static_cast<double>(rgba.size() / 4);
    }
};

TEST_F(DayNightSceneTest, NoonIsClearlyBrighterThanMidnight) {
    Options options;
    options.headless = true;
    options.dataDir = dir.string();
    std::string error;
    ASSERT_TRUE(BootstrapGame(options, *world, error)) << error;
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
    const double day = MeanBrightness(noon), night = MeanBrightness(midnight);
    EXPECT_GT(day, 2.0 * night) << "noon " << day << ", midnight " << night;
    EXPECT_GT(day - night, 40.0) << "noon " << day << ", midnight " << night;
}

}  // namespace
