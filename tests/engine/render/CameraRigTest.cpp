/*
 * Checks the chain that moves a rendered camera: virtual cameras work out a pose and lens, the
 * CameraBrain picks one, blends to it and writes the result to the Camera beside it, and
 * CameraNoise adds shake on top. The noise is first tested alone by stepping it by hand, then
 * through whole frames. The order of frames matters in the blend test, because each one uses up a
 * known share of the one-second blend. The last tests load noise profiles without a World fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Each axis holds a list of number pairs, and axes may be left out, as rotation y is here.
std::shared_ptr<const NoiseProfile> Shaky() {
    return NoiseProfile::FromJson("Shaky", Json::Parse(R"({
        "position": {"x": [[3, 0.2], [11, 0.05]], "y": [[4, 0.2]]},
        "rotation": {"x": [[5, 2]], "z": [[7, 1]]}})"));
}

// Advances before reading, so entry i is the offset after i + 1 steps and the untouched starting
// state is never recorded.
std::vector<std::pair<Vector3, Vector3>> Offsets(CameraNoise& n, int steps) {
    std::vector<std::pair<Vector3, Vector3>> out;
    for (int i = 0; i < steps; ++i) {
        n.Advance(1.0f / 60.0f);
        out.emplace_back(n.positionOffset(), n.rotationOffset());
    }
    return out;
}

class CameraRigTest : public kvtest::WorldTest {};

TEST_F(CameraRigTest, TheNoiseRepeatsForASeedAndIsZeroAtGainZero) {
    auto* a = GameObject::Create("A")->AddComponent<CameraNoise>();
    auto* b = GameObject::Create("B")->AddComponent<CameraNoise>();
    a->SetProfile(Shaky());
    b->SetProfile(Shaky());
    a->SetSeed(42);
    b->SetSeed(42);
    const auto first = Offsets(*a, 30);
    EXPECT_EQ(first, Offsets(*b, 30));
    float largest = 0;
    // Two silent generators would also compare equal, so this makes sure the matching sequences
    // hold real movement.
    for (auto& [p, r] : first) largest = std::max({largest, std::abs(p.x), std::abs(r.x)});
    EXPECT_GT(largest, 0.01f);  // it does move

    b->SetSeed(43);
    EXPECT_NE(first, Offsets(*b, 30));
    a->SetSeed(42);
    a->SetAmplitudeGain(0);
    for (auto& [p, r] : Offsets(*a, 30)) {
        EXPECT_EQ(p, Vector3::zero());
        EXPECT_EQ(r, Vector3::zero());
    }
    // Twice the frequency gain walks the same pattern twice as fast.
    a->SetAmplitudeGain(1);
    // Setting the seed again starts the pattern over; without that the samples could not line up
    // with those in first.
    a->SetSeed(42);
    a->SetFrequencyGain(2);
    const auto fast = Offsets(*a, 15);
    // After i + 1 double-speed steps the noise has covered 2 * (i + 1) normal ones, which is entry
    // 2 * i + 1 of first. For example, fast[0] matches first[1].
    for (int i = 0; i < 15; ++i) EXPECT_NEAR(fast[static_cast<size_t>(i)].first.x, first[static_cast<size_t>(2 * i + 1)].first.x, 1e-5f);
}

TEST_F(CameraRigTest, TheBrainBlendsToANewlyEnabledCameraAndFollowsTargets) {
    GameObject* camObject = GameObject::Create("Main Camera");
    auto* camera = camObject->AddComponent<Camera>();
    auto* brain = camObject->AddComponent<CameraBrain>();
    brain->SetDefaultBlend(1.0f);

    auto* head = GameObject::Create("Head")->transform();
    head->SetPosition({0, 1.7f, 0});
    auto* firstPerson = GameObject::Create("FirstPerson")->AddComponent<VirtualCamera>();
    firstPerson->SetFollow(head);
    firstPerson->SetBody(CameraBody::HardLockToTarget);
    firstPerson->SetAim(CameraAim::SameAsFollowTarget);
    firstPerson->lens().farClipPlane = 500;
    Frame(0.5f);
    // With no camera live before it, the first one is taken at once: the pose is exact after half
    // a second although the default blend lasts a whole one.
    EXPECT_EQ(brain->activeVirtualCamera(), firstPerson);
    EXPECT_EQ(camObject->transform()->position(), Vector3(0, 1.7f, 0));
    EXPECT_EQ(camera->farClipPlane(), 500);
    head->SetPosition({1, 1.7f, 0});
    Frame(0.5f);
    EXPECT_EQ(camObject->transform()->position(), Vector3(1, 1.7f, 0));

    auto* target = GameObject::Create("Bear")->transform();
    target->SetPosition({11, 0, 10});
    auto* closeUp = GameObject::Create("CloseUp")->AddComponent<VirtualCamera>();
    closeUp->transform()->SetPosition({11, 1.7f, 0});
    closeUp->SetLookAt(target);
    closeUp->SetAim(CameraAim::HardLookAt);
    closeUp->lens().fieldOfView = 40;
    Frame(0.25f);  // the blend starts here
    EXPECT_TRUE(brain->isBlending());
    // Two frames of 0.25 s make half of the one-second blend. Position x runs from 1 to 11 and
    // gives 6; the field of view runs from the default 60 to 40 and gives 50.
    Frame(0.25f);  // halfway: eased 0.5
    EXPECT_NEAR(camObject->transform()->position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(camera->fieldOfView(), 50.0f, 1e-3f);
    Frames(2, 0.25f);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(camObject->transform()->position().x, 11.0f, 1e-4f);
    const Vector3 f = camObject->transform()->forward();
    // The target at (11, 0, 10) minus the camera at (11, 1.7, 0) gives this direction.
    const Vector3 expected = Vector3(0, -1.7f, 10).normalized();
    EXPECT_NEAR(f.x, expected.x, 1e-4f);
    EXPECT_NEAR(f.y, expected.y, 1e-4f);

    closeUp->SetEnabled(false);  // back to the first-person camera, blended again
    Frame(0.25f);
    EXPECT_EQ(brain->activeVirtualCamera(), firstPerson);
    EXPECT_TRUE(brain->isBlending());
}

TEST_F(CameraRigTest, NoiseRidesOnTopOfTheLiveCameraPose) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->AddComponent<Camera>();
    camObject->AddComponent<CameraBrain>();
    auto* vcam = GameObject::Create("Player")->AddComponent<VirtualCamera>();
    auto* noise = vcam->gameObject()->AddComponent<CameraNoise>();
    Frame();
    EXPECT_EQ(camObject->transform()->position(), Vector3::zero());  // no profile, no shake
    noise->SetProfile(Shaky());
    Frames(10);
    EXPECT_NE(camObject->transform()->position(), Vector3::zero());
    // The shake goes to the output camera alone. If it were written into the virtual camera's
    // transform, offsets would pile up from frame to frame.
    EXPECT_EQ(vcam->transform()->position(), Vector3::zero());  // the rig itself stays put
}

TEST(NoiseProfileLoad, TheShippedShakesLoadAndGrowFromLightToStrong) {
    float previous = 0;
    for (const char* name : {"ShakeLight", "ShakeMedium", "ShakeStrong"}) {
        auto p = NoiseProfile::Load(name);
        ASSERT_NE(p, nullptr) << name;
        // These are ASSERTs because the next lines index into the profile. Starting from 0 also
        // forces the lightest shake to have a positive amplitude.
        ASSERT_FALSE(p->rotation[0].empty()) << name;
        EXPECT_GT(p->rotation[0][0].amplitude, previous) << name;
        previous = p->rotation[0][0].amplitude;
    }
}

TEST(NoiseProfileLoad, AMissingOrBrokenProfileIsLoggedAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(NoiseProfile::Load("NoSuchProfile"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchProfile.json"));
    // A pair with one number missing makes FromJson throw, whereas Load reports a missing file
    // through the log and a null result.
    EXPECT_THROW(NoiseProfile::FromJson("Bad", Json::Parse(R"({"position": {"x": [[1]]}})")), std::runtime_error);
}

}  // namespace
