// The first-person hands as shipped in content/: the model, its clips and its controller, driven
// the way the hands view drives them, and drawn by a hands camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationPrefabs.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Hears the hands' four clip events in order.
class HandsSignals : public Behaviour {
public:
    // Registers once per process. The names must be the ones the clips' events call, or the
    // signals are not heard.
    HandsSignals() {
        static const bool registered = [] {
            AnimationEvents::Register<HandsSignals>("StartHitSignal", &HandsSignals::StartHitSignal);
            AnimationEvents::Register<HandsSignals>("HitSignal", &HandsSignals::HitSignal);
            AnimationEvents::Register<HandsSignals>("ShotSignal", &HandsSignals::ShotSignal);
            AnimationEvents::Register<HandsSignals>("FinishShot", &HandsSignals::FinishShot);
            return true;
        }();
        (void)registered;
    }
    void StartHitSignal() { heard.push_back("StartHitSignal"); }
    void HitSignal() { heard.push_back("HitSignal"); }
    void ShotSignal() { heard.push_back("ShotSignal"); }
    void FinishShot() {
        heard.push_back("FinishShot");
        // Shot is a bool and not a trigger, so it stays set until someone clears it. The test
        // below expects a single pair of shot signals while it is raised once.
        GetComponent<Animator>()->SetBool("Shot", false);  // as the hands view does
    }
    std::vector<std::string> heard;
};

class HandsModelTest : public kvtest::WorldTest {
protected:
    HandsModelTest() {
        // Both registrations must come before Instantiate, which looks up "Model" by name.
        RegisterRenderPrefabs();
        RegisterAnimationPrefabs();
        camera = GameObject::Create("Hands Camera")->AddComponent<Camera>();
        camera->SetNearClipPlane(0.05f);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // Black lets the drawing test tell the pixels of a hand from empty background.
        camera->SetBackgroundColor(Color::black());
        // Opened just before the model is built, so the count below holds what loading logged and
        // nothing from the setup above.
        LogCapture log;
        hands = Instantiate("Model", camera->transform(),
                            Json::Object({{"model", "PlayerHands"}, {"controller", "PlayerHands"}}), "Hands");
        animator = hands->GetComponent<Animator>();
        signals = hands->AddComponent<HandsSignals>();
        loadWarnings = static_cast<int>(log.Entries().size());
    }
    ~HandsModelTest() override {
        // Render settings and screen size are static and would otherwise carry over into the next
        // test.
        RenderSettings::Reset();
        Screen::Reset();
    }
    Transform* Part(const char* path) const { return hands->transform()->Find(path); }

    Camera* camera;
    GameObject* hands;
    Animator* animator;
    HandsSignals* signals;
    int loadWarnings = 0;
};

TEST_F(HandsModelTest, TheControllerHasEveryParameterAndStateTheHandsViewNames) {
    // Asserted and not merely expected, since the lines below dereference the animator and its
    // controller.
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(loadWarnings, 0);
    const auto& c = *animator->runtimeAnimatorController();
    for (const char* name : {"Walk", "Run", "Hit", "LiftToAim", "Aim", "Shot", "Axe", "Pickaxe", "Knife", "Torch", "Bow",
                             "CompoundBow", "Rifle", "Pistol", "Shotgun", "LumberjackCoef", "MinerCoef"})
        EXPECT_GE(c.FindParameter(Animator::StringToHash(name)), 0) << name;
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Change")));
    for (const char* part : {"RightArm/Sleeve", "RightArm/Hand", "LeftArm/Sleeve", "LeftArm/Hand"})
        EXPECT_NE(Part(part), nullptr) << part;
}

TEST_F(HandsModelTest, ASwingAndAShotRaiseTheirSignalsInOrder) {
    animator->SetBool("Axe", true);
    animator->SetBool("Hit", true);
    Frames(30);  // half a second: into the first swing
    // Sampled in mid-swing, because the arm has returned by the time the other checks run.
    const Vector3 swinging = Part("RightArm")->localPosition();
    Frames(30);
    // Clearing Hit stops further swings, and the second that follows lets the current one finish
    // and reach Idle.
    animator->SetBool("Hit", false);
    Frames(60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // Hit was held for a whole second, so more than one swing may have signalled; only the first
    // two entries are compared, and the assert keeps those indexes valid.
    ASSERT_GE(signals->heard.size(), 2u);
    EXPECT_EQ(signals->heard[0], "StartHitSignal");
    EXPECT_EQ(signals->heard[1], "HitSignal");
    EXPECT_NE(swinging, Vector3(0.24f, -0.2f, 0.2f));
    // The grip layer closes the right hand around the axe.
    EXPECT_LT(Part("RightArm/Hand")->localScale().z, 0.12f);

    // Emptied so that the shot's signals can be compared as an exact list.
    signals->heard.clear();
    animator->SetBool("Axe", false);
    animator->SetBool("Rifle", true);
    animator->SetBool("LiftToAim", true);
    Frames(20);
    EXPECT_EQ(animator->currentStateName(), "Aim");
    animator->SetBool("Shot", true);
    Frames(40);
    EXPECT_EQ(signals->heard, (std::vector<std::string>{"ShotSignal", "FinishShot"}));
    // LiftToAim is still set, so the hands go back to Aim after the shot and not to Idle.
    EXPECT_EQ(animator->currentStateName(), "Aim");
}

TEST_F(HandsModelTest, TheHandsAreDrawnInTheLowerCornersOfTheirCamera) {
    // The size is set before the frames and the capture, because the projected points and the
    // picture's pixels must agree.
    Screen::SetSize(320, 180);
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetEulerAngles({50, 30, 0});
    Frames(5);
    // Setting this variable to a path saves the picture for a look by eye; the checks run either
    // way.
    if (const char* dump = std::getenv("KELVARO_HANDS_PNG")) TakeScreenshot(*world, dump, nullptr);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    std::string error;
    if (!CaptureScreen(*world, rgba, width, height, &error)) {
        // Only a machine without a usable graphics context skips; any other capture error is a
        // failure.
        if (GraphicsDevice::CaptureUnavailable()) GTEST_SKIP() << error;
        FAIL() << error;
    }
    // Points have y upwards from the bottom, while the pixel rows run from the top, so y is
    // flipped: at 320 x 180 the point (160, 30) reads row 149, byte (149 x 320 + 160) x 4 =
    // 191360. The clamp keeps the index inside the buffer, so a point off the screen reads the
    // nearest edge pixel.
    auto at = [&](Vector3 p) {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(p.y), 0, height - 1);
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return Color{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
    };
    for (const char* hand : {"RightArm/Hand", "LeftArm/Hand"}) {
        const Vector3 p = camera->WorldToScreenPoint(Part(hand)->position());
        EXPECT_GT(p.y, 0);
        EXPECT_LT(p.y, height / 2.0f) << hand;  // low in the view
        const Color c = at(p);
        // Lit skin: clearly not the black background, warmer than it is blue.
        EXPECT_GT(c.r, 0.1f) << hand;
        EXPECT_GT(c.r, c.b) << hand;
    }
    // The x checks catch swapped or mirrored arms, which the colour checks alone would let
    // through.
    EXPECT_LT(camera->WorldToScreenPoint(Part("LeftArm/Hand")->position()).x, width / 2.0f);
    EXPECT_GT(camera->WorldToScreenPoint(Part("RightArm/Hand")->position()).x, width / 2.0f);
    // At 320 x 180 this is the point (160, 135), in the upper half, where the sum of the three
    // channels must be close to black.
    const Color middle = at({width / 2.0f, height * 0.75f, 0});
    EXPECT_LT(middle.r + middle.g + middle.b, 0.05f);  // the view stays clear above the hands
}

}  // namespace
