/*
 * Drives a physical vehicle and checks that its sounds follow what it does. The fixture builds the
 * machine and lets it settle; after that VehicleSound's own Update sets the loops, until a test
 * turns it off and steps the parts by hand. Most checks read the AudioSources that VehicleSound
 * manages, and the last test listens to the result through a loopback device.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VehicleSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// 2000 frames at 1000 Hz make a 2 s clip, long enough for one-shots to outlast the impact
// cooldown. Nothing fills in its samples, so it is silent.
std::shared_ptr<AudioClip> Clip(const char* name) { return AudioClip::Create(name, 2000, 1, 1000); }

// A four-wheeled machine on a wide floor with every sound clip, run by its own Update.
class VehicleSoundTest : public kvtest::WorldTest {
protected:
    VehicleSoundTest() {
        auto* floor = GameObject::Create("Floor")->AddComponent<BoxCollider>();
        floor->SetSize({400, 1, 400});
        // The box is 1 high, so a centre at -0.5 puts its upper face at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        GameObject* chassis = GameObject::Create("Machine");
        chassis->transform()->SetPosition({0, 0.75f, 0});
        chassis->AddComponent<BoxCollider>()->SetSize({1.1f, 0.5f, 2.6f});
        chassis->AddComponent<Rigidbody>()->SetMass(300);
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.9f, 0.9f}) {
                GameObject* w = GameObject::Create(z > 0 ? "Front" : "Rear");
                w->transform()->SetParent(chassis->transform(), false);
                // The wheels sit at 0.75 - 0.2 = 0.55 above the floor, which equals the rest
                // length of 0.3 plus the radius of 0.25. The wheels at positive z steer and those
                // at negative z drive.
                w->transform()->SetLocalPosition({x, -0.2f, z});
                auto* wheel = w->AddComponent<VehicleWheel>();
                wheel->SetRadius(0.25f);
                wheel->SetSuspensionRestLength(0.3f);
                wheel->SetSteers(z > 0);
                wheel->SetDrives(z < 0);
            }
        controller = chassis->AddComponent<VehicleController>();
        sound = chassis->AddComponent<VehicleSound>();
        VehicleSound::Clips clips;
        clips.engine = Clip("engine");
        clips.highRev = Clip("high");
        clips.exhaust = Clip("exhaust");
        clips.roll = Clip("roll");
        clips.slip = Clip("slip");
        clips.drag = Clip("drag");
        clips.wind = Clip("wind");
        clips.impacts = {Clip("thud")};
        sound->SetClips(clips);
        // One second for the machine to settle and the idle loop to start, so each test begins
        // from a machine standing still.
        Frames(60);
    }
    AudioSource* Of(VehicleSoundGroup g, int i = 0) { return sound->Source(g, i); }

    VehicleController* controller = nullptr;
    VehicleSound* sound = nullptr;
};

TEST_F(VehicleSoundTest, TheLoopsFollowTheEngineAndTheSpeed) {
    AudioSource* engineLoop = Of(VehicleSoundGroup::Engine);
    ASSERT_NE(engineLoop, nullptr);
    EXPECT_EQ(engineLoop->gameObject()->transform()->parent(), sound->transform());
    EXPECT_EQ(engineLoop->spatialBlend(), 1.0f);
    EXPECT_TRUE(engineLoop->loop());
    EXPECT_TRUE(engineLoop->isPlaying()) << "idling";
    const float idlePitch = engineLoop->pitch();
    EXPECT_NEAR(idlePitch, sound->tuning().engineIdlePitch, 0.02f);
    EXPECT_FALSE(Of(VehicleSoundGroup::Wind)->isPlaying()) << "no wind standing still";

    controller->SetThrottleInput(1);
    Frames(300);
    // The checks below mean something only at speed, so a machine that did not get going stops the
    // test here.
    ASSERT_GT(controller->ForwardSpeed(), 6.0f);
    EXPECT_GT(engineLoop->pitch(), idlePitch + 0.1f);
    EXPECT_GT(engineLoop->volume(), sound->tuning().engineIdleVolume);
    for (auto g : {VehicleSoundGroup::Tyres, VehicleSoundGroup::Wind}) {
        EXPECT_TRUE(Of(g)->isPlaying());
        EXPECT_GT(Of(g)->volume(), 0.05f);
    }
    EXPECT_LT(Of(VehicleSoundGroup::Tyres, 1)->volume(), 0.05f) << "driving straight, the skis do not slide";

    // A frozen machine is silent.
    controller->SetPaused(true);
    // The loops are silenced by the component's update, not by SetPaused alone, so the world has
    // to step first.
    Frames(2);
    for (auto g : {VehicleSoundGroup::Engine, VehicleSoundGroup::Tyres, VehicleSoundGroup::Wind})
        EXPECT_FALSE(Of(g)->isPlaying());
}

TEST_F(VehicleSoundTest, GroupsPauseAndResumeAndImpactsFollowTheImpulse) {
    AudioSource* engineLoop = Of(VehicleSoundGroup::Engine);
    ASSERT_TRUE(engineLoop->isPlaying());
    // With Update off, only the calls made here change the loops, so each state below can be put
    // down to one call.
    sound->SetAutoUpdate(false);
    sound->PauseGroup(VehicleSoundGroup::Engine);
    EXPECT_TRUE(engineLoop->isPaused());
    sound->RunEngineLoop(0.1f);
    EXPECT_TRUE(engineLoop->isPaused()) << "running the loop does not undo the pause";
    sound->ResumeGroup(VehicleSoundGroup::Engine);
    EXPECT_TRUE(engineLoop->isPlaying());
    sound->StopGroup(VehicleSoundGroup::Engine);
    EXPECT_FALSE(engineLoop->isPlaying());
    sound->ResumeGroup(VehicleSoundGroup::Engine);
    EXPECT_FALSE(engineLoop->isPlaying()) << "only a paused source plays on";

    auto* templ = GameObject::Create("Template")->AddComponent<AudioSource>();
    templ->SetSpatialBlend(0.5f);
    templ->SetMaxDistance(33);
    sound->SetTemplateSource(templ);
    // A refused touch does not start the cooldown either: the impact on the next line sounds with
    // no time in between.
    EXPECT_EQ(sound->PlayImpact({0, 0, 0}, sound->tuning().impactMinImpulse * 0.5f), nullptr) << "a touch is silent";
    // The minimum itself is loud enough; only impulses below it are dropped.
    AudioSource* soft = sound->PlayImpact({1, 0, 0}, sound->tuning().impactMinImpulse);
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->maxDistance(), 33.0f) << "made from the template";
    EXPECT_EQ(soft->spatialBlend(), 0.5f);
    EXPECT_EQ(sound->PlayImpact({1, 0, 0}, 1e6f), nullptr) << "within the cooldown";
    // Moves the component's clock by exactly the cooldown, which is already enough for the next
    // impact.
    sound->RunBookkeeping(sound->tuning().impactCooldown);
    AudioSource* hard = sound->PlayImpact({1, 0, 0}, sound->tuning().impactMaxImpulse);
    ASSERT_NE(hard, nullptr);
    EXPECT_GT(hard->recentOneShots().back().volumeScale, soft->recentOneShots().back().volumeScale);
    // The first one-shot is still alive, because its 2 s clip outlasts the cooldown.
    EXPECT_EQ(sound->liveOneShots(), 2);
    // 3 s is past the end of both 2 s clips. The pointers soft and hard are not used after this.
    sound->RunBookkeeping(3);
    EXPECT_EQ(sound->liveOneShots(), 0) << "finished one-shots are cleared away";
    sound->DropImpactListener();
    sound->RunBookkeeping(1);
    // The cooldown has run out by now, so the null comes from the dropped listener.
    EXPECT_EQ(sound->PlayImpact({1, 0, 0}, 1e6f), nullptr);
}

// The snowmobile's own engine loop through a loopback device, the listener beside the machine:
// it is heard while the engine idles, louder at full throttle, and gone once stopped.
TEST_F(VehicleSoundTest, TheEngineIsHeardThroughTheDevice) {
    AudioMixer::Reset();
    auto device = AudioDevice::OpenLoopback(44100);
    ASSERT_NE(device, nullptr);
    const int system = AudioSystem::Install(*world, false);
    // Works on a copy and replaces only the engine clip. The other clips are still the silent
    // ones, so whatever is heard comes from the engine.
    VehicleSound::Clips clips = sound->clips();
    clips.engine = AudioClip::LoadContent("audio/snowmobile_engine_loop.ogg");
    ASSERT_GT(clips.engine->length(), 1.0f);
    sound->SetClips(clips);
    // Ends the loop that was running with the old clip; Update is still on and starts the engine
    // again in the frames that follow.
    sound->StopAll();
    // Steps 30 frames and then renders 22050 sample frames, half a second on both clocks, and
    // returns the RMS over both sides together.
    auto rms = [&] {
        Frames(30);
        const std::vector<float> out = device->Render(22050);
        double sum = 0;
        for (float v : out) sum += double(v) * v;
        return std::sqrt(sum / static_cast<double>(out.size()));
    };
    const double idle = rms();
    EXPECT_GT(idle, 0.01) << "the idling engine is heard 1 m from the listener";
    controller->SetThrottleInput(1);
    // The result is dropped: this half second only gives the engine time to rev up before it is
    // measured.
    rms();
    const double revving = rms();
    EXPECT_GT(revving, idle * 1.2);
    // Update has to be off before the loops are stopped, or the next frames would start them
    // again.
    sound->SetAutoUpdate(false);
    sound->StopEngineLoop();
    sound->StopEngineExtras();
    sound->StopGroup(VehicleSoundGroup::Tyres);
    sound->StopGroup(VehicleSoundGroup::Drag);
    sound->StopGroup(VehicleSoundGroup::Wind);
    EXPECT_LT(rms(), 1e-4);
    // The device is a local that lives to the end of the test, so the system is removed while it
    // still exists.
    world->RemoveSystem(system);
    AudioMixer::Reset();
}

}  // namespace
