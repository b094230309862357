// Snow drawn as instanced quads against the same particles built on the CPU into the shape batch:
// the same picture, the particles in one call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ForwardRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Draw switches only how particles are submitted; the particles themselves are simulated once in
// the test, so both pictures show the same ones.
class ParticlePixelsTest : public kvtest::WorldTest {
protected:
    void SetUp() override { Screen::SetSize(320, 180); }
    void TearDown() override {
        // The renderer is shared with later tests, so instancing is switched back on whatever the
        // last Draw chose.
        if (device) device->renderer().SetParticleInstancing(true);
        RenderSettings::Reset();
        Screen::Reset();
    }
    bool Draw(bool instanced, std::vector<uint8_t>& rgba, int& drawCalls) {
        std::string why;
        device = GraphicsDevice::ForCapture(&why);
        if (!device) {
            if (!GraphicsDevice::CaptureUnavailable()) ADD_FAILURE() << why;
            return false;
        }
        device->renderer().SetParticleInstancing(instanced);
        int w = 0, h = 0;
        EXPECT_TRUE(device->renderer().Capture(*world, rgba, w, h, &why)) << why;
        drawCalls = device->renderer().lastStats().drawCalls;
        return true;
    }
    GraphicsDevice* device = nullptr;
};

TEST_F(ParticlePixelsTest, InstancedSnowLooksLikeTheCpuBuiltDotsInOneCall) {
    // Two systems, world and local space, with particles of every age (the oldest fading), in
    // front of a sprite that must stay beneath them.
    auto emitter = [&](const char* name, ParticleSystemSimulationSpace space, Vector3 at, Color color) {
        auto* go = GameObject::Create(name, *world);
        go->transform()->SetPosition(at);
        go->transform()->SetRotation(Quaternion::Euler(-60, 20, 0));
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().SetSimulationSpace(space);
        ps->main().SetStartColor(color);
        ps->main().SetStartSize(0.4f);
        ps->main().SetStartSpeed(2);
        ps->main().SetStartLifetime(3);
        ps->main().SetMaxParticles(3000);
        ps->main().SetGravityModifier(0.1f);
        ps->shape().SetAngle(40);
        ps->shape().SetRadius(3);
        ps->emission().SetRateOverTime(800);
        // Comes after all settings, since they shape the particles emitted here. At 800 a second,
        // 2.9 seconds make about 2320 per system, under the cap of 3000, and none has yet reached
        // its lifetime of 3.
        ps->Simulate(2.9f);
        return ps;
    };
    auto* snow = emitter("Snow", ParticleSystemSimulationSpace::World, {0, -1, 8}, Color(0.95f, 0.97f, 1, 0.9f));
    auto* sparks = emitter("Sparks", ParticleSystemSimulationSpace::Local, {2, -1, 10}, Color(1, 0.6f, 0.2f, 1));
    ASSERT_GT(snow->particleCount() + sparks->particleCount(), 2000);
    auto* sprite = GameObject::Create("Sign", *world)->AddComponent<SpriteRenderer>();
    // At z = 14 the sprite lies behind both emitters, at 8 and 10, as seen from the camera at z =
    // 0.
    sprite->transform()->SetPosition({0, 1, 14});
    sprite->SetSize({6, 4});
    sprite->SetColor(Color(0.1f, 0.3f, 0.6f, 1));
    GameObject* cam = GameObject::Create("Camera", *world);
    cam->transform()->SetPosition({0, 1, 0});
    cam->transform()->LookAt(Vector3{0, 1, 10});
    cam->AddComponent<Camera>()->SetClearFlags(CameraClearFlags::SolidColor);

    std::vector<uint8_t> cpu, instanced, none;
    int cpuCalls = 0, instancedCalls = 0, noneCalls = 0;
    if (!Draw(false, cpu, cpuCalls)) GTEST_SKIP() << "no OpenGL context";
    ASSERT_TRUE(Draw(true, instanced, instancedCalls));
    // The systems are switched off only after both pictures are taken. The third capture then
    // gives the bare scene, a baseline for the pixels particles cover and for the calls drawn
    // without them.
    snow->gameObject()->SetActive(false);
    sparks->gameObject()->SetActive(false);
    ASSERT_TRUE(Draw(true, none, noneCalls));
    ASSERT_EQ(cpu.size(), instanced.size());

    // The quad's corners come from the GPU instead of the CPU: a rounding step at most on an edge.
    size_t differing = 0, drawn = 0;
    int worst = 0;
    // Steps by whole pixels and compares only the three colour channels; alpha is left out.
    for (size_t i = 0; i < cpu.size(); i += 4) {
        bool differs = false;
        for (size_t k = 0; k < 3; ++k) {
            // The bytes are promoted to int before the subtraction, so a negative difference does
            // not wrap around.
            int d = std::abs(cpu[i + k] - instanced[i + k]);
            worst = std::max(worst, d);
            differs = differs || d > 0;
        }
        differing += differs;
        drawn += instanced[i] != none[i] || instanced[i + 1] != none[i + 1] || instanced[i + 2] != none[i + 2];
    }
    // Dividing by 4 turns bytes into pixels: of 57600, more than 5760 must show particles and at
    // most 288 may differ. Without the first check, two empty pictures would agree and pass.
    EXPECT_GT(drawn, cpu.size() / 4 / 10) << "the particles cover a good part of the view";
    EXPECT_LE(differing, cpu.size() / 4 / 200) << "pixels that differ";
    EXPECT_LE(worst, 8) << "the largest difference of a channel";
    // Measured against the bare scene, so the test does not depend on how many calls the sprite
    // and the rest need.
    EXPECT_EQ(instancedCalls, noneCalls + 1) << "all particles of both systems in one call";
}

}  // namespace
