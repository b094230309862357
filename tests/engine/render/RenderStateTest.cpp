// The render components' state without a GPU: materials shared and copied, culling by the null
// renderer, the lights chosen, primitive meshes, fog and particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class RenderStateTest : public kvtest::WorldTest {
protected:
    // Fog, sun and the other render settings are static, so without this reset a value set by one
    // test would reach the next.
    void TearDown() override { RenderSettings::Reset(); }
};

TEST_F(RenderStateTest, MaterialCopiesAreMadeOnFirstAccessOnly) {
    auto shared = Material::Create({0.5f, 0.5f, 0.5f, 1}, "Stone");
    auto* a = CreatePrimitive(PrimitiveType::Box, "A")->GetComponent<MeshRenderer>();
    auto* b = CreatePrimitive(PrimitiveType::Box, "B")->GetComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    shared->SetColor(Color::red());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red()) << "shared: one change shows on both";

    // The first material() call puts a private copy in place of the shared material. Box b is read
    // only through sharedMaterial() up to the end of the test, so it stays on the shared one.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->color(), Color::red()) << "the copy starts as the shared material was";
    own->SetColor(Color::green());
    own->SetFloat("_Cutoff", 0.3f);
    EXPECT_EQ(shared->color(), Color::red()) << "the copy never writes back";
    EXPECT_FALSE(shared->HasProperty("_Cutoff"));
    EXPECT_EQ(a->material(), own) << "later accesses return the same copy";
    EXPECT_EQ(a->sharedMaterial(), own) << "the copy is now the renderer's material";

    a->SetSharedMaterial(shared);
    EXPECT_NE(a->material(), shared) << "assigning a shared material again copies on next access";
    auto mine = Material::Create(Color::blue());
    // SetMaterial marks the material as the renderer's own, unlike SetSharedMaterial, so
    // material() returns the very same object.
    b->SetMaterial(mine);
    EXPECT_EQ(b->material(), mine) << "an assigned own material is not copied";
}

TEST_F(RenderStateTest, MaterialPropertiesByName) {
    Material m;
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_EQ(m.emissionColor(), Color::black());
    EXPECT_FALSE(m.HasProperty("_Wind"));
    EXPECT_EQ(m.GetFloat("_Wind"), 0.0f);
    EXPECT_EQ(m.GetColor("_Tint"), Color::clear());

    m.SetColor("_Tint", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetFloat("_Wind", 2.5f);
    m.SetEmissionColor({1, 0.5f, 0, 1});
    EXPECT_EQ(m.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetFloat("_Wind"), 2.5f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(1, 0.5f, 0, 1));
    // A name holds one value: setting it as a float replaces the colour.
    m.SetFloat("_Tint", 1.0f);
    EXPECT_EQ(m.GetColor("_Tint"), Color::clear());
    EXPECT_EQ(m.GetFloat("_Tint"), 1.0f);

    m.EnableKeyword("_EMISSION");
    // Enabled twice and disabled once ends as disabled: keywords are a set, not a count.
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST_F(RenderStateTest, BlendShapeWeightsAreKeptByIndex) {
    auto* r = CreatePrimitive(PrimitiveType::Sphere)->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->GetBlendShapeWeight(3), 0.0f);
    // Writing index 3 first leaves a gap at 1, which must read as 0, and the later write to index
    // 0 must not disturb 3.
    r->SetBlendShapeWeight(3, 75.0f);
    r->SetBlendShapeWeight(0, 10.0f);
    EXPECT_EQ(r->GetBlendShapeWeight(3), 75.0f);
    EXPECT_EQ(r->GetBlendShapeWeight(0), 10.0f);
    EXPECT_EQ(r->GetBlendShapeWeight(1), 0.0f);
    // The capture has to exist before the call whose message it should catch. A negative index is
    // logged and dropped, and reading it gives 0.
    LogCapture log;
    r->SetBlendShapeWeight(-1, 5.0f);
    EXPECT_TRUE(log.Contains("[MeshRenderer]"));
    EXPECT_EQ(r->GetBlendShapeWeight(-1), 0.0f);
}

// A shape scaling the mesh to nothing about a point, at half weight, puts each vertex halfway to
// the point; the drawn copy is worked out again only when a weight changes, and weight 0 draws the
// shared mesh itself.
TEST_F(RenderStateTest, BlendShapesBendTheDrawnCopyOnlyWhenAWeightChanges) {
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Box);
    const Vector3 knot{0, 0.5f, 0};
    mesh->AddScaleBlendShape("Cut", Vector3::zero(), knot);
    auto* r = CreatePrimitive(PrimitiveType::Box)->GetComponent<MeshRenderer>();
    r->SetMesh(mesh);
    EXPECT_EQ(r->mesh(), r->sharedMesh()) << "unbent, the shared mesh is drawn";
    EXPECT_EQ(r->blendRebuilds(), 0);

    r->SetBlendShapeWeight(0, 50.0f);
    const auto drawn = r->mesh();
    ASSERT_NE(drawn, r->sharedMesh());
    ASSERT_EQ(drawn->vertices.size(), mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        // Scale zero about the knot sends each vertex to the knot, and weight 50 of 100 covers
        // half the way. A vertex at (0.5, -0.5, 0.5) is drawn at (0.25, 0, 0.25).
        const Vector3 half = (mesh->vertices[i] + knot) * 0.5f;
        EXPECT_NEAR(drawn->vertices[i].x, half.x, 1e-5f);
        EXPECT_NEAR(drawn->vertices[i].y, half.y, 1e-5f);
        EXPECT_NEAR(drawn->vertices[i].z, half.z, 1e-5f);
    }
    EXPECT_EQ(mesh->vertices[0], Mesh::Primitive(PrimitiveType::Box)->vertices[0]) << "the shared mesh is untouched";
    EXPECT_EQ(r->blendRebuilds(), 1);

    const unsigned version = drawn->version();
    // Setting the weight it already has must not count as a change, and asking for the mesh again
    // must reuse the bent copy. The version has to stay put as well, because a new one means
    // another upload.
    r->SetBlendShapeWeight(0, 50.0f);
    for (int frame = 0; frame < 3; ++frame) (void)r->mesh();
    EXPECT_EQ(r->blendRebuilds(), 1) << "an unchanged renderer is not rebuilt";
    EXPECT_EQ(drawn->version(), version);

    r->SetBlendShapeWeight(0, 100.0f);
    EXPECT_NEAR(r->mesh()->bounds().size().magnitude(), 0.0f, 1e-5f) << "fully cut, the rope is its knot";
    EXPECT_EQ(r->blendRebuilds(), 2);
    EXPECT_GT(r->mesh()->version(), version) << "the renderers upload the new shape";
    r->SetBlendShapeWeight(0, 0.0f);
    EXPECT_EQ(r->mesh(), r->sharedMesh());
    // The mesh has a single shape, at index 0, so a weight at index 4 has nothing to act on and no
    // copy is needed.
    r->SetBlendShapeWeight(4, 30.0f);
    EXPECT_EQ(r->mesh(), r->sharedMesh()) << "a weight for a shape the mesh lacks bends nothing";
}

// The null renderer of headless runs culls like the GPU one, so isVisible agrees.
TEST_F(RenderStateTest, NullRendererCullsByStateLayerAndFrustum) {
    Screen::Reset();
    // Installed before the first Frame, since the render system does the culling that sets the
    // flags read below.
    RenderSystem::Install(*world);
    GameObject* camObj = GameObject::Create("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->SetCullingMask(~(1 << 9));
    auto place = [](const char* name, Vector3 p) {
        GameObject* go = CreatePrimitive(PrimitiveType::Box, name);
        go->transform()->SetPosition(p);
        return go->GetComponent<MeshRenderer>();
    };
    // Four of the hidden boxes stand exactly where this one does and differ from it in one setting
    // each, so a failure points at the rule that broke. The last two differ only in place.
    auto* seen = place("Seen", {0, 0, 10});
    auto* disabled = place("Disabled", {0, 0, 10});
    disabled->SetEnabled(false);
    auto* inactive = place("Inactive", {0, 0, 10});
    inactive->gameObject()->SetActive(false);
    auto* forcedOff = place("Forced off", {0, 0, 10});
    forcedOff->SetForceRenderingOff(true);
    auto* masked = place("Masked", {0, 0, 10});
    masked->gameObject()->SetLayer(9);
    auto* behind = place("Behind", {0, 0, -10});
    // The camera keeps its default far plane in this test, so the case relies on that plane being
    // nearer than 2000.
    auto* far = place("Beyond far", {0, 0, 2000});

    Frame();
    EXPECT_TRUE(seen->isVisible());
    for (Renderer* r : std::vector<Renderer*>{disabled, inactive, forcedOff, masked, behind, far})
        EXPECT_FALSE(r->isVisible()) << r->gameObject()->name;

    // The flag was true after the last frame, so a cull that simply returned on finding no camera
    // would leave it set.
    cam->SetEnabled(false);
    Frame();
    EXPECT_FALSE(seen->isVisible()) << "no camera, nothing seen";
}

TEST_F(RenderStateTest, QueueOrdersOpaqueFrontToBackAndTransparentBackToFront) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    auto glass = Material::Create({1, 1, 1, 0.5f});
    glass->SetTransparent(true);
    std::vector<MeshRenderer*> boxes;
    // Depths are created out of order, so creation order satisfies neither list: opaque must read
    // 5, 12, 20 and transparent 20, 12, 5. Near opaque surfaces drawn first let the depth test
    // reject hidden pixels early, while a transparent surface has to blend over what is already
    // drawn behind it.
    for (float z : {20.0f, 5.0f, 12.0f}) {
        for (bool transparent : {false, true}) {
            GameObject* go = CreatePrimitive(PrimitiveType::Box);
            go->transform()->SetPosition({transparent ? 1.0f : -1.0f, 0, z});
            auto* r = go->GetComponent<MeshRenderer>();
            if (transparent) r->SetSharedMaterial(glass);
        }
    }
    RenderQueue q = RenderQueue::Build(*world, *cam);
    ASSERT_EQ(q.opaque.size(), 3u);
    ASSERT_EQ(q.transparent.size(), 3u);
    EXPECT_LT(q.opaque[0].distance, q.opaque[1].distance);
    EXPECT_LT(q.opaque[1].distance, q.opaque[2].distance);
    EXPECT_GT(q.transparent[0].distance, q.transparent[1].distance);
    EXPECT_GT(q.transparent[1].distance, q.transparent[2].distance);
}

TEST_F(RenderStateTest, SunIsTheSettingOrTheBrightestDirectionalLight) {
    auto light = [](const char* name, LightType type, float intensity) {
        auto* l = GameObject::Create(name)->AddComponent<Light>();
        l->SetType(type);
        l->SetIntensity(intensity);
        return l;
    };
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    Light* dim = light("Dim", LightType::Directional, 0.3f);
    Light* bright = light("Bright", LightType::Directional, 1.2f);
    // Brighter than both directional lights, so intensity alone would make it the sun; its type
    // rules it out and sends it to the lights list. The size check below also shows that the dim
    // directional light is not in that list.
    Light* lamp = light("Lamp", LightType::Point, 5.0f);
    RenderQueue q = RenderQueue::Build(*world, *cam);
    EXPECT_EQ(q.sun, bright);
    ASSERT_EQ(q.lights.size(), 1u);
    EXPECT_EQ(q.lights[0], lamp);

    RenderSettings::SetSun(dim);
    EXPECT_EQ(FindSun(*world), dim);
    dim->SetEnabled(false);
    EXPECT_EQ(FindSun(*world), bright) << "a disabled sun setting falls back";
    bright->gameObject()->SetActive(false);
    // With the chosen sun disabled and the bright one inactive, only the point lamp is left, and
    // it is no candidate. Callers of FindSun must expect null.
    EXPECT_EQ(FindSun(*world), nullptr);
}

// Each object takes the strongest of the lights that reach its bounds, up to the shader's limit,
// and only those whose culling mask has its layer; the sun's mask counts the same way.
TEST_F(RenderStateTest, EachObjectTakesItsStrongestReachingLightsThatItsLayerAllows) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->SetFarClipPlane(200);
    GameObject* target = CreatePrimitive(PrimitiveType::Box, "Target");
    target->transform()->SetPosition({0, 0, 60});
    GameObject* aside = CreatePrimitive(PrimitiveType::Box, "Aside");
    aside->transform()->SetPosition({3, 0, 60});
    aside->SetLayer(8);
    auto lamp = [](Vector3 at, float intensity, float range) {
        auto* l = GameObject::Create("Lamp")->AddComponent<Light>();
        l->SetType(LightType::Point);
        l->SetIntensity(intensity);
        l->SetRange(range);
        l->transform()->SetPosition(at);
        return l;
    };
    // Ten in a row 1 m over the target's top, of rising strength: the eight strongest win.
    std::vector<Light*> row;
    // The lamps stand at x -0.45 to 0.45, all directly above the box, so each is 1 m from its top
    // and intensity alone decides. Intensities run from 1 to 10, so the lamps of 1 and 2 drop out.
    for (int i = 0; i < 10; ++i)
        row.push_back(lamp({-0.45f + 0.1f * static_cast<float>(i), 1.5f, 60}, 1.0f + static_cast<float>(i), 4));
    // At intensity 100 and 0.1 m above the top, this lamp would take first place if its mask were
    // ignored. The mask leaves out layer 0, the target's layer.
    Light* masked = lamp({0, 0.6f, 60}, 100, 4);
    masked->SetCullingMask(~(1 << 0));
    Light* short_ = lamp({0, 3, 60}, 100, 2);  // 2.5 m above the top: out of reach
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    // The type is left at its default, which the sunLit checks below need to be directional.
    sun->SetCullingMask(~(1 << 8));

    RenderQueue q = RenderQueue::Build(*world, *cam);
    auto itemOf = [&](GameObject* go) {
        for (const auto& item : q.opaque)
            if (item.renderer()->gameObject() == go) return item;
        ADD_FAILURE() << go->name << " not drawn";
        return RenderQueue::MeshItem{};
    };
    auto lightsOf = [&](GameObject* go) {
        std::vector<Light*> out;
        // An item holds small indices into q.lights, with kNone in unused slots. Those must be
        // skipped before at(), which throws on an index out of range.
        for (std::uint8_t i : itemOf(go).lights)
            if (i != RenderQueue::kNone) out.push_back(q.lights.at(i));
        return out;
    };
    // Taken from the end of the row backwards: intensities 10, 9 and so on down to 3. Vectors are
    // compared in order, so the item must list its lights strongest first.
    const std::vector<Light*> strongest(row.rbegin(), row.rbegin() + 8);
    EXPECT_EQ(lightsOf(target), strongest);
    EXPECT_TRUE(itemOf(target).sunLit);
    EXPECT_FALSE(itemOf(aside).sunLit) << "the sun's mask leaves layer 8 out";
    // The masked lamp at x 0 is about 2.5 m from this box's near side, within its range of 4.
    std::vector<Light*> asideLights = lightsOf(aside);
    EXPECT_NE(std::find(asideLights.begin(), asideLights.end(), masked), asideLights.end())
        << "the masked lamp still lights the other layer";
    for (Light* l : lightsOf(target)) EXPECT_NE(l, short_);
}

TEST_F(RenderStateTest, FogFactorFollowsTheMode) {
    struct Case {
        FogMode mode;
        float density, start, end, distance, expected;
    };
    // Linear is (end - distance) / (end - start) held to 0..1: at 60 it is 50 / 100 = 0.5, while 5
    // would give 1.05 and 200 would give -0.9. The two exponential modes agree where density *
    // distance is 1, so the case at 40 tells them apart: 2 squared gives exp(-4).
    const Case cases[] = {
        {FogMode::Linear, 0, 10, 110, 5, 1.0f},
        {FogMode::Linear, 0, 10, 110, 60, 0.5f},
        {FogMode::Linear, 0, 10, 110, 200, 0.0f},
        {FogMode::Exponential, 0.05f, 0, 0, 20, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.05f, 0, 0, 20, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.05f, 0, 0, 40, std::exp(-4.0f)},
    };
    RenderSettings::SetFog(true);
    for (const Case& c : cases) {
        RenderSettings::SetFogMode(c.mode);
        RenderSettings::SetFogDensity(c.density);
        RenderSettings::SetFogStartDistance(c.start);
        RenderSettings::SetFogEndDistance(c.end);
        EXPECT_NEAR(RenderSettings::FogFactor(c.distance), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
    }
    // The last mode and density are still set and would give almost 0 at 1000, so the 1 can come
    // only from the switch.
    RenderSettings::SetFog(false);
    EXPECT_EQ(RenderSettings::FogFactor(1000), 1.0f);
}

TEST_F(RenderStateTest, PrimitivesHaveTheirSizesAndOutwardFronts) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Box, {1, 1, 1}},      {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Cone, {1, 1, 1}},     {PrimitiveType::Plane, {10, 0, 10}},
        {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Primitive(c.type);
        SCOPED_TRACE(mesh->name);
        Vector3 size = mesh->bounds().size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
        ASSERT_FALSE(mesh->triangles.empty());
        // Every triangle's clockwise front faces away from the solid (the flat ones: along their
        // normal), or the renderer would cull the outside and draw the inside.
        int inward = 0;
        for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
            Vector3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
                    d = mesh->vertices[mesh->triangles[i + 2]];
            Vector3 face = Vector3::Cross(b - a, d - a);
            // In these solids the line from the centre of the bounds to the middle of a triangle
            // points outward. In a flat mesh that line lies in the surface and its dot product
            // with the face would be 0, so the plane and the quad use a fixed direction.
            Vector3 outward = c.size.y == 0   ? Vector3::up()
                              : c.size.z == 0 ? Vector3::back()
                                              : (a + b + d) / 3.0f - mesh->bounds().center;
            // Zero counts as wrong too, which also catches triangles without area, whose cross
            // product vanishes.
            if (Vector3::Dot(face, outward) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST_F(RenderStateTest, HeightfieldFollowsItsSamples) {
    // Nine samples in rows of three over 8 by 8 lie 4 apart, so index 4, the middle one with
    // height 2, becomes the vertex (4, 2, 4). The grid therefore starts at the origin and is not
    // centred on it.
    std::vector<float> heights = {0, 0, 0, 0, 2, 0, 0, 0, 0};
    auto mesh = Mesh::Heightfield(heights, 3, 3, {8, 8});
    ASSERT_EQ(mesh->vertices.size(), 9u);
    EXPECT_EQ(mesh->vertices[4], Vector3(4, 2, 4));
    EXPECT_NEAR(mesh->bounds().size().y, 2.0f, 1e-5f);
    for (Vector3 n : mesh->normals) EXPECT_GT(n.y, 0.0f) << "the surface faces the sky";
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        Vector3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
                c = mesh->vertices[mesh->triangles[i + 2]];
        EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
    }
    LogCapture log;
    // Three samples can't fill a 3 by 3 grid: the call logs and returns an empty mesh, not null.
    EXPECT_TRUE(Mesh::Heightfield({1, 2, 3}, 3, 3, {1, 1})->vertices.empty());
    EXPECT_TRUE(log.Contains("[Mesh]"));
}

class ParticleSystemTest : public kvtest::WorldTest {
protected:
    ParticleSystem* Make(bool playOnAwake = true) {
        GameObject* go = GameObject::Create("Sparks");
        // Awake is held back until EndConstruction, so settings made after AddComponent,
        // playOnAwake above all, are in place when it runs.
        world->BeginConstruction();
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().SetPlayOnAwake(playOnAwake);
        ps->main().SetStartLifetime(1.0f);
        ps->emission().SetRateOverTime(30);
        world->EndConstruction();
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlayStopPauseClear) {
    ParticleSystem* ps = Make();
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    Frames(30);
    EXPECT_NEAR(ps->particleCount(), 15, 1) << "30 a second for half a second";

    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    int frozen = ps->particleCount();
    Vector3 where = ps->particles()[0].position;
    Frames(30);
    EXPECT_EQ(ps->particleCount(), frozen);
    EXPECT_EQ(ps->particles()[0].position, where);

    ps->Play();
    EXPECT_TRUE(ps->isPlaying()) << "Play resumes a paused system";
    // The live particles are now at most 0.5 s old. Thirty frames later they are between 0.5 and 1
    // s old, so some remain; after 40 more even the youngest has passed its 1 s lifetime. Only
    // then does the system count as stopped.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "stopping lets the live particles finish";
    Frames(30);
    EXPECT_GT(ps->particleCount(), 0);
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    Frames(10);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, DurationSpeedAndChildren) {
    ParticleSystem* ps = Make(false);
    EXPECT_TRUE(ps->isStopped()) << "without playOnAwake it waits for Play";
    ps->main().SetLoop(false);
    ps->main().SetDuration(0.5f);
    // Simulated time runs at twice the frame time: fifteen frames give 0.25 s * 2 = 0.5 s, the
    // whole duration. At 30 a second that makes 15 particles, and without looping emission ends
    // there.
    ps->main().SetSimulationSpeed(2.0f);

    GameObject* childObj = GameObject::Create("Smoke");
    childObj->transform()->SetParent(ps->transform());
    world->BeginConstruction();
    auto* child = childObj->AddComponent<ParticleSystem>();
    child->main().SetPlayOnAwake(false);
    world->EndConstruction();

    ps->Play();
    EXPECT_TRUE(child->isPlaying()) << "Play reaches the children";
    Frames(15);  // a quarter second at double speed ends the half-second cycle
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    ps->Pause(false);
    EXPECT_FALSE(child->isPaused()) << "withChildren false leaves the children alone";
    // Without an argument Stop reaches the children, as Play does, so the child that Pause(false)
    // left running stops emitting here.
    ps->Stop();
    EXPECT_FALSE(child->isEmitting());
}

}  // namespace
