// One frame of a driving vehicle's sound: our layer (VehicleSound's parts working out eight loops
// from the controller and the AudioSources pushing them to a loopback device) beside raw OpenAL
// calls doing the same per-frame work on eight playing sources (gain, pitch and position set from
// the same controller values by the same sums). The physics step is not in either: the machine is
// driven once to speed and then held. Release build: `make bench`.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VehicleSound.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;
constexpr int kLoops = 8;
constexpr float kDt = 1.0f / 60.0f;

std::vector<float> Tone(float hz) {
    std::vector<float> s(kRate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    return s;
}

// A four-wheeled machine on a floor, driven 5 s at full throttle.
VehicleController* Machine(World& world) {
    auto* floor = GameObject::Create("Floor", world)->AddComponent<BoxCollider>();
    floor->SetSize({2000, 1, 2000});
    floor->transform()->SetPosition({0, -0.5f, 0});
    GameObject* chassis = GameObject::Create("Machine", world);
    chassis->transform()->SetPosition({0, 0.75f, 0});
    chassis->AddComponent<BoxCollider>()->SetSize({1.1f, 0.5f, 2.6f});
    chassis->AddComponent<Rigidbody>()->SetMass(300);
    for (float x : {-0.5f, 0.5f})
        for (float z : {-0.9f, 0.9f}) {
            GameObject* w = GameObject::Create("Wheel", world);
            w->transform()->SetParent(chassis->transform(), false);
            w->transform()->SetLocalPosition({x, -0.2f, z});
            auto* wheel = w->AddComponent<VehicleWheel>();
            wheel->SetRadius(0.25f);
            wheel->SetSuspensionRestLength(0.3f);
            wheel->SetSteers(z > 0);
            wheel->SetDrives(z < 0);
        }
    auto* c = chassis->AddComponent<VehicleController>();
    c->SetThrottleInput(1);
    FrameLoop::StepFrames(world, 300, kDt);
    return c;
}

void BM_VehicleSoundFrame_OurLayer(benchmark::State& state) {
    Time::Reset();
    auto device = AudioDevice::OpenLoopback(kRate);
    if (!device) {
        state.SkipWithError("no loopback device");
        return;
    }
    World world;
    VehicleController* c = Machine(world);
    auto* sound = c->gameObject()->AddComponent<VehicleSound>();
    VehicleSound::Clips clips;
    auto clip = [](float hz) { return AudioClip::FromSamples("Tone", Tone(hz), 1, kRate); };
    clips.engine = clip(110);
    clips.highRev = clip(690);
    clips.exhaust = clip(150);
    clips.roll = clip(300);
    clips.slip = clip(2000);
    clips.drag = clip(500);
    clips.wind = clip(900);
    sound->SetClips(clips);
    sound->SetAutoUpdate(false);
    // The drag's depth is what its loops ask: the depth past which it sounds is set low so they play.
    sound->tuning().dragDepth = 0;
    std::vector<AudioSource*> sources;
    for (VehicleSoundGroup g : {VehicleSoundGroup::Engine, VehicleSoundGroup::EngineExtras, VehicleSoundGroup::Tyres,
                                VehicleSoundGroup::Drag, VehicleSoundGroup::Wind})
        for (int i = 0; i < 2; ++i)
            if (AudioSource* s = sound->Source(g, i)) sources.push_back(s);
    for (auto _ : state) {
        sound->Tick(kDt);
        for (AudioSource* s : sources) s->SyncToDevice(*device, kDt);
    }
    state.counters["loops"] = static_cast<double>(sources.size());
}
BENCHMARK(BM_VehicleSoundFrame_OurLayer)->Unit(benchmark::kMicrosecond);

void BM_VehicleSoundFrame_RawOpenAL(benchmark::State& state) {
    Time::Reset();
    World world;
    VehicleController* c = Machine(world);
    auto* open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* dev = open ? open(nullptr) : nullptr;
    if (!dev) {
        state.SkipWithError("no loopback device");
        return;
    }
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, kRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    ALCcontext* ctx = alcCreateContext(dev, attrs);
    alcMakeContextCurrent(ctx);
    std::vector<ALuint> buffers(kLoops), sources(kLoops);
    alGenBuffers(kLoops, buffers.data());
    alGenSources(kLoops, sources.data());
    for (int i = 0; i < kLoops; ++i) {
        const std::vector<float> tone = Tone(110.0f + 100.0f * static_cast<float>(i));
        alBufferData(buffers[i], AL_FORMAT_MONO_FLOAT32, tone.data(), static_cast<ALsizei>(tone.size() * sizeof(float)),
                     kRate);
        alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(buffers[i]));
        alSourcei(sources[i], AL_LOOPING, AL_TRUE);
        alSourcePlay(sources[i]);
    }
    std::vector<float> volume(kLoops, 0), pitch(kLoops, 1);
    const float k = 1.0f - std::exp(-kDt / 0.08f);
    for (auto _ : state) {
        // The same reads and sums as the layer's parts, then the three calls a source.
        const float rpm = Mathf::InverseLerp(VehicleController::kIdleRpm, VehicleController::kMaxRpm, c->EngineRpm());
        const float load = std::fabs(c->throttleInput());
        const float speed = Mathf::Clamp01(std::fabs(c->ForwardSpeed()) / c->maxSpeed());
        const float sideways = std::fabs(Vector3::Dot(c->body()->velocity(), c->transform()->right()));
        int grounded = 0;
        for (const VehicleWheel* w : c->wheels()) grounded += w->isGrounded();
        const float contact = static_cast<float>(grounded) / static_cast<float>(c->wheels().size());
        const float want[kLoops] = {Mathf::Lerp(0.35f, 0.8f, rpm) * (0.7f + 0.3f * load),
                                    Mathf::InverseLerp(0.55f, 1, rpm) * 0.4f,
                                    0.45f * load * (1 - 0.5f * rpm),
                                    0.55f * speed * contact,
                                    0.5f * Mathf::Clamp01(sideways / 4) * contact,
                                    0.5f * speed,
                                    0.5f * speed,
                                    0.45f * speed * speed};
        const float wantPitch[kLoops] = {0.75f + 1.15f * rpm, 0.8f + 0.6f * rpm, 0.85f + 0.4f * rpm, 0.7f + 0.7f * speed,
                                         0.9f, 0.8f + 0.4f * speed, 0.7f + 0.4f * speed, 0.8f + 0.5f * speed};
        const Vector3 at = c->transform()->position();
        for (int i = 0; i < kLoops; ++i) {
            volume[i] += (want[i] - volume[i]) * k;
            pitch[i] += (wantPitch[i] - pitch[i]) * k;
            alSourcef(sources[i], AL_GAIN, volume[i]);
            alSourcef(sources[i], AL_PITCH, pitch[i]);
            alSource3f(sources[i], AL_POSITION, at.x, at.y, at.z);
        }
        benchmark::DoNotOptimize(volume.data());
    }
    alDeleteSources(kLoops, sources.data());
    alDeleteBuffers(kLoops, buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx);
    alcCloseDevice(dev);
}
BENCHMARK(BM_VehicleSoundFrame_RawOpenAL)->Unit(benchmark::kMicrosecond);

}  // namespace
