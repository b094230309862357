// Draws the test scene with the real forward renderer into an offscreen image (SDL's offscreen
// driver, an EGL context without any display) and checks pixels whose colours follow from the
// scene: sky, lit ground, the red box, fog over distance, and a second camera drawn on top.
#include <epoxy/gl.h>

#include "app/Bootstrap.h"
#include "app/ScriptRunner.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RenderTestScene.h"
#include "engine/core/Transform.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Where no GL context can be made the test skips; a failure of the renderer itself fails it.
#define DRAW_OR_SKIP()                                                                 \
    do {                                                                               \
        if (!Draw()) {                                                                 \
            if (GraphicsDevice::CaptureUnavailable()) GTEST_SKIP() << skipReason;      \
            return;                                                                    \
        }                                                                              \
    } while (0)

class RenderPixelsTest : public kvtest::WorldTest {
protected:
    void SetUp() override {
        Screen::SetSize(kWidth, kHeight);
        scene = kvtest::RenderTestScene::Build();
    }
    void TearDown() override {
        RenderSettings::Reset();
        Screen::Reset();
    }

    // Draws the frame. False where this machine can make no GL context (the test skips);
    // any other failure is the renderer's and fails the test.
    bool Draw() {
        std::string error;
        if (CaptureScreen(*world, pixels, width, height, &error)) return true;
        if (!GraphicsDevice::CaptureUnavailable()) ADD_FAILURE() << error;
        skipReason = error;
        return false;
    }
    Color At(Vector3 screenPoint) const {
        int x = std::clamp(static_cast<int>(std::floor(screenPoint.x)), 0, width - 1);
        int y = std::clamp(static_cast<int>(std::floor(screenPoint.y)), 0, height - 1);
        size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1.0f};
    }
    Color AtWorld(Vector3 p) const { return At(scene.camera->WorldToScreenPoint(p)); }

    // Distance from the camera to where the ray through a screen point meets a box.
    float DistanceToBox(Vector3 screenPoint, const Bounds& box) const {
        Ray ray = scene.camera->ScreenPointToRay(screenPoint);
        float tmin = 0, tmax = 1e9f;
        for (int axis = 0; axis < 3; ++axis) {
            float inv = 1.0f / ray.direction[axis];
            float t0 = (box.min()[axis] - ray.origin[axis]) * inv;
            float t1 = (box.max()[axis] - ray.origin[axis]) * inv;
            if (t0 > t1) std::swap(t0, t1);
            tmin = std::max(tmin, t0);
            tmax = std::min(tmax, t1);
        }
        EXPECT_LE(tmin, tmax) << "the ray misses the box";
        return Vector3::Distance(scene.camera->transform()->position(), ray.GetPoint(tmin));
    }
    static Color Fogged(Color c, float distance) {
        float f = RenderSettings::FogFactor(distance);
        return Color::LerpUnclamped(kvtest::RenderTestScene::kFog, c, f);
    }
    // Ambient plus the sun on a surface facing `normal`, as the forward renderer lights it.
    Color Lit(Color albedo, Vector3 normal) const {
        float nl = std::max(0.0f, Vector3::Dot(normal, -scene.sun->transform()->forward()));
        Color light = RenderSettings::ambientLight() + scene.sun->color() * (scene.sun->intensity() * nl);
        return albedo * light;
    }

    static void ExpectColor(Color actual, Color expected, const char* what, float tolerance = 0.025f) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
    }

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;
    kvtest::RenderTestScene scene;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    std::string skipReason;
};

TEST_F(RenderPixelsTest, SceneColoursFollowSkyLightAndFog) {
    DRAW_OR_SKIP();
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    // Kept beside the test binary for a look when a colour check fails.
    EXPECT_TRUE(TakeScreenshot(*world, KELVARO_TEST_BINARY_DIR "/render_test_scene.png", nullptr));

    // The sky at the top of the view blends from the horizon colour by the height of the ray.
    Vector3 top{kWidth * 0.5f, kHeight - 1.5f, 0};
    float up = std::sqrt(std::clamp(scene.camera->ScreenPointToRay(top).direction.y, 0.0f, 1.0f));
    ExpectColor(At(top), Color::Lerp(kvtest::RenderTestScene::kHorizon, kvtest::RenderTestScene::kSky, up),
                "sky");

    // Ground in front of the boxes: lit from above, a little fogged.
    Vector3 groundPoint{2.0f, 0.0f, -4.0f};
    Color ground = Fogged(Lit(scene.ground->sharedMaterial()->color(), Vector3::up()),
                          Vector3::Distance(groundPoint, scene.camera->transform()->position()));
    ExpectColor(AtWorld(groundPoint), ground, "ground");

    // The front face of the red box is in the middle of the picture.
    Vector3 face{0.0f, 0.5f, -0.5f};
    Vector3 faceOnScreen = scene.camera->WorldToScreenPoint(face);
    EXPECT_NEAR(faceOnScreen.x, kWidth * 0.5f, 2.0f);
    EXPECT_NEAR(faceOnScreen.y, kHeight * 0.5f, 12.0f);
    Color red = Fogged(Lit(scene.redBox->sharedMaterial()->color(), Vector3::back()),
                       Vector3::Distance(face, scene.camera->transform()->position()));
    ExpectColor(At(faceOnScreen), red, "red box");

    // Unlit white boxes fade into the fog colour with distance.
    Vector3 nearPx = scene.camera->WorldToScreenPoint(scene.nearFogBox->bounds().center);
    Vector3 farPx = scene.camera->WorldToScreenPoint(scene.farFogBox->bounds().center);
    float nearDistance = DistanceToBox(nearPx, scene.nearFogBox->bounds());
    float farDistance = DistanceToBox(farPx, scene.farFogBox->bounds());
    Color nearColor = At(nearPx), farColor = At(farPx);
    ExpectColor(nearColor, Fogged(Color::white(), nearDistance), "near fog box");
    ExpectColor(farColor, Fogged(Color::white(), farDistance), "far fog box");
    EXPECT_GT(nearColor.r + nearColor.g + nearColor.b, farColor.r + farColor.g + farColor.b + 0.5f);
}

// What `kelvaro --headless --script` does with "screenshot FILE": a PNG of the screen's size.
TEST_F(RenderPixelsTest, ScriptedScreenshotWritesAPngOfTheScene) {
    DRAW_OR_SKIP();
    auto path = std::filesystem::temp_directory_path() / ("kelvaro-script-shot-" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(path);
    ScriptRunner script;
    RegisterScriptHandlers(script);
    std::string error;
    ASSERT_TRUE(script.Parse("frames 1\nscreenshot " + path.string() + "\nquit\n", "shot.kvs", error)) << error;
    while (script.BeforeFrame(*world) == ScriptRunner::State::Running) Frame();
    ASSERT_TRUE(script.error().empty()) << script.error();
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 24u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    auto be32 = [&](size_t at) { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);
    // The red box in the middle is in the picture the file was made from.
    Color middle = At({kWidth / 2.0f, kHeight / 2.0f, 0});
    EXPECT_GT(middle.r, 0.4f);
    EXPECT_LT(middle.g, 0.2f);
    std::filesystem::remove(path);
}

TEST_F(RenderPixelsTest, DisabledAndCulledRenderersLeaveWhatIsBehind) {
    Vector3 centre = scene.camera->WorldToScreenPoint({0.0f, 0.5f, -0.5f});
    scene.redBox->SetEnabled(false);
    DRAW_OR_SKIP();
    Color hidden = At(centre);
    EXPECT_LT(hidden.r, 0.5f) << "a disabled renderer still drew";
    EXPECT_GT(hidden.g, hidden.r) << "the ground should show through";

    scene.redBox->SetEnabled(true);
    scene.redBox->gameObject()->SetLayer(9);
    scene.camera->SetCullingMask(~(1 << 9));
    DRAW_OR_SKIP();
    EXPECT_LT(At(centre).r, 0.5f) << "a layer outside the culling mask was drawn";

    scene.camera->SetCullingMask(LayerMask::All());
    DRAW_OR_SKIP();
    EXPECT_GT(At(centre).r, 0.5f);
    EXPECT_TRUE(scene.redBox->isVisible());
}

// A hands camera: drawn after the world camera (higher depth), clearing depth only, seeing just
// its own layer, which the world camera does not see.
TEST_F(RenderPixelsTest, HandsCameraDrawsOverTheWorldCamera) {
    constexpr int kHands = 8;
    scene.camera->SetCullingMask(~(1 << kHands));

    GameObject* rig = GameObject::Create("Hands Camera");
    rig->transform()->SetParent(scene.camera->transform(), false);
    auto* hands = rig->AddComponent<Camera>();
    hands->SetDepth(1);
    hands->SetClearFlags(CameraClearFlags::Depth);
    hands->SetCullingMask(1 << kHands);
    hands->SetNearClipPlane(0.01f);

    // Sits inside the red box as the world sees it, so only the hands camera can show it.
    GameObject* tool = CreatePrimitive(PrimitiveType::Box, "Tool");
    tool->SetLayer(kHands);
    tool->transform()->SetParent(scene.camera->transform(), false);
    tool->transform()->SetLocalPosition({0.3f, -0.2f, 1.0f});
    tool->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    auto* toolRenderer = tool->GetComponent<MeshRenderer>();
    toolRenderer->sharedMaterial()->SetColor({1, 0, 1, 1});
    toolRenderer->sharedMaterial()->SetUnlit(true);

    Vector3 toolPx = scene.camera->WorldToScreenPoint(tool->transform()->position());
    Vector3 redPx = scene.camera->WorldToScreenPoint({0.0f, 0.5f, -0.5f});
    DRAW_OR_SKIP();
    Color c = At(toolPx);
    EXPECT_GT(c.r, 0.8f);
    EXPECT_LT(c.g, 0.2f);
    EXPECT_GT(c.b, 0.8f);
    EXPECT_GT(At(redPx).r, 0.5f) << "the world camera's picture must stay under the hands camera";

    hands->SetEnabled(false);
    DRAW_OR_SKIP();
    EXPECT_LT(At(toolPx).b, 0.5f) << "the world camera drew the hands layer";
}


// One camera alone, for pictures with a clear background: no UI over it, alpha kept where the
// camera's clear colour has none, full where something was drawn.
TEST_F(RenderPixelsTest, ACameraAloneKeepsItsClearAlphaAndLeavesTheUiOut) {
    DRAW_OR_SKIP();
    const Rect panel = kvtest::RenderTestScene::kPanelRect;
    const Vector3 panelPx{panel.x + panel.width / 2, panel.y + panel.height / 2, 0};
    const Color withUi = At(panelPx);
    scene.camera->SetClearFlags(CameraClearFlags::SolidColor);
    scene.camera->SetBackgroundColor({0.2f, 0.3f, 0.4f, 0.0f});
    std::string error;
    ASSERT_TRUE(CaptureCamera(*world, *scene.camera, kWidth, kHeight, pixels, &error)) << error;
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    auto alphaAt = [&](Vector3 p) {
        return pixels[(static_cast<size_t>(kHeight - 1 - static_cast<int>(p.y)) * kWidth + static_cast<int>(p.x)) * 4 + 3];
    };
    EXPECT_EQ(alphaAt({kWidth * 0.5f, kHeight - 1.5f, 0}), 0) << "the sky's place is clear";
    const Vector3 redPx = scene.camera->WorldToScreenPoint({0.0f, 0.5f, -0.5f});
    EXPECT_EQ(alphaAt(redPx), 255);
    EXPECT_GT(At(redPx).r, 0.5f);
    EXPECT_GT(std::fabs(At(panelPx).g - withUi.g) + std::fabs(At(panelPx).r - withUi.r), 0.1f)
        << "the UI panel is not in the camera's picture";
}

}  // namespace

namespace {

TEST_F(RenderPixelsTest, OutlineDrawsARimAroundItsObject) {
    Vector3 centre = scene.camera->WorldToScreenPoint({0.0f, 0.5f, -0.5f});
    auto* outline = scene.redBox->gameObject()->AddComponent<Outline>();
    outline->SetColor({0, 1, 1, 1});
    outline->SetWidth(3);
    outline->SetEnabled(false);
    DRAW_OR_SKIP();
    // Walk left from the middle of the box to the first pixel that is not the box's red.
    auto firstNotRed = [&] {
        Vector3 p = centre;
        while (p.x > 0 && At(p).r > 0.5f && At(p).g < 0.3f) p.x -= 1;
        return p;
    };
    Vector3 edge = firstNotRed();
    Color plain = At(edge);
    EXPECT_FALSE(plain.g > 0.8f && plain.b > 0.8f) << "no rim while the outline is disabled";

    outline->SetEnabled(true);
    DRAW_OR_SKIP();
    Vector3 rimEdge = firstNotRed();
    EXPECT_NEAR(rimEdge.x, edge.x, 1.0f) << "the rim is outside the object, not over it";
    Color rim = At(rimEdge);
    EXPECT_LT(rim.r, 0.2f);
    EXPECT_GT(rim.g, 0.8f);
    EXPECT_GT(rim.b, 0.8f);
    Color beyond = At({rimEdge.x - 5, rimEdge.y, 0});
    EXPECT_FALSE(beyond.g > 0.8f && beyond.b > 0.8f) << "the rim is about its width wide";
}

}  // namespace

namespace {

TEST_F(RenderPixelsTest, UiDrawsOverTheSceneWithShapesTextAndGroupAlpha) {
    using Scene = kvtest::RenderTestScene;
    scene.group->SetAlpha(0.0f);
    DRAW_OR_SKIP();
    Vector3 groupCentre{Scene::kGroupRect.center().x, Scene::kGroupRect.center().y, 0};
    Color behindGroup = At(groupCentre);

    // The panel's own colour where the text does not reach (its bottom-left corner).
    ExpectColor(At({Scene::kPanelRect.x + 3, Scene::kPanelRect.y + 3, 0}), scene.panel->color(), "panel");

    // The text is white glyphs inside the panel: some of its pixels are white, and none around it.
    int white = 0, whiteOutside = 0;
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 160; ++x) {
            Color c = At({x + 0.5f, y + 0.5f, 0});
            if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) {
                bool inside = Scene::kPanelRect.Contains({x + 0.5f, y + 0.5f});
                (inside ? white : whiteOutside)++;
            }
        }
    EXPECT_GT(white, 40) << "the label's glyphs";
    EXPECT_EQ(whiteOutside, 0);

    // The "circle" sprite: coloured in the middle, not in the corners of its rectangle.
    const Rect& cr = Scene::kCircleRect;
    ExpectColor(At({cr.center().x, cr.center().y, 0}), scene.circle->color(), "circle middle");
    Color corner = At({cr.x + 2, cr.y + 2, 0});
    EXPECT_GT(std::fabs(corner.r - 1.0f) + std::fabs(corner.g - 0.55f), 0.3f) << "a circle, not a square";

    // Canvas group alpha blends the square over what is behind it.
    scene.group->SetAlpha(1.0f);
    DRAW_OR_SKIP();
    ExpectColor(At(groupCentre), Color::red(), "opaque group");
    scene.group->SetAlpha(0.5f);
    DRAW_OR_SKIP();
    ExpectColor(At(groupCentre), Color::Lerp(behindGroup, Color::red(), 0.5f), "half-transparent group", 0.03f);
}

}  // namespace

namespace {

// In the dark (no sun, no ambient light) only the lamp lights the ground: by range, then by cone.
TEST_F(RenderPixelsTest, PointAndSpotLightsFallOffByRangeAndCone) {
    scene.sun->SetEnabled(false);
    scene.canvas->gameObject()->SetActive(false);  // the panel covers the bottom of the view
    RenderSettings::SetAmbientLight(Color::black());
    GameObject* lampObj = GameObject::Create("Lamp");
    lampObj->transform()->SetPosition({-2.5f, 1.0f, -4.0f});
    lampObj->transform()->SetEulerAngles({90, 0, 0});  // pointing down, for the spot case
    auto* lamp = lampObj->AddComponent<Light>();
    lamp->SetType(LightType::Point);
    lamp->SetRange(3.0f);
    lamp->SetColor({1.0f, 0.9f, 0.8f, 1});
    lamp->SetIntensity(1.5f);
    ASSERT_NEAR(lampObj->transform()->forward().y, -1.0f, 1e-4f);

    Color albedo = scene.ground->sharedMaterial()->color();
    Vector3 eye = scene.camera->transform()->position();
    auto litBy = [&](Vector3 floor) {
        Vector3 toLamp = lampObj->transform()->position() - floor;
        float fall = std::max(0.0f, 1.0f - toLamp.magnitude() / lamp->range());
        float nl = std::max(0.0f, Vector3::Dot(Vector3::up(), toLamp.normalized()));
        return Fogged(albedo * lamp->color() * (lamp->intensity() * fall * fall * nl),
                      Vector3::Distance(floor, eye));
    };
    const Vector3 below{-2.5f, 0, -4.0f};
    const Vector3 aside{-1.9f, 0, -4.0f};  // 31 degrees off the lamp's axis, within its range
    const Vector3 beyond{1.0f, 0, -4.0f};  // out of range
    DRAW_OR_SKIP();
    ExpectColor(AtWorld(below), litBy(below), "under the lamp");
    ExpectColor(AtWorld(aside), litBy(aside), "beside the lamp");
    ExpectColor(AtWorld(beyond), Fogged(Color::black(), Vector3::Distance(beyond, eye)), "out of range");

    lamp->SetType(LightType::Spot);
    lamp->SetSpotAngle(30);
    DRAW_OR_SKIP();
    ExpectColor(AtWorld(below), litBy(below), "inside the cone");
    ExpectColor(AtWorld(aside), Fogged(Color::black(), Vector3::Distance(aside, eye)), "outside the cone");

    lamp->SetEnabled(false);
    DRAW_OR_SKIP();
    ExpectColor(AtWorld(below), Fogged(Color::black(), Vector3::Distance(below, eye)), "lamp off");
}

// Lights are chosen per object: eight lamps by the camera do not crowd out the one beside a far
// wall, and each keeps lighting the ground under it.
TEST_F(RenderPixelsTest, AFarObjectIsLitByItsOwnLampPastTheEightNearTheCamera) {
    scene.sun->SetEnabled(false);
    scene.canvas->gameObject()->SetActive(false);
    RenderSettings::SetAmbientLight(Color::black());
    RenderSettings::SetFog(false);
    auto lamp = [](Vector3 at, float range) {
        auto* l = GameObject::Create("Lamp")->AddComponent<Light>();
        l->SetType(LightType::Point);
        l->SetRange(range);
        l->SetIntensity(1.5f);
        l->transform()->SetPosition(at);
        return l;
    };
    std::vector<Light*> near;
    // Short reaches, so that each lights the ground under it alone.
    for (int i = 0; i < 8; ++i) near.push_back(lamp({-3.5f + static_cast<float>(i), 0.5f, -5.0f}, 0.9f));
    GameObject* wall = CreatePrimitive(PrimitiveType::Box, "Far Wall");
    wall->transform()->SetPosition({0, 2, 30});
    wall->transform()->SetLocalScale({4, 4, 1});
    auto* wallRenderer = wall->GetComponent<MeshRenderer>();
    wallRenderer->sharedMaterial()->SetColor({0.9f, 0.9f, 0.9f, 1});
    wallRenderer->sharedMaterial()->SetFloat("_Glossiness", 0.0f);
    Light* farLamp = lamp({0, 2, 28.5f}, 3.0f);

    // A point on a surface facing `normal`, lit by one lamp alone.
    auto litBy = [](Color albedo, const Light* l, Vector3 p, Vector3 normal) {
        Vector3 toLamp = l->transform()->position() - p;
        float fall = std::max(0.0f, 1.0f - toLamp.magnitude() / l->range());
        float nl = std::max(0.0f, Vector3::Dot(normal, toLamp.normalized()));
        return albedo * l->color() * (l->intensity() * fall * fall * nl);
    };
    const Vector3 onWall{0, 2, 29.5f};
    DRAW_OR_SKIP();
    ExpectColor(AtWorld(onWall), litBy(wallRenderer->sharedMaterial()->color(), farLamp, onWall, {0, 0, -1}),
                "the far wall under its own lamp");
    const Color ground = scene.ground->sharedMaterial()->color();
    for (int i : {2, 3, 5}) {
        const Vector3 under{near[static_cast<size_t>(i)]->transform()->position().x, 0, -5.0f};
        ExpectColor(AtWorld(under), litBy(ground, near[static_cast<size_t>(i)], under, Vector3::up()),
                    "the ground under a lamp by the camera");
    }
}

// A light lights only the layers of its culling mask, the sun as much as a lamp.
TEST_F(RenderPixelsTest, ALightLeavesTheLayersItsCullingMaskExcludesDark) {
    scene.canvas->gameObject()->SetActive(false);
    RenderSettings::SetAmbientLight(Color::black());
    RenderSettings::SetFog(false);
    const int kHidden = 8;
    scene.blueBox->gameObject()->SetLayer(kHidden);
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
    lamp->SetType(LightType::Point);
    lamp->SetRange(8);
    lamp->transform()->SetPosition({-1.5f, 1.0f, -2.5f});
    const Vector3 onRed{0, 0.5f, -0.5f}, onBlue{-3, 0.75f, 1.25f};  // the front faces' centres

    struct Case {
        const char* what;
        bool sun;  // else the lamp
    };
    for (const Case& c : {Case{"the lamp", false}, Case{"the sun", true}}) {
        scene.sun->SetEnabled(c.sun);
        lamp->SetEnabled(!c.sun);
        (c.sun ? static_cast<Light*>(scene.sun) : lamp)->SetCullingMask(~(1 << kHidden));
        DRAW_OR_SKIP();
        Color red = AtWorld(onRed), blue = AtWorld(onBlue);
        EXPECT_GT(red.r, 0.2f) << c.what << " lights the default layer";
        ExpectColor(blue, Color::black(), c.what);
    }
}

}  // namespace

namespace {

// A camera canvas covering the screen in magenta: the red box, about 8.5 units from the camera,
// covers it when the plane is beyond the box and is covered by it when the plane is nearer.
TEST_F(RenderPixelsTest, CameraSpaceCanvasDrawsAtItsPlaneDistance) {
    scene.canvas->SetEnabled(false);
    auto* go = GameObject::Create("Camera Canvas");
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(scene.camera);
    auto* sheet = GameObject::Create("Sheet")->AddComponent<RectTransform>();
    sheet->SetParent(go->transform(), false);
    sheet->StretchToParent();
    const Color magenta{1, 0, 1, 1};
    sheet->gameObject()->AddComponent<Image>()->SetColor(magenta);

    Vector3 box = scene.camera->WorldToScreenPoint({0, 0.5f, 0});
    Vector3 sky{kWidth * 0.5f, kHeight - 3.0f, 0};
    canvas->SetPlaneDistance(20);
    DRAW_OR_SKIP();
    ExpectColor(At(sky), magenta, "the canvas beyond the box still covers the sky");
    EXPECT_GT(At(box).r - At(box).b, 0.5f) << "the nearer box draws over the canvas";

    canvas->SetPlaneDistance(4);
    DRAW_OR_SKIP();
    ExpectColor(At(box), magenta, "the canvas nearer than the box covers it");

    // Laid out and hit as an overlay: the sheet spans the screen in pixels.
    EXPECT_EQ(sheet->screenRect(), Rect(0, 0, kWidth, kHeight));

    // Without its camera it is an overlay.
    scene.camera->gameObject()->SetActive(false);
    DRAW_OR_SKIP();
    ExpectColor(At(box), magenta, "overlay");
}

}  // namespace

namespace {

// Every draw call the driver is asked for, whoever asks: the renderer's own count must match it.
struct DrawCallCounter {
    static inline int calls = 0;
    static inline decltype(epoxy_glDrawArrays) drawArrays = nullptr;
    static inline decltype(epoxy_glDrawElements) drawElements = nullptr;
    static inline decltype(epoxy_glDrawElementsInstanced) drawInstanced = nullptr;
    static void EPOXY_CALLSPEC CountArrays(GLenum m, GLint f, GLsizei c) {
        ++calls;
        drawArrays(m, f, c);
    }
    static void EPOXY_CALLSPEC CountElements(GLenum m, GLsizei c, GLenum t, const void* i) {
        ++calls;
        drawElements(m, c, t, i);
    }
    static void EPOXY_CALLSPEC CountInstanced(GLenum m, GLsizei c, GLenum t, const void* i, GLsizei n) {
        ++calls;
        drawInstanced(m, c, t, i, n);
    }
    // The pointers must already be resolved (one frame drawn), or epoxy would replace ours.
    DrawCallCounter() {
        calls = 0;
        drawArrays = epoxy_glDrawArrays;
        drawElements = epoxy_glDrawElements;
        drawInstanced = epoxy_glDrawElementsInstanced;
        epoxy_glDrawArrays = &CountArrays;
        epoxy_glDrawElements = &CountElements;
        epoxy_glDrawElementsInstanced = &CountInstanced;
    }
    ~DrawCallCounter() {
        epoxy_glDrawArrays = drawArrays;
        epoxy_glDrawElements = drawElements;
        epoxy_glDrawElementsInstanced = drawInstanced;
    }
};

// A busy screen on one canvas: a masked list of forty rows (most scrolled out of the mask), each
// an image, a circle and texts in two sizes and two scripts, over the test scene. However many
// glyph sizes, faces and masks, the canvas is one batch.
TEST_F(RenderPixelsTest, AScreenCanvasIsOneDrawCallAndEveryCallIsCounted) {
    auto* view = GameObject::Create("View")->AddComponent<RectTransform>();
    view->SetParent(scene.canvas->transform(), false);
    view->SetAnchors({0, 0}, {0, 0});
    view->SetPivot({0, 0});
    view->SetSizeDelta({150, 100});
    view->SetAnchoredPosition({160, 70});
    view->gameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 40; ++i) {
        auto* row = GameObject::Create("Row")->AddComponent<RectTransform>();
        row->SetParent(view, false);
        row->SetAnchors({0, 0}, {0, 0});
        row->SetPivot({0, 0});
        row->SetSizeDelta({150, 24});
        row->SetAnchoredPosition({0, 76.0f - 26.0f * static_cast<float>(i)});
        row->gameObject()->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.2f, 1});
        auto* label = GameObject::Create("Label")->AddComponent<RectTransform>();
        label->SetParent(row, false);
        label->StretchToParent();
        auto* t = label->gameObject()->AddComponent<Text>();
        t->SetText(i % 2 ? "Rope " + std::to_string(i) : "\xe7\xbb\xb3\xe5\xad\x90 " + std::to_string(i));
        t->SetFontSize(10 + i % 3 * 4);
    }
    DRAW_OR_SKIP();  // glyphs rasterised, GL entry points resolved
    auto* renderer = &GraphicsDevice::ForCapture(nullptr)->renderer();
    int counted = 0;
    {
        DrawCallCounter counter;
        DRAW_OR_SKIP();
        counted = DrawCallCounter::calls;
    }
    EXPECT_EQ(renderer->lastStats().drawCalls, counted);

    // Without the 3D scene only the canvas draws: one call for all of it.
    scene.camera->gameObject()->SetActive(false);
    DRAW_OR_SKIP();
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);
    // The rows under the mask still draw, and nothing spills out of it.
    EXPECT_GT(std::fabs(At({200, 120, 0}).r - At({200, 60, 0}).r) + std::fabs(At({200, 120, 0}).g - At({200, 60, 0}).g), 0.05f);
}

}  // namespace

namespace {

RectTransform* PixelRect(Transform* parent, Rect r) {
    auto* rt = GameObject::Create("Widget")->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(r.size());
    rt->SetAnchoredPosition({r.x, r.y});
    return rt;
}

// 12 x 12 with a 4-pixel border: red corners, green edges, a blue middle; the top-left pixel white.
std::shared_ptr<Texture> FramedTexture() {
    std::vector<std::uint8_t> px(12 * 12 * 4, 255);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool ex = x < 4 || x >= 8, ey = y < 4 || y >= 8;
            Color c = ex && ey ? Color::red() : (ex || ey ? Color::green() : Color::blue());
            if (x == 0 && y == 0) c = Color::white();
            std::uint8_t* p = &px[static_cast<size_t>(y * 12 + x) * 4];
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
        }
    auto t = Texture::Create(12, 12, px, "Frame");
    t->SetBorder({4, 4, 4, 4});
    return t;
}

TEST_F(RenderPixelsTest, SlicedImagesKeepTheirCornersAndTexturesReachRawImagesAndMaterials) {
    Texture::Register("Frame", FramedTexture());
    scene.canvas->SetEnabled(false);
    auto* go = GameObject::Create("Sheet");
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>();
    // The same frame small and large: its corners stay 4 pixels, the middle stretches.
    for (Rect r : {Rect(10, 10, 20, 16), Rect(60, 10, 120, 60)}) {
        auto* img = PixelRect(go->transform(), r)->gameObject()->AddComponent<Image>();
        img->SetSprite("Frame");
        img->SetType(ImageType::Sliced);
    }
    auto* raw = PixelRect(go->transform(), {200, 10, 48, 48})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture("Frame");
    // A "rounded" panel keeps its corner radius whatever its size.
    auto* panel = PixelRect(go->transform(), {10, 100, 300, 70})->gameObject()->AddComponent<Image>();
    panel->SetSprite("rounded");
    panel->SetCornerRadius(6);
    panel->SetColor(Color::black());
    // The red box with a green picture on it.
    auto box = scene.redBox->sharedMaterial()->Clone();
    box->SetMainTexture(Texture::Create(1, 1, {0, 255, 0, 255}));
    box->SetUnlit(true);
    scene.redBox->SetSharedMaterial(box);
    box->SetColor(Color::white());
    Vector3 onBox = scene.camera->WorldToScreenPoint({0, 0.5f, -0.5f});
    DRAW_OR_SKIP();

    for (Rect r : {Rect(10, 10, 20, 16), Rect(60, 10, 120, 60)}) {
        ExpectColor(At({r.xMin() + 2, r.yMin() + 2, 0}), Color::red(), "bottom-left corner");
        ExpectColor(At({r.xMax() - 2, r.yMax() - 2, 0}), Color::red(), "top-right corner");
        ExpectColor(At({r.center().x, r.yMin() + 2, 0}), Color::green(), "bottom edge");
        ExpectColor(At({r.xMax() - 2, r.center().y, 0}), Color::green(), "right edge");
        ExpectColor(At({r.center().x, r.center().y, 0}), Color::blue(), "middle");
    }
    // Stretched whole, the large frame's corner would reach 40 pixels in; sliced, it ends at 4.
    Color along = At({80, 12, 0}), up = At({62, 30, 0});
    EXPECT_GT(along.g, along.r + 0.5f);
    EXPECT_GT(up.g, up.r + 0.5f);
    ExpectColor(At({201, 57, 0}), Color::white(), "the raw image's top-left pixel is the picture's first", 0.1f);
    ExpectColor(At({224, 34, 0}), Color::blue(), "raw image middle");
    ExpectColor(At({20, 101, 0}), Color::black(), "the panel's bottom edge, beyond its small corner");
    EXPECT_GT(At({10.5f, 100.5f, 0}).g, 0.2f) << "the very corner is rounded off";
    ExpectColor(At(onBox), Fogged(Color::green(), DistanceToBox(onBox, scene.redBox->bounds())),
                "the material's main texture");
    Texture::ClearRegistry();
}

// A mask on a world panel clips it in the panel's own units.
TEST_F(RenderPixelsTest, AMaskClipsAWorldSpacePanel) {
    scene.canvas->SetEnabled(false);
    auto* go = GameObject::Create("Board");
    auto* root = go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    root->SetSizeDelta({4, 2});
    go->transform()->SetPosition({0, 2, -5});
    auto* mask = PixelRect(go->transform(), {0, 0, 2, 2});  // the left half of the panel
    mask->gameObject()->AddComponent<RectMask2D>();
    auto* sheet = PixelRect(mask, {0, 0, 4, 2})->gameObject()->AddComponent<Image>();
    const Color magenta{1, 0, 1, 1};
    sheet->SetColor(magenta);
    DRAW_OR_SKIP();
    ExpectColor(AtWorld({-1, 2, -5}), magenta, "inside the mask");
    Color right = AtWorld({1, 2, -5});
    EXPECT_LT(right.r + right.b - right.g, 1.5f) << "the right half is clipped away";
}

}  // namespace
