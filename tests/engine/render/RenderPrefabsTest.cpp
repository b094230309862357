/*
 * Loads small JSON scenes through SceneManager and checks that the prefabs registered by the
 * fixture turn each object's values into component state. The tests find objects by path in the
 * fixture's world and read the outcome from their components. Two of them also capture the log, to
 * see that a bad value is reported while the load still succeeds.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class RenderPrefabsTest : public kvtest::WorldTest {
protected:
    void SetUp() override { RegisterRenderPrefabs(); }
    // The sun is static state that outlives a single test, so a Light set by one scene must not
    // stay registered for the next.
    void TearDown() override { RenderSettings::SetSun(nullptr); }
};

TEST_F(RenderPrefabsTest, SceneValuesReachTheComponents) {
    auto scene = Json::Parse(R"({"objects":[
        {"name":"Cam","prefab":"Camera","values":{"fieldOfView":50,"far":400}},
        {"name":"Sun","prefab":"Light","values":{"intensity":1.2,"color":"#FFEEDD","sun":true}},
        {"name":"Rock","prefab":"Primitive","values":{"shape":"Sphere","color":{"r":0.5,"g":0.5,"b":0.5}}},
        {"name":"Odd","prefab":"Primitive","values":{"shape":"Teapot"}},
        {"name":"Ground","prefab":"Terrain","values":{"size":{"x":50,"z":50},"resolution":16,"amplitude":3,"seed":4}}
    ]})");
    // Has to exist before the load, because the unknown shape is reported while the scene is
    // built.
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Look", scene));
    auto* cam = world->FindByPath("Cam")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 50);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 400);
    // The scene gives no tag, so this one has to come from loading the prefab.
    EXPECT_EQ(world->FindByPath("Cam")->tag, "MainCamera");
    auto* sun = world->FindByPath("Sun")->GetComponent<Light>();
    EXPECT_FLOAT_EQ(sun->intensity(), 1.2f);
    EXPECT_EQ(RenderSettings::sun(), sun);
    auto* rock = world->FindByPath("Rock")->GetComponent<MeshRenderer>();
    EXPECT_FLOAT_EQ(rock->sharedMaterial()->color().r, 0.5f);
    EXPECT_TRUE(log.Contains("unknown shape 'Teapot'"));
    ASSERT_NE(world->FindByPath("Odd")->GetComponent<MeshRenderer>(), nullptr) << "falls back to a box";
}

TEST_F(RenderPrefabsTest, TerrainIsTheSameForTheSameSeedAndStaysInItsAmplitude) {
    // Returns a copy of the vertices, so earlier results can still be compared after later loads.
    auto build = [&](int seed) {
        auto scene = Json::Parse(R"({"objects":[{"name":"G","prefab":"Terrain","values":{"resolution":8,"amplitude":2,"seed":)" +
                                 std::to_string(seed) + "}}]}");
        SceneManager::LoadSceneFromJson("T", scene);
        return world->FindByPath("G")->GetComponentInChildren<MeshRenderer>()->mesh()->vertices;
    };
    auto a = build(3), b = build(3), c = build(4);
    // Resolution counts vertices per side, not cells: 8 * 8 = 64, where 8 cells would need 81.
    ASSERT_EQ(a.size(), 64u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Heights run from 0 up to the amplitude; they are not centred on zero.
    for (auto& v : a) {
        EXPECT_GE(v.y, 0.0f);
        EXPECT_LE(v.y, 2.0f);
    }
}

}  // namespace

// A rope authored in the scene: its cut shape shrinks it to the knot at its top; a shape written
// as something else than an object is skipped with a line.
TEST_F(RenderPrefabsTest, PrimitiveTakesScaleBlendShapesAboutAPivot) {
    auto scene = Json::Parse(R"({"objects":[
        {"name":"Rope","prefab":"Primitive","values":{"shape":"Cylinder","blendShapes":[
            {"name":"Cut","scale":{"x":0,"y":0,"z":0},"pivot":{"x":0,"y":1,"z":0}}, 5]}}
    ]})");
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Look", scene));
    auto* rope = world->FindByPath("Rope")->GetComponent<MeshRenderer>();
    // Of the two entries only the object is kept; the bare 5 is dropped.
    ASSERT_EQ(rope->sharedMesh()->blendShapes.size(), 1u);
    EXPECT_EQ(rope->sharedMesh()->blendShapes[0].name, "Cut");
    EXPECT_TRUE(log.Contains("is not an object"));
    EXPECT_NEAR(rope->mesh()->bounds().size().y, 2.0f, 1e-4f);
    // Weight 100 applies the shape in full: with scale 0 each vertex lands on the pivot, so the
    // height goes from 2 to 0 and the centre moves to y = 1.
    rope->SetBlendShapeWeight(0, 100.0f);
    EXPECT_NEAR(rope->mesh()->bounds().size().y, 0.0f, 1e-4f);
    EXPECT_NEAR(rope->mesh()->bounds().center.y, 1.0f, 1e-4f);
}
