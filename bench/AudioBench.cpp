// Mixing 32 playing sources for one second of audio (60 frames of 1/60 s at 44.1 kHz), through our
// layer (AudioSource + AudioSystem over a loopback AudioDevice, stepped by the frame loop) and
// through raw OpenAL calls doing the same work: per frame, every source's gain, pitch and
// listener-relative position set, then the frame's samples rendered.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Serves as the device rate, the clip rate and the tone length in samples, so the tones play
// without rate conversion and last one second.
constexpr int kRate = 44100;
constexpr int kSources = 32;
constexpr int kFrames = 60;
// 44100 / 60 = 735 exactly. This is an integer division, so a rate or frame count that leaves a
// remainder would render slightly less than a second per iteration.
constexpr int kFrameSamples = kRate / kFrames;

// Frequencies are whole numbers of hertz, from 220 for index 0 to 1367 for index 31, so one second
// holds whole cycles and the loop joins without a jump.
std::vector<float> Tone(int index) {
    std::vector<float> s(kRate);
    const float hz = 220.0f + 37.0f * static_cast<float>(index);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    return s;
}

// Points on a circle of radius 8 around the origin, 0.1 rad apart by index and moving 0.01 rad per
// frame: index 31 at frame 59 sits at 3.69 rad. The distance stays 8, so the raw side can divide
// by it.
Vector3 Place(int index, int frame) {
    const float a = 0.1f * static_cast<float>(index) + 0.01f * static_cast<float>(frame);
    return {8.0f * std::cos(a), 0.0f, 8.0f * std::sin(a)};
}

void BM_Mix32SourcesOneSecond_OurLayer(benchmark::State& state) {
    Time::Reset();
    // A loopback device has no hardware behind it and produces samples only when Render is called,
    // so the loop runs as fast as the mixing allows. Declared before the World, it is destroyed
    // after it.
    auto device = AudioDevice::OpenLoopback(kRate);
    if (!device) {
        state.SkipWithError("no loopback device");
        return;
    }
    World world;
    // The returned handle is kept so that the system can be removed at the end.
    const int system = AudioSystem::Install(world, false);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < kSources; ++i) {
        auto* go = GameObject::Create("Source", world);
        go->transform()->SetPosition(Place(i, 0));
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(AudioClip::FromSamples("Tone", Tone(i), 1, kRate));
        s->SetLoop(true);
        s->SetSpatialBlend(1.0f);
        // The same 50 by which the raw benchmark divides the distance to get its gain.
        s->SetMaxDistance(50.0f);
        // As the game sets it; a Doppler shift would make OpenAL resample, which the raw side
        // does not do.
        s->SetDopplerLevel(0.0f);
        s->Play();
        sources.push_back(s);
    }
    // Two floats per sample frame, left and right: 735 * 2 = 1470. Render is given the count of
    // frames, not of floats.
    std::vector<float> out(kFrameSamples * 2);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (int i = 0; i < kSources; ++i) sources[i]->transform()->SetPosition(Place(i, f));
            // Must run between the moves and Render: the step is where the audio system passes the
            // new positions on. It advances 1/60 s, the same span as the 735 samples rendered
            // next.
            FrameLoop::Step(world, 1.0f / kFrames);
            device->Render(out.data(), kFrameSamples);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Done while both the world and the device still exist.
    world.RemoveSystem(system);
    // One item is one source mixed for one second, so the items rate of the two mixing benchmarks
    // can be compared directly.
    state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_Mix32SourcesOneSecond_OurLayer)->Unit(benchmark::kMillisecond);

// The same 60 frames of the same world with no sound at all: the share of the first figure that
// is the frame loop's own work, not audio.
void BM_SameFramesWithoutSound(benchmark::State& state) {
    // Moves the same number of objects along the same path, but opens no device and adds no
    // AudioSource or audio system.
    Time::Reset();
    World world;
    std::vector<Transform*> transforms;
    for (int i = 0; i < kSources; ++i) transforms.push_back(GameObject::Create("Source", world)->transform());
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f) {
            for (int i = 0; i < kSources; ++i) transforms[i]->SetPosition(Place(i, f));
            FrameLoop::Step(world, 1.0f / kFrames);
        }
}
BENCHMARK(BM_SameFramesWithoutSound)->Unit(benchmark::kMillisecond);

void BM_Mix32SourcesOneSecond_RawOpenAL(benchmark::State& state) {
    // Loopback functions are an OpenAL extension, so they are looked up at run time and either may
    // come back null.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !render) {
        state.SkipWithError("no loopback device");
        return;
    }
    // Key and value pairs ended by 0. Channels, type and rate define what render writes, so they
    // must agree with the stereo float buffer below. HRTF and the limiter are switched off to keep
    // their cost out of the mix.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, kRate, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    alcMakeContextCurrent(context);
    // The loop computes gain from distance itself; with a distance model on, OpenAL could
    // attenuate a second time.
    alDistanceModel(AL_NONE);
    ALuint sources[kSources], buffers[kSources];
    alGenSources(kSources, sources);
    alGenBuffers(kSources, buffers);
    for (int i = 0; i < kSources; ++i) {
        const auto data = Tone(i);
        // OpenAL copies the samples, so the vector may go at the end of each pass.
        alBufferData(buffers[i], AL_FORMAT_MONO_FLOAT32, data.data(), static_cast<ALsizei>(data.size() * sizeof(float)),
                     kRate);
        alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(buffers[i]));
        alSourcei(sources[i], AL_LOOPING, AL_TRUE);
        // Positions are then read relative to the listener, so no listener pose has to be set.
        alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcePlay(sources[i]);
    }
    std::vector<float> out(kFrameSamples * 2);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            for (int i = 0; i < kSources; ++i) {
                const Vector3 p = Place(i, f);
                const float d = p.magnitude();
                // Linear fall-off reaching zero at 50: at the constant distance of 8 the gain is 1
                // - 8 / 50 = 0.84.
                alSourcef(sources[i], AL_GAIN, 1.0f - d / 50.0f);
                alSourcef(sources[i], AL_PITCH, 1.0f);
                // Only the direction is passed, as a unit vector: source 0 at frame 0 goes from
                // (8, 0, 0) to (1, 0, 0). OpenAL's default listener faces -z, hence the flipped
                // sign.
                alSource3f(sources[i], AL_POSITION, p.x / d, p.y / d, -p.z / d);
            }
            render(device, out.data(), kFrameSamples);
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Order matters: a buffer still attached to a source cannot be deleted, both deletions need
    // the current context, and the context must be released and destroyed before its device
    // closes.
    alDeleteSources(kSources, sources);
    alDeleteBuffers(kSources, buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_Mix32SourcesOneSecond_RawOpenAL)->Unit(benchmark::kMillisecond);

}  // namespace
