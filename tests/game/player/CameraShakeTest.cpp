#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "game/player/CameraShakeController.h"
#include "support/TestWorld.h"

namespace {

using Preset = CameraShakeController::CameraShakePreset;

std::shared_ptr<const engine::NoiseProfile> Profile(const char* name) {
    auto profile = std::make_shared<engine::NoiseProfile>();
    profile->name = name;
    return profile;
}

// The player camera's rig with a calm noise of its own, and a controller with three presets of
// 0.2, 0.4 and 0.6 s.
class CameraShakeTest : public kvtest::WorldTest {
protected:
    CameraShakeTest() {
        auto* rig = engine::GameObject::Create("PlayerVirtualCamera");
        camera = rig->AddComponent<engine::VirtualCamera>();
        noise = rig->AddComponent<engine::CameraNoise>();
        noise->SetProfile(calm);
        noise->SetAmplitudeGain(0.1f);
        noise->SetFrequencyGain(0.5f);
        controller = Make(camera);
    }
    ~CameraShakeTest() override { world.reset(); }

    CameraShakeController* Make(engine::VirtualCamera* rigCamera) {
        world->BeginConstruction();
        auto* c = engine::GameObject::Create("CameraShake")->AddComponent<CameraShakeController>();
        c->SetVirtualCamera(rigCamera);
        c->SetPresets(Preset(light, 0.2f, 1.0f, 1.0f), Preset(medium, 0.4f, 2.0f, 1.5f), Preset(strong, 0.6f, 3.0f, 2.0f));
        world->EndConstruction();
        return c;
    }
    bool Calm() const {
        return noise->profile() == calm && noise->amplitudeGain() == 0.1f && noise->frequencyGain() == 0.5f;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 100.0f + 0.5f), 0.01f); }

    std::shared_ptr<const engine::NoiseProfile> calm = Profile("Calm"), light = Profile("Light"),
                                                medium = Profile("Medium"), strong = Profile("Strong");
    engine::VirtualCamera* camera;
    engine::CameraNoise* noise;
    CameraShakeController* controller;
};

// A weaker shake never cuts a stronger one short; an equal or stronger one restarts at once with
// its own preset and a new pattern; at the end the rig's own noise is back.
TEST_F(CameraShakeTest, AWeakerShakeIsIgnoredAndAStrongerOneTakesOver) {
    CameraShakeController::Shake(CameraShakeType::Strong);
    EXPECT_EQ(noise->profile(), strong);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 3.0f);
    Seconds(0.3f);
    CameraShakeController::Shake(CameraShakeType::Light);
    EXPECT_EQ(noise->profile(), strong);
    EXPECT_EQ(controller->ActiveShakeType(), CameraShakeType::Strong);
    Seconds(0.31f);  // the strong shake ends on its own time, not the light one's
    EXPECT_TRUE(Calm());
    EXPECT_FALSE(controller->IsShaking());

    CameraShakeController::Shake(CameraShakeType::Light);
    const auto lightSeed = noise->seed();
    Seconds(0.1f);
    CameraShakeController::Shake(CameraShakeType::Medium);
    EXPECT_EQ(noise->profile(), medium);
    EXPECT_FLOAT_EQ(noise->frequencyGain(), 1.5f);
    EXPECT_NE(noise->seed(), lightSeed);
    Seconds(0.3f);
    CameraShakeController::Shake(CameraShakeType::Medium);  // restarts its 0.4 s
    Seconds(0.3f);
    EXPECT_EQ(noise->profile(), medium);
    Seconds(0.11f);
    EXPECT_TRUE(Calm());
}

// Disabling the playing controller puts the rig's noise back at once and leaves nobody to play;
// a rig without a noise stage is reported and never shaken.
TEST_F(CameraShakeTest, DisablingRestoresAtOnceAndARigWithoutNoiseIsReported) {
    CameraShakeController::Shake(CameraShakeType::Medium);
    controller->SetEnabled(false);
    EXPECT_TRUE(Calm());
    EXPECT_EQ(CameraShakeController::ActiveController(), nullptr);
    CameraShakeController::Shake(CameraShakeType::Strong);
    EXPECT_TRUE(Calm());

    engine::LogCapture log;
    auto* bare = engine::GameObject::Create("BareRig")->AddComponent<engine::VirtualCamera>();
    CameraShakeController* broken = Make(bare);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "CameraShakeController requires CameraNoise in the virtual camera pipeline."));
    broken->Play(CameraShakeType::Strong);
    EXPECT_FALSE(broken->IsShaking());
    EXPECT_TRUE(Calm());
}

}  // namespace
