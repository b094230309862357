#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "game/player/CameraShakeController.h"
#include "game/player/PlayerHandsView.h"
#include "support/TestWorld.h"
#include "tests/game/player/PlayerTest.h"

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

// The player as built: the hands camera takes the shaken pose of the world camera, while the
// arms keep to the unshaken rig, so on screen they jolt with the world.
class PlayerCameraShakeTest : public kvtest::PlayerTest {};

TEST_F(PlayerCameraShakeTest, AShakeOffsetsTheHandsCameraAsTheWorldCameraAndMovesTheArmsOnScreen) {
    Build();
    engine::Transform* rig = player->transform()->Find("Head/CameraParent/PlayerVirtualCamera");
    engine::Transform* view = player->transform()->Find("Head/CameraParent/PlayerCamera");
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(view, nullptr);
    engine::Camera* handsCamera = manager->Hands()->HandsCamera();
    ASSERT_NE(handsCamera, nullptr);
    engine::Transform* hands = handsCamera->transform();
    engine::Transform* arms = manager->Hands()->transform();
    const engine::Vector3 calmArms = handsCamera->WorldToScreenPoint(arms->position());
    EXPECT_LT((hands->position() - rig->position()).magnitude(), 1e-4f) << "no shake, no offset";

    CameraShakeController::Shake(CameraShakeType::Strong);
    float offset = 0.0f, angle = 0.0f, onScreen = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_LT((hands->position() - view->position()).magnitude(), 1e-4f) << "frame " << i;
        EXPECT_LT(engine::Quaternion::Angle(hands->rotation(), view->rotation()), 0.01f) << "frame " << i;
        offset = std::max(offset, (hands->position() - rig->position()).magnitude());
        angle = std::max(angle, engine::Quaternion::Angle(hands->rotation(), rig->rotation()));
        onScreen = std::max(onScreen, (handsCamera->WorldToScreenPoint(arms->position()) - calmArms).magnitude());
    }
    EXPECT_GT(offset, 0.005f);
    EXPECT_GT(angle, 0.5f);
    EXPECT_GT(onScreen, 3.0f) << "the arms move on screen while the view shakes";
}

}  // namespace
