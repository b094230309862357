/*
 * Checks how image effects on a camera change the captured screen, and how the shaders, materials
 * and temporary targets beneath them behave. The fixture registers small test shaders and sets up
 * a camera with a flat grey background; a test adds PassEffect components, prepares each with Use
 * and captures the world, which runs OnRenderImage to blit source to destination through the
 * effect's material. Expected values are therefore plain arithmetic on the clear colour. Tests
 * that draw skip when the targets are not ready. Shader registry, render settings and screen are
 * static state, put back when the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Screen.h"
#include "support/PixelTargets.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// An effect of one pass of a named test shader, fed one float.
class PassEffect : public ImageEffect {
public:
    // Has to run before the effect is first drawn: OnRenderImage dereferences the material, which
    // is empty until this call. The shader name must already be registered, as Find gives null for
    // an unknown one.
    void Use(const char* shader, const char* property, float value) {
        material = Material::Create(Shader::Find(shader));
        material->SetFloat(property, value);
    }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        Graphics::Blit(source, destination, *material, 0);
    }
    std::shared_ptr<Material> material;
};

class ImageEffectHookTest : public kvtest::WorldTest {
protected:
    // Registers the shaders here so that every test can look them up by name. The background of
    // 0.4 gives a red of 0.4 * 255 = 102 wherever no effect touches the picture.
    ImageEffectHookTest() {
        Shader::Register("Test/Scale", {"uniform float _Scale;\nvoid main() { vec4 c = texture(_MainTex, uv); "
                                        "fragColor = vec4(c.rgb * _Scale, 1.0); }"});
        Shader::Register("Test/Add", {"uniform float _Offset;\nvoid main() { vec4 c = texture(_MainTex, uv); "
                                      "fragColor = vec4(c.rgb + _Offset, 1.0); }"});
        Screen::SetSize(32, 24);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.4f, 0.4f, 0.4f, 1});
    }
    ~ImageEffectHookTest() override {
        Shader::ResetRegistry();
        RenderSettings::Reset();
        Screen::Reset();
    }
    // The red channel (0..255) of the centre pixel; -1 when nothing could be drawn here.
    int CentreRed() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string error;
        if (!CaptureScreen(*world, rgba, w, h, &error)) return -1;
        // Four bytes per pixel with red first: at 32 x 24 the centre is row 12, column 16, so byte
        // (12 * 32 + 16) * 4 = 1600.
        return rgba[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    }
    Camera* camera;
    kvtest::PixelTargets targets;
};

TEST_F(ImageEffectHookTest, TheCameraImagePassesThroughItsEnabledEffectsInComponentOrder) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    const int plain = CentreRed();
    EXPECT_NEAR(plain, 102, 1);
    auto* scale = camera->gameObject()->AddComponent<PassEffect>();
    scale->Use("Test/Scale", "_Scale", 0.5f);
    auto* add = camera->gameObject()->AddComponent<PassEffect>();
    add->Use("Test/Add", "_Offset", 0.25f);
    // The two effects do not commute, so the value proves the order: scale then add gives 0.45 *
    // 255 = 114.75, while add then scale would give 0.325 * 255, about 83.
    EXPECT_NEAR(CentreRed(), (0.4 * 0.5 + 0.25) * 255, 1.5);  // scaled first, then raised
    scale->SetEnabled(false);
    EXPECT_NEAR(CentreRed(), (0.4 + 0.25) * 255, 1.5);
    add->SetEnabled(false);
    EXPECT_EQ(CentreRed(), plain);
    // Each target borrowed for the chain must have been given back once the captures are done.
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

// A camera that clears its own image has the scene drawn straight into its effects' source, in
// its own part of the screen; one drawn over the cameras before it works on their image.
TEST_F(ImageEffectHookTest, AnEffectOnPartOfTheScreenOrOverAnotherCameraKeepsEveryImage) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    auto* over = GameObject::Create("Over")->AddComponent<Camera>();
    over->SetDepth(1);
    // The right half of the 32-pixel screen, columns 16 to 31; the samples at x = 4 and x = 28 lie
    // well inside either half.
    over->SetRect(Rect(0.5f, 0, 0.5f, 1));
    over->gameObject()->AddComponent<PassEffect>()->Use("Test/Scale", "_Scale", 0.5f);
    auto redAt = [&](int x) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string error;
        EXPECT_TRUE(CaptureScreen(*world, rgba, w, h, &error)) << error;
        return static_cast<int>(rgba[(static_cast<size_t>(h / 2) * w + x) * 4]);
    };
    // With Depth the second camera keeps the first one's grey, so the effect halves 0.4 and red is
    // 51. With SolidColor it clears to its own 0.6 first, giving 76.5. The background of 0 in the
    // Depth case would show as black if it were wrongly used for clearing.
    for (auto [flags, background, right] : {std::tuple{CameraClearFlags::Depth, 0.0f, 0.4f * 0.5f},
                                            std::tuple{CameraClearFlags::SolidColor, 0.6f, 0.6f * 0.5f}}) {
        over->SetClearFlags(flags);
        over->SetBackgroundColor({background, background, background, 1});
        EXPECT_NEAR(redAt(4), 102, 1) << "the left half is the first camera's alone";
        EXPECT_NEAR(redAt(28), right * 255, 1.5) << "the right half through the effect";
        EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
    }
}

TEST_F(ImageEffectHookTest, MaterialValuesReachTheirUniformsByNameAndByTheUniformsType) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    Shader::Register("Test/Values", {"uniform int _Count;\nuniform float _Share;\nuniform vec4 _Tint;\n"
                                     "void main() { fragColor = vec4(float(_Count) / 10.0, _Share, _Tint.z, 1.0); }"});
    Material m;
    m.shader = Shader::Find("Test/Values");
    // One value of each kind, each ending in its own channel: 5 / 10 gives about 128 in red, 0.25
    // about 64 in green, and the tint's third component 255 in blue. The float is set by id, the
    // others by name.
    m.SetInt("_Count", 5);
    m.SetFloat(Shader::PropertyToID("_Share"), 0.25f);
    m.SetColor("_Tint", {0, 0, 1, 1});
    RenderTexture* out = targets.Blank(1, 1);
    Graphics::Blit(nullptr, out, m, 0);
    const auto px = kvtest::PixelTargets::Read(out);
    EXPECT_NEAR(px[0], 128, 1);
    EXPECT_NEAR(px[1], 64, 1);
    EXPECT_EQ(px[2], 255);
}

TEST_F(ImageEffectHookTest, AnUnknownShaderIsMissingAndABrokenOneIsUnsupportedAndCopies) {
    EXPECT_EQ(Shader::Find("Hidden/NoSuchShader"), nullptr);
    // Both lookups come before the context check because finding a shader needs no drawing;
    // isSupported is asked only once a context is there.
    ASSERT_NE(Shader::Find("Hidden/MobileBloom"), nullptr);
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    Shader::Register("Test/Broken", {"void main() { fragColor = nonsense; }"});
    LogCapture log;
    auto broken = Shader::Find("Test/Broken");
    EXPECT_FALSE(broken->isSupported());
    EXPECT_TRUE(Shader::Find("Hidden/MobileBloom")->isSupported());

    // The two pixels differ in red, 0 and 200, so a constant fill or a mirrored copy would not
    // pass for the source.
    RenderTexture* source = targets.Make(2, 1, [](int x, int) { return std::array<uint8_t, 4>{uint8_t(x * 200), 50, 0, 255}; });
    RenderTexture* out = targets.Blank(2, 1);
    const Material m = *Material::Create(broken);
    // Blitting twice with the same broken shader must copy both times but log the missing pass
    // once, or an effect running each frame would flood the log.
    Graphics::Blit(source, out, m, 0);
    Graphics::Blit(source, out, m, 0);
    EXPECT_EQ(kvtest::PixelTargets::Read(out), kvtest::PixelTargets::Read(source));
    EXPECT_EQ(log.Count("[Graphics] Test/Broken has no pass 0"), 1);
}

TEST_F(ImageEffectHookTest, TemporariesReturnToThePoolAndSingleChannelOnesReadAsGrey) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    Shader::Register("Test/Half", {"void main() { fragColor = vec4(0.5); }"});
    // The count of taken targets is a running total that earlier tests may have raised, so the
    // test compares against its value at the start.
    const int taken = RenderTexture::temporariesTaken();
    RenderTexture* r8 = RenderTexture::GetTemporary(0, 3, 0, RenderTextureFormat::R8);
    ASSERT_NE(r8, nullptr);
    EXPECT_EQ(r8->width(), 1);  // sizes below 1 are taken as 1
    Graphics::Blit(nullptr, r8, *Material::Create(Shader::Find("Test/Half")), 0);
    const auto px = kvtest::PixelTargets::Read(r8);
    EXPECT_NEAR(px[0], 128, 1);
    // The shader writes 0.5 to all four channels, but the target stores only one: green reads back
    // equal to red, and alpha reads as 255 instead of the 0.5 written.
    EXPECT_EQ(px[1], px[0]);
    EXPECT_EQ(px[3], 255);
    EXPECT_EQ(RenderTexture::temporariesInUse(), 1);
    RenderTexture::ReleaseTemporary(r8);
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
    // Asking for width 1 matches the pooled target because the earlier request for 0 was raised to
    // 1. Reuse still counts as taking, hence the total of two below.
    EXPECT_EQ(RenderTexture::GetTemporary(1, 3, 0, RenderTextureFormat::R8), r8);  // reused, not made again
    RenderTexture::ReleaseTemporary(r8);
    EXPECT_EQ(RenderTexture::temporariesTaken(), taken + 2);

    LogCapture log;
    // The target is already back in the pool, so this extra release must only warn and must not
    // push the in-use count below zero.
    RenderTexture::ReleaseTemporary(r8);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[RenderTexture] a target given back that was not taken"));
    EXPECT_EQ(RenderTexture::temporariesInUse(), 0);
}

TEST_F(ImageEffectHookTest, TheDepthAndNormalsPictureIsDrawnOnlyForACameraThatAsksForIt) {
    if (!targets.Ready()) GTEST_SKIP() << "no GL context";
    Shader::Register("Test/ShowDepth", {"uniform sampler2D _CameraDepthNormalsTexture;\nuniform float _Unused;\n"
                                        "void main() { float d = texture(_CameraDepthNormalsTexture, uv).a; "
                                        "fragColor = vec4(d, d, d, 1.0); }"});
    GameObject* box = CreatePrimitive(PrimitiveType::Box, "Box");
    box->transform()->SetPosition({0, 0, 5});
    box->transform()->SetLocalScale({4, 4, 1});
    camera->SetFarClipPlane(100);
    // Use always sets one float, so the shader declares _Unused just to receive it; the picture
    // depends on the depth texture alone.
    camera->gameObject()->AddComponent<PassEffect>()->Use("Test/ShowDepth", "_Unused", 0);
    EXPECT_EQ(CentreRed(), 255);  // nothing drawn: the default white
    camera->SetDepthTextureMode(DepthTextureMode::DepthNormals);
    // The box is 1 deep and centred at z = 5, so its near face is at 4.5; 4.5 / 100 * 255 is about
    // 11.5, far from the white of the undrawn texture.
    EXPECT_NEAR(CentreRed(), 4.5 / 100 * 255, 1.5);  // the box's face 4.5 m away, over the far plane
}

}  // namespace
