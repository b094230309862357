/*
 * Checks the look of the world: sky and sunlight, animated water, merged meshes and decals. The
 * sky tests turn a directional light to a chosen height, call the controller's Apply and read what
 * it wrote to the light, the sky material and the global RenderSettings. The surface tests build
 * small objects from primitives and step frames or call the component directly. Render settings,
 * the texture registry and the screen size are shared by the whole process, so they are put back
 * after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "game/shell/time/DayNightSystem.h"
#include "game/world/DecalSpawner.h"
#include "game/world/LookPrefabs.h"
#include "game/world/MeshCombiner.h"
#include "game/world/SkyboxSunControllerV2.h"
#include "game/world/WaterAnim2.h"
#include "support/TestWorld.h"

using engine::Color;
using engine::GameObject;
using engine::RenderSettings;

namespace {

// A plain sum of the channels, good enough for telling darker from brighter.
float Brightness(Color c) { return c.r + c.g + c.b; }

// Compares the three colour channels and leaves alpha out; what names the failing colour in the
// output.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
}

class SkyTest : public kvtest::WorldTest {
protected:
    SkyTest() {
        auto* rig = GameObject::Create("Sun");
        sun = rig->AddComponent<engine::Light>();
        sun->SetType(engine::LightType::Directional);
        sky = GameObject::Create("Camera")->AddComponent<SkyboxSunControllerV2>();
        sky->sun = sun;
        sky->skyboxMaterial = std::make_shared<engine::Material>();
        // Both values are heights of the sun's direction. Night grows from 0 at 0.1 to 1 at -0.1,
        // so a sun on the horizon is in the middle of the change.
        sky->skyboxMaterial->SetFloat("_TwilightStart", 0.1f);
        sky->skyboxMaterial->SetFloat("_NightStart", -0.1f);
    }
    // The render settings are global, so fog, ambient light and skybox would otherwise leak into
    // the next test.
    ~SkyTest() override { RenderSettings::Reset(); }
    // Points the sun's light so that the direction towards the sun has height y.
    void SunAt(float y) {
        // Pitching the light down by a raises the direction towards the sun to sin(a), so the
        // angle is the arcsine: a height of 0.8 needs about 53 degrees. The turn of 30 about the
        // vertical axis does not change the height. y must lie between -1 and 1, or the angle is
        // NaN.
        const float a = std::asin(y) * engine::Mathf::Rad2Deg;
        sun->transform()->SetRotation(engine::Quaternion::Euler(a, 30, 0));
    }
    engine::Light* sun;
    SkyboxSunControllerV2* sky;
};

TEST_F(SkyTest, TheSunOnTheHorizonIsHalfWayIntoNightAndAtFullSunset) {
    SunAt(0);
    sky->Apply();
    const auto w = SkyboxSunControllerV2::WeightsFor(0, 0.1f, -0.1f);
    // (0.1 - 0) / (0.1 - (-0.1)) = 0.5.
    EXPECT_FLOAT_EQ(w.nightT, 0.5f);
    EXPECT_FLOAT_EQ(w.sunsetT, 1.0f);
    EXPECT_FLOAT_EQ(w.sunset, 1.0f);
    EXPECT_NEAR(sun->intensity(), 0.35f, 1e-5f);  // lerp(0.65, 0.05, 0.5)
    EXPECT_NEAR(sky->skyboxMaterial->GetVector("_SunDir").y, 0, 1e-5f);
    EXPECT_EQ(RenderSettings::skybox(), sky->skyboxMaterial);
    EXPECT_EQ(RenderSettings::ambientMode(), engine::AmbientMode::Flat);
    EXPECT_FLOAT_EQ(sky->skyboxMaterial->GetFloat("_NightTexIntensity"), 1.0f);
}

TEST_F(SkyTest, EqualTwilightAndNightHeightsSwitchToNightAtOnceWithoutFailing) {
    struct Case {
        float y, night;
    };
    // With equal heights the span between them is zero, and dividing by it would give infinity or
    // NaN. The expected values fit a span of at least 0.0001: at 0.09999 the sun is a tenth of the
    // way into night, at 0.0999 all the way.
    for (Case c : {Case{0.2f, 0}, Case{0.1f, 0}, Case{0.09999f, 0.1f}, Case{0.0999f, 1}, Case{-0.5f, 1}}) {
        const auto w = SkyboxSunControllerV2::WeightsFor(c.y, 0.1f, 0.1f);
        EXPECT_TRUE(std::isfinite(w.night));
        EXPECT_NEAR(w.nightT, c.night, 1e-3f) << c.y;
    }
}

TEST_F(SkyTest, ASkyWithoutColoursLightsAndFogsWithTheFallbacks) {
    SunAt(0.8f);  // high day: no night, no sunset
    sky->Apply();
    const engine::SkyPalette fallback;
    // The material sets no colours, so the default palette is used. The light takes a point 35% of
    // the way from mid sky to zenith and mixes it half and half with the horizon.
    const Color day = Color::Lerp(fallback.horizonDay, Color::Lerp(fallback.midDay, fallback.zenithDay, 0.35f), 0.5f);
    ExpectColor(sun->color(), day, "light");
    EXPECT_EQ(sun->color().a, 1.0f);
    EXPECT_FLOAT_EQ(sun->intensity(), 1.0f);
    // The fog is the day sky a little above the horizon, whatever the light uses.
    const Color fog = RenderSettings::fogColor();
    sky->useSkyboxColorsForLight = false;
    sky->Apply();
    ExpectColor(sun->color(), sky->dayLightColor, "light from the fields");
    ExpectColor(RenderSettings::fogColor(), fog, "fog unchanged");
    ExpectColor(RenderSettings::ambientLight(), sky->dayAmbientColor, "ambient");
    EXPECT_GT(fog.b, fog.r);  // a blue sky's haze
}

TEST_F(SkyTest, NightIsDarkerThanDayAndAWeathersFogIsBlendedOverTheSkys) {
    SunAt(0.8f);
    sky->Apply();
    const Color dayFog = RenderSettings::fogColor(), dayAmbient = RenderSettings::ambientLight();
    SunAt(-0.6f);
    sky->Apply();
    EXPECT_LT(Brightness(RenderSettings::fogColor()), Brightness(dayFog));
    EXPECT_LT(Brightness(RenderSettings::ambientLight()), Brightness(dayAmbient));
    // A height of -0.6 is far below the night start, so the intensity is at the low end of its
    // range.
    EXPECT_NEAR(sun->intensity(), 0.05f, 1e-5f);

    // The last argument is the weight of the override: at 1 the sky's own fog is wholly replaced,
    // and the weight of 0 below takes the override out again.
    RenderSettings::SetFogOverride({0.8f, 0.8f, 0.8f, 1}, 1);
    sky->Apply();
    ExpectColor(RenderSettings::fogColor(), {0.8f, 0.8f, 0.8f, 1}, "blizzard fog");
    RenderSettings::SetFogOverride({}, 0);
}

TEST_F(SkyTest, WithAControllerTheDayNightCycleOnlyTurnsTheSun) {
    auto* cycle = GameObject::Create("DayNight")->AddComponent<DayNightSystem>();
    cycle->SetRotationObject(sun->transform());
    Frame();
    EXPECT_EQ(RenderSettings::skyController(), sky);
    // What the controller wrote stands after the cycle's frames; switched off, the cycle writes again.
    RenderSettings::SetAmbientLight({1, 0, 1, 1});
    // Magenta ambient and an intensity of 7 are values that a sky would hardly produce, so a write
    // by the cycle would show.
    sun->SetIntensity(7);
    // Updates the cycle alone instead of running a frame, so a changed value could only come from
    // the cycle.
    cycle->Update();
    EXPECT_EQ(RenderSettings::ambientLight(), Color(1, 0, 1, 1));
    EXPECT_EQ(sun->intensity(), 7);
    // Disabling the component must also give up its place as sky controller, which is what lets
    // the cycle write again.
    sky->SetEnabled(false);
    EXPECT_EQ(RenderSettings::skyController(), nullptr);
    cycle->Update();
    EXPECT_NE(RenderSettings::ambientLight(), Color(1, 0, 1, 1));
}

class SurfacesTest : public kvtest::WorldTest {
protected:
    ~SurfacesTest() override { engine::Texture::ClearRegistry(); }
    // Makes four separate one-pixel textures. The tests compare pointers, so it matters that they
    // are distinct objects.
    static std::vector<std::shared_ptr<engine::Texture>> Frames4() {
        std::vector<std::shared_ptr<engine::Texture>> out;
        for (int i = 0; i < 4; ++i) out.push_back(engine::Texture::Create(1, 1, {uint8_t(i * 60), 0, 0, 255}));
        return out;
    }
};

TEST_F(SurfacesTest, WaterStepsThroughItsFramesAtItsRateAndWrapsAround) {
    GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Plane, "Water");
    auto* water = go->AddComponent<WaterAnim2>();
    water->Textures = Frames4();
    water->NormalTextures = Frames4();
    water->NormalMapOn = true;
    // Four steps a second is one step in 15 frames of 1/60 s.
    water->fps = 4;
    // The frame shown after each of 70 frames of 1/60 s, as runs of (frame, how many frames).
    std::vector<std::pair<int, int>> runs;
    // 70 frames are 4 * 15 + 10: four whole runs and a fifth cut short, which is why the expected
    // list wraps to 0 and ends on 1.
    for (int i = 0; i < 70; ++i) {
        Frame();
        if (runs.empty() || runs.back().first != water->counter) runs.push_back({water->counter, 0});
        ++runs.back().second;
    }
    std::vector<int> seen;
    for (auto [frame, length] : runs) seen.push_back(frame);
    if (seen.front() == 0) seen.erase(seen.begin());  // the first step may land on the second frame
    // The first and last runs may be cut short and are left out. The tolerance of one frame allows
    // for rounding in the summed frame times.
    for (size_t i = 1; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i].second, 15, 1) << i;  // a quarter of a second each
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    water->Update();
    auto* material = go->GetComponent<engine::MeshRenderer>()->material().get();
    // Looked up through the counter, not a fixed number, because the Update just before may itself
    // have moved it.
    EXPECT_EQ(material->mainTexture(), water->Textures[static_cast<size_t>(water->counter)]);
    EXPECT_EQ(material->normalMap(), water->NormalTextures[static_cast<size_t>(water->counter)]);
}

TEST_F(SurfacesTest, AZeroRateIsOneFrameASecondAndAShortNormalListStopsOnlyTheNormals) {
    GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Plane, "Water");
    auto* water = go->AddComponent<WaterAnim2>();
    water->Textures = Frames4();
    // Two normal maps for four textures, so frames 2 and 3 have none of their own.
    water->NormalTextures = {water->Textures[0], water->Textures[1]};
    water->NormalMapOn = true;
    water->fps = 0;
    engine::LogCapture log;
    // A frame of a millisecond is enough for the rate to be corrected and the warning written,
    // with next to no animation time used up.
    Frame(0.001f);
    EXPECT_EQ(water->fps, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[WaterAnim2] Water: fps 0 is taken as 1"));
    // 121 frames are slightly over two seconds, so that rounding cannot leave the last step just
    // out of reach.
    Frames(121, 1.0f / 60.0f);  // two more seconds: frames 1, 2, 3
    EXPECT_EQ(water->counter, 3);
    auto* material = go->GetComponent<engine::MeshRenderer>()->material().get();
    EXPECT_EQ(material->mainTexture(), water->Textures[3]);
    EXPECT_EQ(material->normalMap(), water->NormalTextures[1]);  // the last it had
    // The message comes once, though two frames lack a normal map and the component updates more
    // than a hundred times.
    EXPECT_EQ(log.Count("normal maps for 4 textures"), 1);
}

TEST_F(SurfacesTest, MergingThreeChildrenPutsTheirMeshesOnTheObjectAndSwitchesThemOff) {
    GameObject* root = engine::CreatePrimitive(engine::PrimitiveType::Box, "Rocks");
    // The object is moved and turned so that a merge in the wrong space would show: vertices baked
    // in world space would get the object's transform a second time.
    root->transform()->SetPosition({10, 0, 0});
    root->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    std::vector<GameObject*> parts;
    const engine::PrimitiveType shapes[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere,
                                            engine::PrimitiveType::Cone};
    // Counts the children's meshes only, so the sums checked below also show that the object's own
    // box does not end up in the merged mesh.
    size_t vertices = 0, indices = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject* part = engine::CreatePrimitive(shapes[i], "Part");
        part->transform()->SetParent(root->transform(), false);
        // The parts stand at x = 0, 2 and 4. The cone reaches 0.5 further, hence the 4.5 expected
        // of the merged bounds.
        part->transform()->SetLocalPosition({static_cast<float>(i) * 2, 0, 0});
        const auto& mesh = *part->GetComponent<engine::MeshRenderer>()->mesh();
        vertices += mesh.vertices.size();
        indices += mesh.triangles.size();
        parts.push_back(part);
    }
    ASSERT_TRUE(root->AddComponent<MeshCombiner>()->CombineMeshes());
    const auto& merged = *root->GetComponent<engine::MeshRenderer>()->mesh();
    EXPECT_EQ(merged.vertices.size(), vertices);
    EXPECT_EQ(merged.triangles.size(), indices);
    // In the object's own space: the third part's cone stands 4 m along its x.
    EXPECT_NEAR(merged.bounds().max().x, 4.5f, 1e-4f);
    EXPECT_NEAR(root->transform()->position().x, 10, 1e-5f);
    // The children stay in the scene but inactive; left on, they would be drawn on top of the
    // merged mesh.
    for (GameObject* p : parts) EXPECT_FALSE(p->activeSelf());

    engine::LogCapture log;
    // An object without a renderer has nowhere to put a mesh, so the call refuses with a warning.
    EXPECT_FALSE(GameObject::Create("Bare")->AddComponent<MeshCombiner>()->CombineMeshes());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[MeshCombiner] Bare has no MeshRenderer"));
}

TEST_F(SurfacesTest, DecalsLieOnTheSurfaceFacingOutAndOnlyTheNewestAreKept) {
    if (!DecalSpawner::DeveloperBuild()) GTEST_SKIP() << "decals are a developer tool";
    // Registers the prefabs first, because the spawner is given its decal by name.
    RegisterLookPrefabs();
    // On a screen of 200 by 100 the point (100, 50) is the centre, so the decal's ray runs
    // straight ahead along z to the wall.
    engine::Screen::SetSize(200, 100);
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->gameObject()->tag = "MainCamera";
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 0, 5});
    // The box is 1 thick around z = 5, so its near face is at 4.5 and a decal 1 cm in front of it
    // at 4.49.
    wall->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 1});
    Frame();
    auto* spawner = GameObject::Create("Decals")->AddComponent<DecalSpawner>();
    spawner->decalPrefab = "Decal";
    spawner->maxDecals = 2;
    // Three decals against a limit of two, so the oldest has to go.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(spawner->SpawnAt({100, 50}));
        Frame();
    }
    EXPECT_EQ(spawner->decalCount(), 2);
    GameObject* decal = world->FindByPath("Decal");
    ASSERT_NE(decal, nullptr);
    EXPECT_NEAR(decal->transform()->position().z, 4.49f, 1e-3f);  // 1 cm off the wall's face
    // The face that was hit looks back at the camera, along -z, and the decal must look the same
    // way.
    EXPECT_NEAR(decal->transform()->forward().z, -1, 1e-4f);
    EXPECT_FLOAT_EQ(decal->transform()->localScale().x, 0.5f);
    engine::Screen::Reset();
}

}  // namespace
