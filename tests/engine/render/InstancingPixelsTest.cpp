// A field of 2,000 objects of a few meshes and materials, drawn once with one call per object and
// once instanced: the pictures must be the same to the byte, with few calls for the second.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Builds one field in SetUp and lets Draw capture it with instancing off or on, so the renderer's
// setting is the only thing that changes between the two pictures.
class InstancingPixelsTest : public kvtest::WorldTest {
protected:
    void SetUp() override {
        Screen::SetSize(320, 180);
        // A fixed seed keeps the field repeatable from run to run.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> place(-40, 40), turn(0, 360), size(0.3f, 1.5f);
        const PrimitiveType kinds[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                       PrimitiveType::Capsule, PrimitiveType::Cone};
        std::shared_ptr<Material> materials[4];
        for (int i = 0; i < 4; ++i) materials[i] = Material::Create(Color(0.2f * static_cast<float>(i + 1), 0.6f, 0.4f, 1));
        materials[3]->SetFloat("_Glossiness", 0.8f);
        // Glass over part of the field: blended calls must keep their back-to-front order.
        auto glass = Material::Create(Color(0.9f, 0.3f, 0.2f, 0.5f));
        glass->SetTransparent(true);
        for (int i = 0; i < 2000; ++i) {
            GameObject* go = CreatePrimitive(kinds[i % 5]);
            // Depth runs from 5 to 85, in front of the camera at z = -4 and well within its far
            // plane of 200.
            go->transform()->SetPosition({place(rng), size(rng) * 0.5f, place(rng) + 45});
            go->transform()->SetRotation(Quaternion::Euler(turn(rng), turn(rng), 0));
            float s = size(rng);
            go->transform()->SetLocalScale({s, s * 1.3f, s});
            auto* r = go->GetComponent<MeshRenderer>();
            // 5 and 4 share no factor, so the indices run through all 20 pairs of mesh and
            // material. Every 50th object is glass instead, 40 in all, and those are all boxes
            // because 50 is a multiple of 5.
            r->SetSharedMaterial(i % 50 == 0 ? glass : materials[i % 4]);
            // Object 7 is a cylinder (7 % 5 = 2) with the glossy material (7 % 4 = 3), so the
            // outline falls on an opaque object that would otherwise be batched with others.
            if (i == 7) outlined = r;
        }
        outlined->gameObject()->AddComponent<Outline>();
        auto* ground = CreatePrimitive(PrimitiveType::Plane)->GetComponent<MeshRenderer>();
        ground->transform()->SetLocalScale({10, 1, 10});
        GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
        auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
        lamp->SetType(LightType::Point);
        lamp->SetRange(12);
        lamp->SetColor({1, 0.6f, 0.3f, 1});
        lamp->transform()->SetPosition({0, 2, 12});
        GameObject* cam = GameObject::Create("Camera");
        cam->transform()->SetPosition({0, 6, -4});
        cam->transform()->LookAt(Vector3{0, 0, 30});
        cam->AddComponent<Camera>()->SetFarClipPlane(200);
    }
    void TearDown() override {
        // The capture device outlives the fixture, so the setting Draw left behind is put back for
        // later tests. The pointer is null if no device was made.
        if (device) device->renderer().SetInstancing(true);
        RenderSettings::Reset();
        Screen::Reset();
    }
    // Returns false when there is no device. A machine without a context leaves the test free to
    // skip; another cause is recorded as a failure first, which a later skip does not erase.
    bool Draw(bool instancing, std::vector<uint8_t>& rgba, int& drawCalls) {
        std::string why;
        device = GraphicsDevice::ForCapture(&why);
        if (!device) {
            if (!GraphicsDevice::CaptureUnavailable()) ADD_FAILURE() << why;
            return false;
        }
        device->renderer().SetInstancing(instancing);
        int w = 0, h = 0;
        EXPECT_TRUE(device->renderer().Capture(*world, rgba, w, h, &why)) << why;
        // The statistics describe the latest capture, so they are copied out before the next Draw
        // replaces them.
        drawCalls = device->renderer().lastStats().drawCalls;
        return true;
    }

    GraphicsDevice* device = nullptr;
    MeshRenderer* outlined = nullptr;
};

TEST_F(InstancingPixelsTest, InstancedFieldMatchesOneCallPerObjectInFewCalls) {
    std::vector<uint8_t> single, instanced;
    int singleCalls = 0, instancedCalls = 0;
    if (!Draw(false, single, singleCalls)) GTEST_SKIP() << "no OpenGL context";
    ASSERT_TRUE(Draw(true, instanced, instancedCalls));
    ASSERT_EQ(single.size(), instanced.size());
    size_t differing = 0;
    // Each comparison adds 0 or 1, so this counts bytes, alpha included, over 320 * 180 * 4 =
    // 230400 of them.
    for (size_t i = 0; i < single.size(); ++i) differing += single[i] != instanced[i];
    EXPECT_EQ(differing, 0u) << "bytes that differ between the two pictures";
    // An outlined object out of view would leave the outline's calls untested.
    EXPECT_TRUE(outlined->isVisible());
    EXPECT_GT(singleCalls, 500) << "the field must be mostly in view to mean anything";
    // Sky, ground, 5 meshes x 4 materials, the outlined object and its rim, and the glass calls
    // (neighbours in the back-to-front order only).
    EXPECT_LE(instancedCalls, 70);
}

}  // namespace
