/*
 * Runs the camera's image effects on tiny pictures and compares the bytes that come out with the
 * bytes that went in. The fixture supplies one camera object and a maker of pixel targets; a test
 * adds an effect to the camera, sets its fields and calls OnRenderImage by hand instead of waiting
 * for a camera to draw. Filters that copy their fields to a material need a Frame before the
 * image, because the parameters are written per frame and the pass runs per image. RenderTexture's
 * counters of temporaries are shared state, so tests compare them before and after a call. All
 * tests but the one of the bloom curve skip themselves when there is no GL context.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BloomPasses.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "game/world/ChromaticAberrationMobile.h"
#include "game/world/MobileBloom.h"
#include "game/world/MobileSSAO.h"
#include "game/world/ScreenFilters.h"
#include "game/world/SimplePostProcessBuiltIn.h"
#include "support/PixelTargets.h"
#include "support/TestWorld.h"

using engine::RenderTexture;
using Pixel = std::array<uint8_t, 4>;

namespace {

class CameraEffectsTest : public kvtest::WorldTest {
protected:
    // The camera goes on the object before any effect does, since MobileSSAO sets the depth
    // texture mode of the camera beside it while it is being added.
    CameraEffectsTest() { cameraObject = engine::GameObject::Create("Camera"); cameraObject->AddComponent<engine::Camera>(); }
    // The shader registry is static and outlives a test. One test registers broken sources under
    // the effects' own names, and without the reset they would still be there for the next test.
    ~CameraEffectsTest() override { engine::Shader::ResetRegistry(); }
    // A picture of distinct colours, so that any change shows.
    RenderTexture* Picture(int w, int h) {
        // Red tells the column and green the row: pixel (1, 2) is 70, 140, 90. In the 8 wide
        // picture red passes 255 and wraps, so column 6 holds 270 - 256 = 14, which still differs
        // from the other columns.
        return targets.Make(w, h, [](int x, int y) { return Pixel{uint8_t(30 + x * 40), uint8_t(200 - y * 30), 90, 255}; });
    }
    engine::GameObject* cameraObject;
    kvtest::PixelTargets targets;
};

// The expected counts fit one temporary for the prefilter and two more per iteration: 1 + 2 * 0 =
// 1 and 1 + 2 * 2 = 5.
TEST_F(CameraEffectsTest, BloomWorksAtTheDownsampledSizeWithAsManyTemporariesAsItsIterationsNeed) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    auto* bloom = cameraObject->AddComponent<MobileBloom>();
    ASSERT_TRUE(bloom->enabled());
    // Prefilter and combine only: one temporary, given back.
    for (auto [iterations, taken] : {std::pair{0, 1}, std::pair{2, 5}}) {
        bloom->iterations = iterations;
        // The taken counter only makes sense as a difference, since earlier draws have raised it
        // too. The count in use is absolute and has to be back at 0 after each image.
        const int before = RenderTexture::temporariesTaken();
        RenderTexture* out = targets.Blank(3, 3);
        bloom->OnRenderImage(Picture(3, 3), out);  // 3 x 3 at downsample 2 works at 1 x 1
        EXPECT_EQ(RenderTexture::temporariesTaken() - before, taken) << iterations;
        EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
        // Byte 3 is the alpha of the first pixel. It stands for the whole target here: a value
        // other than 0 is taken as the sign that the last pass wrote it.
        EXPECT_NE(kvtest::PixelTargets::Read(out)[3], 0);
    }
    bloom->SetEnabled(false);
    EXPECT_EQ(bloom->bloomMaterial, nullptr);  // destroyed on disable, made again on need
}

TEST_F(CameraEffectsTest, TheBloomCurveStaysFiniteWithoutAKnee) {
    // With threshold 1 and knee k the curve is (1, 1 - k, 2k, 0.25 / k). A knee of 0 would divide
    // by zero in w, so a floor of 0.00001 takes its place, and the same floor shows in y and z.
    const engine::Vector4 curve = engine::BloomCurve(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(curve.x, 1.0f);
    EXPECT_FLOAT_EQ(curve.y, 1.0f - 0.00001f);
    EXPECT_FLOAT_EQ(curve.z, 0.00002f);
    EXPECT_FLOAT_EQ(curve.w, 0.25f / 0.00001f);
    EXPECT_TRUE(std::isfinite(curve.w));
}

TEST_F(CameraEffectsTest, AMissingShaderSwitchesBloomOffAndMakesTheOcclusionACopy) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    // The broken sources have to be registered before the components are added: bloom is already
    // off when AddComponent returns, so a later registration would come too late for it.
    engine::Shader::Register("Hidden/MobileBloom", {"void main() { broken }"});
    engine::Shader::Register("Hidden/Custom/MobileSSAO", {"void main() { broken }"});
    engine::LogCapture quiet;
    auto* bloom = cameraObject->AddComponent<MobileBloom>();
    EXPECT_FALSE(bloom->enabled());
    auto* ssao = cameraObject->AddComponent<MobileSSAO>();
    EXPECT_TRUE(ssao->enabled());
    // Occlusion stays enabled and still asks the camera for depth and normals, although its shader
    // does not compile. The failure shows only in the image, which passes through unchanged, and
    // in the null material.
    EXPECT_TRUE(engine::HasFlag(cameraObject->GetComponent<engine::Camera>()->depthTextureMode(),
                                engine::DepthTextureMode::DepthNormals));
    RenderTexture* source = Picture(4, 2);
    RenderTexture* out = targets.Blank(4, 2);
    ssao->OnRenderImage(source, out);
    EXPECT_EQ(kvtest::PixelTargets::Read(out), kvtest::PixelTargets::Read(source));
    EXPECT_EQ(ssao->material(), nullptr);
}

TEST_F(CameraEffectsTest, OcclusionWorksOnHalfSizeSingleChannelTargetsAndGivesThemBack) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    auto* ssao = cameraObject->AddComponent<MobileSSAO>();
    // The two temporaries are the half size targets, 4 x 3 for this 8 x 6 picture.
    const int before = RenderTexture::temporariesTaken();
    RenderTexture* out = targets.Blank(8, 6);
    // No depth picture this frame: nothing occludes, the image comes through.
    ssao->OnRenderImage(Picture(8, 6), out);
    EXPECT_EQ(RenderTexture::temporariesTaken() - before, 2);
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
    EXPECT_EQ(ssao->material()->GetInt("_SampleCount"), 4);
    // The value alone does not tell how it was stored. A shader's int uniform needs an int, so the
    // kind is checked next to the number.
    EXPECT_TRUE(ssao->material()->IsInt("_SampleCount"));
}

TEST_F(CameraEffectsTest, ColourAdjustmentWithBothStagesOffIsAPlainCopyWithoutTemporaries) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    auto* adjust = cameraObject->AddComponent<SimplePostProcessBuiltIn>();
    adjust->enableColorAdjust = false;
    adjust->enableVignette = false;
    // A brightness that would plainly change the picture is set on purpose: if the switched-off
    // stage ran all the same, the comparison of bytes would fail.
    adjust->brightness = 0.5f;
    RenderTexture* source = Picture(5, 4);
    RenderTexture* out = targets.Blank(5, 4);
    const int before = RenderTexture::temporariesTaken();
    adjust->OnRenderImage(source, out);
    EXPECT_EQ(kvtest::PixelTargets::Read(out), kvtest::PixelTargets::Read(source));
    EXPECT_EQ(RenderTexture::temporariesTaken(), before);
}

TEST_F(CameraEffectsTest, TheVignetteDarkensTheCornersAndLeavesTheCentre) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    auto* adjust = cameraObject->AddComponent<SimplePostProcessBuiltIn>();
    // An even grey leaves the vignette as the one source of differences between pixels. The effect
    // runs with its default fields, so the test also relies on the default colour values leaving
    // grey as it is.
    RenderTexture* grey = targets.Make(9, 9, [](int, int) { return Pixel{160, 160, 160, 255}; });
    RenderTexture* out = targets.Blank(9, 9);
    adjust->OnRenderImage(grey, out);
    const auto px = kvtest::PixelTargets::Read(out);
    // Row 4, column 4 of a 9 wide picture at four bytes a pixel: (4 * 9 + 4) * 4 is the red byte
    // of the centre. The index happens to be 160 too, like the grey. Index 0 below is the red of a
    // corner.
    EXPECT_NEAR(px[(4 * 9 + 4) * 4], 160, 1);
    EXPECT_LT(px[0], 130);
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

// Both stages in one pass give the picture of the colour adjustment followed by the vignette, and
// take no temporary.
TEST_F(CameraEffectsTest, ColourAdjustmentAndVignetteInOnePassMatchTheTwoStages) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    auto* adjust = cameraObject->AddComponent<SimplePostProcessBuiltIn>();
    adjust->brightness = 0.1f;
    adjust->contrast = 1.3f;
    adjust->saturation = 0.6f;
    adjust->vignetteIntensity = 0.8f;
    adjust->vignetteColor = engine::Color(0.2f, 0, 0.1f, 1);
    RenderTexture* source = Picture(6, 5);
    RenderTexture* once = targets.Blank(6, 5);
    const int before = RenderTexture::temporariesTaken();
    adjust->OnRenderImage(source, once);
    EXPECT_EQ(RenderTexture::temporariesTaken(), before);

    // The same component now does the work in two draws, with one stage switched off in each. Its
    // other fields stay as they were, so both routes use the same numbers, and the first draw's
    // result has to be the second's source.
    RenderTexture* adjusted = targets.Blank(6, 5);
    RenderTexture* twice = targets.Blank(6, 5);
    adjust->enableVignette = false;
    adjust->OnRenderImage(source, adjusted);
    adjust->enableVignette = true;
    adjust->enableColorAdjust = false;
    adjust->OnRenderImage(adjusted, twice);
    const auto a = kvtest::PixelTargets::Read(once), b = kvtest::PixelTargets::Read(twice);
    ASSERT_EQ(a.size(), b.size());
    // Guards against a false match: if both routes merely copied the source, they would agree as
    // well.
    EXPECT_NE(a, kvtest::PixelTargets::Read(source));
    // The route through the picture in between rounds to whole bytes once more, so a byte may
    // differ by one.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1) << "byte " << i;
}

TEST_F(CameraEffectsTest, AFilterThatIsOffCopiesItsImageAndNeverTouchesItsMaterial) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    auto* lines = cameraObject->AddComponent<ScanlinesEffect>();
    lines->material = engine::Material::Create(engine::Shader::Find("Kelvaro/Filters/Scanlines"));
    // These frames run the filter's update while it is off. The missing _Amount further down shows
    // that the update wrote nothing to the material, which a draw alone could not prove.
    Frames(2);
    RenderTexture* source = Picture(4, 4);
    RenderTexture* out = targets.Blank(4, 4);
    lines->OnRenderImage(source, out);
    EXPECT_EQ(kvtest::PixelTargets::Read(out), kvtest::PixelTargets::Read(source));
    EXPECT_FALSE(lines->material->HasProperty("_Amount"));

    lines->on = true;  // the parameters on the next frame, the pass on the next image
    Frame();
    EXPECT_EQ(lines->material->GetInt("_Amount"), 800);
    EXPECT_TRUE(lines->material->IsInt("_Amount"));
    // _Amount goes to the material as an int and _Strength does not. The kind follows what the
    // shader declares, so changing a setter here would break the match with it.
    EXPECT_FALSE(lines->material->IsInt("_Strength"));
    lines->OnRenderImage(source, out);
    EXPECT_NE(kvtest::PixelTargets::Read(out), kvtest::PixelTargets::Read(source));
}

TEST_F(CameraEffectsTest, PosterisingARampAtLevelFourLeavesFourLevels) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    auto* poster = cameraObject->AddComponent<PosterizeEffect>();
    poster->material = engine::Material::Create(engine::Shader::Find("Kelvaro/Filters/Posterize"));
    poster->on = true;
    Frame();
    EXPECT_FALSE(poster->material->IsInt("_Level"));  // an int field the shader reads as a float
    EXPECT_FLOAT_EQ(poster->material->GetFloat("_Level"), 4.0f);
    // The ramp climbs in steps of 4 from 0 to 63 * 4 = 252, so it starts with 64 different greys
    // and crosses the whole byte range.
    RenderTexture* ramp = targets.Make(64, 1, [](int x, int) { return Pixel{uint8_t(x * 4), uint8_t(x * 4), uint8_t(x * 4), 255}; });
    RenderTexture* out = targets.Blank(64, 1);
    poster->OnRenderImage(ramp, out);
    const auto px = kvtest::PixelTargets::Read(out);
    std::set<uint8_t> levels;
    // Stepping by four bytes reads only the red of each pixel; alpha would otherwise add a value
    // of its own to the set.
    for (size_t i = 0; i < px.size(); i += 4) levels.insert(px[i]);
    EXPECT_EQ(levels.size(), 4u);
}

TEST_F(CameraEffectsTest, BadSceneValuesLetTheImageThroughAndNameTheirField) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    RenderTexture* source = Picture(4, 4);
    RenderTexture* out = targets.Blank(4, 4);
    struct Case {
        const char* type;
        engine::Json values;
        const char* logged;
    };
    // The rows are a material name with no shader behind it, a fraction for a whole-number field,
    // a filter that is on without a material, and text where a number belongs. Each must leave the
    // picture alone and log its type and field.
    const Case cases[] = {
        {"ScanlinesEffect", engine::Json::Object({{"on", true}, {"material", "Kelvaro/Filters/NoSuch"}}),
         "[ScanlinesEffect] material (Kelvaro/Filters/NoSuch) is not a known shader"},
        {"ScanlinesEffect",
         engine::Json::Object({{"on", true}, {"material", "Kelvaro/Filters/Scanlines"}, {"amount", 0.5}}),
         "[ScanlinesEffect] amount is not a whole number"},
        {"ScanlinesEffect", engine::Json::Object({{"on", true}}), "[ScanlinesEffect] material is missing"},
        {"ChromaticAberrationMobile", engine::Json::Object({{"intensity", "strong"}}),
         "[ChromaticAberrationMobile] intensity is not a number"},
    };
    for (const Case& c : cases) {
        // A fresh capture and a fresh holder for each row keep the counts apart, so a message from
        // one row can't satisfy the next.
        engine::LogCapture log;
        auto* holder = engine::GameObject::Create("Holder");
        holder->AddComponent<engine::Camera>();
        CameraEffect* effect = AddScreenFilter(*holder, c.type);
        // A type that AddScreenFilter does not know comes back null and is added directly. Were a
        // ScanlinesEffect row to end up here, its expected log text would not appear and the row
        // would fail.
        if (!effect) effect = holder->AddComponent<ChromaticAberrationMobile>();
        effect->Configure(c.values);
        Frame();
        effect->OnRenderImage(source, out);
        // The second image is there for the count below: a bad value is reported once, not once
        // per image.
        effect->OnRenderImage(source, out);
        EXPECT_EQ(kvtest::PixelTargets::Read(out), kvtest::PixelTargets::Read(source)) << c.logged;
        EXPECT_EQ(log.Count(c.logged), 1) << c.logged;
    }
}

}  // namespace
