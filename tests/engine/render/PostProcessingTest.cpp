/*
 * Checks by captured pixels that bloom brightens the black beside a lit box only while its
 * component is enabled, and tests quality levels and shader globals without drawing. The bloom
 * test takes a plain picture first, then compares the same pixel with the effect on and off again.
 * The other two work on static state, so each resets it at the start and at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A bright unlit box in the middle of a black view: bloom must spill light onto the black
// around it, and nothing else may change.
class PostProcessingTest : public kvtest::WorldTest {
protected:
    PostProcessingTest() {
        Screen::SetSize(160, 120);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black());
        GameObject* box = CreatePrimitive(PrimitiveType::Box, "Lamp");
        box->transform()->SetPosition({0, 0, 5});
        auto m = Material::Create(Color::white());
        // Unlit keeps the box pure white without any light in the scene, well above the bloom
        // threshold.
        m->SetUnlit(true);
        box->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
    }
    ~PostProcessingTest() override {
        RenderSettings::Reset();
        Screen::Reset();
    }
    // Brightness (sum of channels) at a pixel from the bottom left; false when no GL context.
    bool Draw() {
        std::string error;
        if (CaptureScreen(*world, rgba, width, height, &error)) return true;
        if (!GraphicsDevice::CaptureUnavailable()) ADD_FAILURE() << error;
        return false;
    }
    float Brightness(int x, int y) const {
        // Rows are stored from the top while y counts from the bottom, so y = 0 reads row height -
        // 1. The result runs from 0 for black to 3 for white.
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 255.0f;
    }

    Camera* camera;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_F(PostProcessingTest, BloomSpillsLightAroundBrightPixelsOnlyWhileEnabled) {
    if (!Draw()) GTEST_SKIP() << "no GL context";
    // The box spans about 14 % of the view's height around the centre.
    const int cx = width / 2, cy = height / 2;
    // Projects the box's side at its centre depth of 5. The front face at 4.5 is nearer and looks
    // slightly wider, so three more pixels step clear of it onto black.
    const int nearEdge = cx + static_cast<int>(camera->WorldToScreenPoint({0.5f, 0, 5}).x - cx) + 3;
    const float plainNear = Brightness(nearEdge, cy);
    EXPECT_GT(Brightness(cx, cy), 2.9f);
    EXPECT_LT(plainNear, 0.02f);

    auto* pp = camera->gameObject()->AddComponent<PostProcessing>();
    pp->SetBloomIntensity(1.0f);
    pp->SetBloomThreshold(0.5f);
    ASSERT_TRUE(Draw());
    EXPECT_GT(Brightness(nearEdge, cy), plainNear + 0.1f);
    EXPECT_LT(Brightness(2, 2), 0.02f);  // far corners stay dark

    pp->SetEnabled(false);
    ASSERT_TRUE(Draw());
    // Exact equality is meant: a disabled effect must leave the very pixel of the first picture.
    EXPECT_EQ(Brightness(nearEdge, cy), plainNear);
}

TEST(QualitySettingsTest, ALevelOutsideTheTableIsIgnoredAndEverySetIsAnnounced) {
    QualitySettings::Reset();
    std::vector<int> heard;
    int token = QualitySettings::OnQualityLevelChanged.Add([&](int level) { heard.push_back(level); });
    LogCapture log;
    QualitySettings::SetQualityLevel(3);
    QualitySettings::SetQualityLevel(7);
    QualitySettings::SetQualityLevel(-1);
    QualitySettings::SetQualityLevel(3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    // Levels 7 and -1 are dropped without a call to the listener, while setting 3 a second time is
    // announced although nothing changed.
    EXPECT_EQ(heard, (std::vector<int>{3, 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[QualitySettings] no quality level 7"));
    EXPECT_EQ(QualitySettings::Current().farClipFactor, 1.0f);
    EXPECT_EQ(QualitySettings::Level(0).farClipFactor, 0.2f);
    // The listener holds a reference to the local vector, so it must be removed before the test
    // returns.
    QualitySettings::OnQualityLevelChanged.Remove(token);
    QualitySettings::Reset();
}

TEST(ShaderGlobalsTest, PropertyIdsReachTheSameValuesAsTheirNames) {
    Shader::ResetGlobals();
    const int paused = Shader::PropertyToID("_GlobalWindPaused");
    EXPECT_EQ(Shader::PropertyToID("_GlobalWindPaused"), paused);
    EXPECT_NE(Shader::PropertyToID("_GlobalWindPausedTime"), paused);
    Shader::SetGlobalFloat(paused, 1.0f);
    // Written by id and read by name, which shows that both lead to one stored value.
    EXPECT_EQ(Shader::GetGlobalFloat("_GlobalWindPaused"), 1.0f);
    // An id that was never handed out reads as zero.
    EXPECT_EQ(Shader::GetGlobalFloat(9999), 0.0f);
    Shader::SetGlobalFloat(9999, 2.0f);  // an id never handed out sets nothing
    Shader::ResetGlobals();
}

}  // namespace
