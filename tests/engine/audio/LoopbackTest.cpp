/*
 * Renders the engine's audio into memory through a loopback device and judges the samples that
 * come out. Two clocks run side by side: Frame() and Frames() step the world, with its source
 * clocks and the installed audio system, while Render() moves only the device forward. A test has
 * to advance each by the right amount, and a change that the system passes on needs a Frame()
 * before it is measured. Clips of known shape, a steady tone or a rising ramp, turn level,
 * position and pitch into numbers that can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPrefabs.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The device and the generated clips share this rate by default, so one clip frame is one output
// frame at normal pitch.
constexpr int kRate = 44100;

// The peaks and the sounding range cover the whole buffer; only the RMS keeps to the window given
// to Measured. Both sounding fields stay -1 when the buffer is silent.
struct Measure {
    float peakLeft = 0, peakRight = 0;
    double rmsLeft = 0, rmsRight = 0;
    int firstSounding = -1, lastSounding = -1;  // sample frames
};

// Over interleaved stereo; the RMS is taken over the frames in [from, to).
Measure Measured(const std::vector<float>& out, int from = 0, int to = -1) {
    Measure m;
    const int frames = static_cast<int>(out.size() / 2);
    if (to < 0) to = frames;
    double sumL = 0, sumR = 0;
    for (int i = 0; i < frames; ++i) {
        const float l = out[2 * i], r = out[2 * i + 1];
        m.peakLeft = std::max(m.peakLeft, std::fabs(l));
        m.peakRight = std::max(m.peakRight, std::fabs(r));
        // Either side above the threshold makes a frame count as sounding, so a sound panned fully
        // to one side is still found.
        if (std::fabs(l) > 1e-4f || std::fabs(r) > 1e-4f) {
            if (m.firstSounding < 0) m.firstSounding = i;
            m.lastSounding = i;
        }
        if (i >= from && i < to) {
            sumL += double(l) * l;
            sumR += double(r) * r;
        }
    }
    // An empty window would divide by zero; with at least 1 here it gives an RMS of 0.
    const int n = std::max(1, to - from);
    m.rmsLeft = std::sqrt(sumL / n);
    m.rmsRight = std::sqrt(sumR / n);
    return m;
}

// A sine's RMS is its amplitude divided by the square root of 2, which gives the tests an exact
// level to expect. The sample count is truncated: 0.5 s at 44100 Hz is 22050 samples.
std::shared_ptr<AudioClip> Tone(float seconds, float amplitude, float hz = 440.0f, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
    return AudioClip::FromSamples("Tone", s, 1, rate);
}

// A rising line from 0 to 1: the output's value tells where in the clip playback is.
std::shared_ptr<AudioClip> Ramp(float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    // The last value stays just below 1: in a one-second ramp it is 44099 / 44100.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(i) / static_cast<float>(s.size());
    return AudioClip::FromSamples("Ramp", s, 1, kRate);
}

class LoopbackTest : public kvtest::WorldTest {
protected:
    LoopbackTest() {
        // The mixer's settings are static and outlive a test, so they are reset both before and
        // after each one.
        AudioMixer::Reset();
        device = AudioDevice::OpenLoopback(kRate);
        systemId = AudioSystem::Install(*world, false);
    }
    ~LoopbackTest() override {
        // A test may already have destroyed the world, as ASourceDestroyedWhilePlayingStopsAtOnce
        // does. The device member is destroyed only after this body, so the system is removed
        // while the device is still there.
        if (world) world->RemoveSystem(systemId);
        AudioMixer::Reset();
    }
    // The result is interleaved stereo, two floats for each frame: 0.25 s gives 11025 frames and
    // 22050 floats. The world does not step here, so source clocks stand still.
    std::vector<float> Render(float seconds) { return device->Render(static_cast<int>(seconds * kRate)); }
    // The default blend of 0 gives a centred sound whatever the position; the tests that need
    // distance and direction pass 1.
    AudioSource* Speaker(Vector3 at = {}, float blend = 0.0f) {
        auto* go = GameObject::Create("Speaker");
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->SetSpatialBlend(blend);
        return s;
    }

    std::unique_ptr<AudioDevice> device;
    int systemId = 0;
};

TEST_F(LoopbackTest, AOneShotOfAKnownToneComesOutAtItsLevelForItsLength) {
    ASSERT_NE(device, nullptr);
    AudioSource* source = Speaker();
    auto tone = Tone(0.5f, 0.8f);
    source->PlayOneShot(tone, 1.0f);
    auto full = Render(1.0f);
    source->PlayOneShot(tone, 0.5f);
    auto half = Render(1.0f);
    // Judged away from the edges, where OpenAL ramps the gain in.
    Measure f = Measured(full, kRate / 10, kRate * 4 / 10);
    Measure m = Measured(half, kRate / 10, kRate * 4 / 10);
    // A centred mono sound is split between the sides by OpenAL's pan law: somewhere between
    // half of it on each side and equal power (1/sqrt(2)).
    const double toneRms = 0.8 / std::numbers::sqrt2;
    // The tone's RMS is about 0.566, so each side must lie between about 0.283 and 0.407. The
    // factor 0.72 leaves a little room above 1/sqrt(2).
    EXPECT_GT(f.rmsLeft, toneRms * 0.5);
    EXPECT_LT(f.rmsLeft, toneRms * 0.72);
    EXPECT_NEAR(f.rmsLeft, f.rmsRight, 1e-4);
    EXPECT_NEAR(m.rmsLeft, f.rmsLeft * 0.5, f.rmsLeft * 0.005) << "the one-shot's volume scales it";
    EXPECT_NEAR(m.rmsRight, f.rmsRight * 0.5, f.rmsRight * 0.005);
    EXPECT_NEAR(m.lastSounding - m.firstSounding, kRate / 2, kRate / 200) << "half a second, as the clip";
    // No frame is stepped between PlayOneShot and Render, so the sound has to reach the device
    // within the call itself.
    EXPECT_LE(m.firstSounding, 64);
    // Both one-shots have run out on the device, yet they still count here, because finished
    // voices are collected when the world steps.
    EXPECT_EQ(source->sounding(), 2);
    Frame();
    EXPECT_EQ(source->sounding(), 0) << "a finished one-shot gives its OpenAL source back";
}

TEST_F(LoopbackTest, SilencedSourcesStaySilent) {
    struct Case {
        const char* name;
        void (*silence)(AudioSource&);
    } cases[] = {
        {"volume 0", [](AudioSource& s) { s.SetVolume(0.0f); }},
        {"mute", [](AudioSource& s) { s.SetMute(true); }},
        {"sound group muted", [](AudioSource&) { AudioMixer::SetMuted(AudioGroup::Sound, true); }},
        {"master volume 0", [](AudioSource&) { AudioMixer::SetMasterVolume(0.0f); }},
    };
    auto tone = Tone(0.3f, 0.8f);
    for (const Case& c : cases) {
        // Two of the cases change the mixer for everyone, so it is reset before each case or their
        // silence would hide a failure in the next one.
        AudioMixer::Reset();
        AudioSource* source = Speaker();
        c.silence(*source);
        source->SetClip(tone);
        // The clip and a one-shot play together, so each way of silencing has to reach both kinds
        // of voice.
        source->Play();
        source->PlayOneShot(tone);
        Frame();
        Measure m = Measured(Render(0.25f));
        // Peaks are never negative, so a sum of exactly 0 means that both sides are silent.
        EXPECT_EQ(m.peakLeft + m.peakRight, 0.0f) << c.name;
        DestroyImmediate(source->gameObject());
    }
}

TEST_F(LoopbackTest, TheMusicGroupMutesOnlyMusic) {
    AudioSource* music = Speaker();
    music->SetGroup(AudioGroup::Music);
    // The renders below add up to 0.4 s, so the 1 s tone cannot end before the last measurement.
    music->SetClip(Tone(1.0f, 0.5f));
    music->Play();
    AudioMixer::SetMuted(AudioGroup::Music, true);
    Frame();
    EXPECT_EQ(Measured(Render(0.1f)).peakLeft, 0.0f);
    AudioMixer::SetMuted(AudioGroup::Music, false);
    AudioMixer::SetVolume(AudioGroup::Music, 0.5f);
    Frame();
    Render(0.05f);  // past the gain ramp
    Measure half = Measured(Render(0.1f));
    AudioMixer::SetVolume(AudioGroup::Music, 1.0f);
    Frame();
    Render(0.05f);
    Measure full = Measured(Render(0.1f));
    // Comparing two renders of the same source cancels the pan law, leaving only the group's
    // volume.
    EXPECT_NEAR(half.rmsLeft, full.rmsLeft * 0.5, full.rmsLeft * 0.01);
}

TEST_F(LoopbackTest, ThreeDSoundsRollOffToSilenceAndSoundFromTheirSide) {
    auto tone = Tone(1.0f, 0.8f);
    // Plays the tone from one position and returns its levels. The first 0.05 s is thrown away so
    // that the gain ramp is not measured, and the source is destroyed at once so that it cannot be
    // heard in the next call.
    auto levels = [&](Vector3 at) {
        AudioSource* s = Speaker(at, 1.0f);
        s->SetMaxDistance(20.0f);
        s->SetClip(tone);
        s->Play();
        Frame();
        Render(0.05f);
        Measure m = Measured(Render(0.2f));
        DestroyImmediate(s->gameObject());
        return m;
    };
    // The listener stands at the origin looking along +z.
    Measure far = levels({0, 0, 25});
    EXPECT_EQ(far.peakLeft + far.peakRight, 0.0f) << "beyond the max distance";
    Measure right = levels({3, 0, 0});
    EXPECT_GT(right.rmsRight, right.rmsLeft * 2) << "a source to the right is heard on the right";
    Measure left = levels({-3, 0, 0});
    EXPECT_GT(left.rmsLeft, left.rmsRight * 2);
    Measure farther = levels({10, 0, 0});
    EXPECT_GT(right.rmsRight, farther.rmsRight * 1.5) << "nearer is louder";

    // The ear is the camera's: turned around, the right-hand source is on its left.
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->SetEulerAngles({0, 180, 0});
    Measure turned = levels({3, 0, 0});
    EXPECT_GT(turned.rmsLeft, turned.rmsRight * 2);
}

TEST_F(LoopbackTest, PauseAndUnPauseResumeWhereTheSoundWas) {
    AudioSource* source = Speaker();
    source->SetClip(Ramp(1.0f));
    source->Play();
    // 15 frames move the source's clock by 0.25 s, and the render below moves the device by the
    // same amount, so the two agree when the pause comes.
    Frames(15);
    auto before = Render(0.25f);
    source->Pause();
    EXPECT_EQ(Measured(Render(0.25f)).peakLeft, 0.0f) << "paused";
    Frames(30);
    source->UnPause();
    // There is no Frame() after Pause or UnPause in this test, so both have to act on the voice
    // directly.
    auto after = Render(0.01f);
    // The last float is the right side of the last frame; the one before it is the left side, to
    // match after[0].
    const float lastBefore = before[before.size() - 2];
    EXPECT_NEAR(after[0], lastBefore, 0.01f) << "the ramp goes on from where it stopped";
    // A ramp at 0.25 split by the pan law is at least 0.125, so this shows that sound was really
    // playing and that the comparison above is not silence against silence.
    EXPECT_GT(lastBefore, 0.05f);
    EXPECT_NEAR(source->time(), 0.25f, 1.5f / 60.0f) << "the model agrees: the paused frames did not count";
}

TEST_F(LoopbackTest, APausedDeviceIsSilentAndGoesOnWhereItWas) {
    AudioSource* source = Speaker();
    source->SetClip(Ramp(1.0f));
    source->Play();
    auto before = Render(0.25f);
    // The source is not told of this pause; only the device stops consuming samples.
    device->SetPaused(true);
    EXPECT_EQ(Measured(Render(0.25f)).peakLeft, 0.0f);
    device->SetPaused(false);
    EXPECT_NEAR(Render(0.01f)[0], before[before.size() - 2], 0.01f);
}

TEST_F(LoopbackTest, ASourcePlayedBeforeTheDeviceOpenedStartsWhereItsClockIs) {
    // With no device the source has no voice, but its clock still runs. The Frame() after the
    // device is opened again lets the system start a voice at the clock's position rather than at
    // 0.
    device.reset();
    AudioSource* source = Speaker();
    source->SetClip(Ramp(1.0f));
    source->Play();
    Frames(30);
    device = AudioDevice::OpenLoopback(kRate);
    Frame();
    auto out = Render(0.01f);
    // Half a second in (plus the frame just stepped): the ramp stands at about half its height,
    // scaled by the centre pan.
    const float centre = Measured(out).peakLeft / static_cast<float>(source->time());
    EXPECT_GT(centre, 0.5f);
    EXPECT_LT(centre, 0.72f);
    // 30 frames without a device and one with it make 31/60 s, about 0.517.
    EXPECT_NEAR(source->time(), 31.0f / 60.0f, 1e-3f);
}

TEST_F(LoopbackTest, TheGamesPauseHoldsOnlySourcesThatFollowIt) {
    auto tone = Tone(2.0f, 0.5f);
    AudioSource* follows = Speaker();
    follows->SetPausesWithGame(true);
    follows->SetClip(tone);
    follows->Play();
    Frame();
    Time::SetTimeScale(0.0f);
    Frame();
    EXPECT_EQ(Measured(Render(0.1f)).peakLeft, 0.0f);
    // The hold shows as not playing, yet no call to Play or UnPause follows: the source goes on by
    // itself once the time scale is back.
    EXPECT_FALSE(follows->isPlaying());
    Time::SetTimeScale(1.0f);
    Frame();
    EXPECT_GT(Measured(Render(0.1f)).peakLeft, 0.1f);

    follows->SetPausesWithGame(false);
    Time::SetTimeScale(0.0f);
    Frame();
    EXPECT_GT(Measured(Render(0.1f)).peakLeft, 0.1f) << "a menu click plays through the pause";
    // The time scale is static, so it is put back before the test ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(LoopbackTest, ASourceDestroyedWhilePlayingStopsAtOnce) {
    auto tone = Tone(1.0f, 0.5f);
    AudioSource* immediate = Speaker();
    immediate->SetClip(tone);
    immediate->SetLoop(true);
    immediate->Play();
    immediate->PlayOneShot(tone);
    AudioSource* deferred = Speaker();
    deferred->SetClip(tone);
    deferred->Play();
    EXPECT_GT(Measured(Render(0.05f)).peakLeft, 0.1f);

    DestroyImmediate(immediate->gameObject());
    // Destroy is deferred, so this object goes with the Frame() below, whereas DestroyImmediate
    // has already taken the other one.
    Destroy(deferred->gameObject());
    Frame();
    EXPECT_EQ(Measured(Render(0.1f)).peakLeft, 0.0f);
    // Three voices are checked here: the looping clip, the one-shot on the same object, and the
    // clip on the deferred object.
    EXPECT_EQ(device->voiceCount(), 0) << "their OpenAL sources were freed";
    world.reset();
    EXPECT_EQ(device->bufferCount(), 1) << "the clip is still held here";
    tone.reset();
    // All three voices shared one buffer for the one clip. Dropping the last reference does not
    // free it by itself; this call does, once no one holds the clip.
    device->CollectBuffers();
    EXPECT_EQ(device->bufferCount(), 0);
}

TEST_F(LoopbackTest, ADelayedPlayStartsAfterItsDelay) {
    AudioSource* source = Speaker();
    source->SetClip(Tone(1.0f, 0.5f));
    source->PlayDelayed(0.5f);
    // A source waiting out its delay already counts as playing, although nothing is heard yet.
    EXPECT_TRUE(source->isPlaying());
    Frames(20);
    EXPECT_EQ(Measured(Render(0.1f)).peakLeft, 0.0f);
    // The delay is 30 frames: 20 have passed and these 12 make 32. The render in between does not
    // count towards it.
    Frames(12);
    EXPECT_GT(Measured(Render(0.1f)).peakLeft, 0.1f);
}

TEST_F(LoopbackTest, AnApproachingSourceSoundsHigher) {
    // Zero crossings of one side over a few frames, as a measure of the heard frequency.
    auto crossings = [&](float speed, float doppler) {
        AudioSource* s = Speaker({0, 0, 100}, 1.0f);
        s->SetDopplerLevel(doppler);
        s->SetClip(Tone(2.0f, 0.5f, 1000.0f));
        s->SetLoop(true);
        s->Play();
        int count = 0;
        for (int f = 0; f < 12; ++f) {
            // The source closes in by speed / 60 units before each frame, which is about 0.83 at a
            // speed of 50, and the render covers the same 1/60 s.
            s->transform()->SetPosition({0, 0, 100 - speed * (f + 1) / 60.0f});
            Frame();
            auto out = Render(1.0f / 60.0f);
            if (f < 2) continue;  // the first frame has no speed yet
            // Steps through the left samples only and adds 1 for each change of sign. Ten counted
            // frames of a 1000 Hz tone give roughly 333 changes.
            for (size_t i = 2; i < out.size(); i += 2) count += (out[i - 2] < 0) != (out[i] < 0);
        }
        DestroyImmediate(s->gameObject());
        return count;
    };
    const int still = crossings(0.0f, 1.0f);
    const double approaching = crossings(50.0f, 1.0f);
    // The Doppler ratio for a source nearing a still listener is c / (c - v), here 343.3 / 293.3,
    // or about 1.17.
    EXPECT_NEAR(approaching / still, 343.3 / (343.3 - 50.0), 0.02);
    EXPECT_NEAR(crossings(50.0f, 0.0f), still, 2) << "a Doppler level of 0 keeps the pitch";
}

TEST_F(LoopbackTest, AChangedProceduralClipPlaysItsNewSamples) {
    auto clip = AudioClip::Create("Made", kRate / 2, 1, kRate);
    AudioSource* source = Speaker();
    source->SetClip(clip);
    source->Play();
    // A clip fresh from Create is silent. Playing it first means that the device has already met
    // the old samples when SetData changes them.
    EXPECT_EQ(Measured(Render(0.1f)).peakLeft, 0.0f);
    clip->SetData(std::vector<float>(kRate / 2, 0.5f));
    source->Play();
    // A constant 0.5 is at least 0.25 on each side after the pan law, so 0.2 is passed only if the
    // new samples are used.
    EXPECT_GT(Measured(Render(0.1f)).peakLeft, 0.2f);
}

TEST_F(LoopbackTest, BrokenOrMissingFilesPlayAsSilenceAndAreLoggedOnce) {
    const auto dir = std::filesystem::path(KELVARO_TEST_BINARY_DIR) / "broken-audio";
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the loop loads them.
    std::ofstream(dir / "broken.ogg", std::ios::binary) << "OggS but nothing a decoder can use";
    std::ofstream(dir / "empty.wav", std::ios::binary);
    for (const char* file : {"broken.ogg", "empty.wav", "missing.wav"}) {
        LogCapture log;
        const std::string path = (dir / file).string();
        auto clip = AudioClip::Load(dir / file);
        // A file that cannot be decoded still gives a clip, one of length 0, so callers can set
        // and play it without a null check.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->length(), 0.0f);
        EXPECT_EQ(log.Count("[AudioClip] cannot play " + path), 1) << file;
        AudioClip::Load(dir / file);
        EXPECT_EQ(log.Count("[AudioClip] cannot play " + path), 1) << "logged once: " << file;
        AudioSource* source = Speaker();
        source->SetClip(clip);
        source->Play();
        source->PlayOneShot(clip);
        Frame();
        EXPECT_EQ(Measured(Render(0.1f)).peakLeft, 0.0f) << file;
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(LoopbackTest, NaNVolumesAndPitchesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AudioSource* source = Speaker();
    source->SetVolume(0.5f);
    source->SetPitch(1.5f);
    // Captures only what follows, after the valid values that have to survive the refusals.
    LogCapture log;
    source->SetVolume(nan);
    source->SetPitch(nan);
    source->PlayOneShot(Tone(0.2f, 0.5f), nan);
    AudioMixer::SetMasterVolume(nan);
    AudioMixer::SetVolume(AudioGroup::Music, nan);
    EXPECT_EQ(source->volume(), 0.5f);
    EXPECT_EQ(source->pitch(), 1.5f);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_EQ(AudioMixer::masterVolume(), 1.0f);
    EXPECT_EQ(AudioMixer::volume(AudioGroup::Music), 1.0f);
    EXPECT_EQ(log.Count("[AudioSource] a NaN volume was refused: Speaker"), 1);
    EXPECT_EQ(log.Count("[AudioSource] a NaN pitch was refused: Speaker"), 1);
    EXPECT_EQ(log.Count("[AudioSource] a NaN one-shot volume was refused: Speaker"), 1);
    // One line for the master volume and one for the Music group.
    EXPECT_EQ(log.Count("[AudioMixer] a NaN volume"), 2);
}

TEST_F(LoopbackTest, ASceneSoundTakesItsValuesAndStartsWithTheScene) {
    // The prefab name in the JSON has to be registered before the scene is loaded.
    RegisterAudioPrefabs();
    auto scene = Json::Parse(R"({"objects":[
        {"name":"Wind","prefab":"AudioSource","values":{"clip":"audio/wind_loop.ogg","loop":true,"volume":0.45}},
        {"name":"Tune","prefab":"AudioSource","values":{"clip":"audio/music_day.ogg","group":"Music",
         "playOnAwake":false,"spatialBlend":1,"maxDistance":30}},
        {"name":"Odd","prefab":"AudioSource","values":{"group":"Radio"}}
    ]})");
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Sounds", scene));
    auto* wind = world->FindByPath("Wind")->GetComponent<AudioSource>();
    auto* tune = world->FindByPath("Tune")->GetComponent<AudioSource>();
    EXPECT_EQ(wind->volume(), 0.45f);
    EXPECT_TRUE(wind->loop());
    // Wind gives no playOnAwake and starts with the load, before any frame; Tune turns it off and
    // stays still.
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_FALSE(tune->isPlaying());
    EXPECT_EQ(tune->group(), AudioGroup::Music);
    EXPECT_EQ(tune->maxDistance(), 30.0f);
    EXPECT_TRUE(log.Contains("[AudioSource] Odd: no mix group named \"Radio\"; it plays as Sound"));
    Frame();
    EXPECT_GT(Measured(Render(0.5f)).peakLeft, 0.01f) << "the wind is heard";
}

}  // namespace

// A mono 16-bit WAV of a rising ramp, long enough to be streamed.
std::filesystem::path WriteRampWav(const std::string& file, float seconds, int rate) {
    // Each caller passes its own file name, so no test writes over another's file.
    const auto dir = std::filesystem::path(KELVARO_TEST_BINARY_DIR) / "stream-audio";
    std::filesystem::create_directories(dir);
    const auto path = dir / file;
    const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    std::ofstream out(path, std::ios::binary);
    // These write the value's bytes in the machine's own order, while WAV fields are
    // little-endian, so the header relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus 2 bytes a sample.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    // The format chunk in order: its size of 16, PCM, one channel, the rate, bytes per second,
    // bytes per frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    // Samples rise from 0 to just under 20000. The double factor keeps the product from
    // overflowing, and the cast through int16_t keeps the signed bit pattern.
    for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(20000.0 * i / frames)));
    return path;
}

TEST_F(LoopbackTest, APreparedClipHasItsBufferBeforeItsFirstPlayAndThePlayUsesIt) {
    auto tone = Tone(0.3f, 0.8f);
    EXPECT_EQ(device->bufferCount(), 0);
    // True means that the clip needs no more preparing, not that a buffer was made: the empty and
    // the streamed clip below return true and leave the count at 1.
    EXPECT_TRUE(device->Prepare(tone));
    EXPECT_EQ(device->bufferCount(), 1);
    EXPECT_TRUE(device->Prepare(tone));
    EXPECT_EQ(device->bufferCount(), 1) << "prepared once";
    Speaker()->PlayOneShot(tone);
    EXPECT_GT(Measured(Render(0.1f)).peakLeft, 0.1f);
    EXPECT_EQ(device->bufferCount(), 1) << "the play found the prepared buffer";
    // Nothing to hand over: an empty clip, and a long one that streams from its file.
    EXPECT_TRUE(device->Prepare(AudioClip::Create("empty", 0, 1, kRate)));
    EXPECT_TRUE(device->Prepare(AudioClip::Load(WriteRampWav("ramp12p.wav", 12.0f, 8000))));
    EXPECT_EQ(device->bufferCount(), 1);
}

TEST_F(LoopbackTest, ALongClipStreamsFromItsFileAndSoundsAsTheWholeDecodedOne) {
    const auto path = WriteRampWav("ramp12.wav", 12.0f, 8000);
    auto streamed = AudioClip::Load(path);
    auto whole = AudioClip::Load(path, false);
    ASSERT_TRUE(streamed->streamed());
    EXPECT_TRUE(streamed->data().empty()) << "nothing decoded at load";
    EXPECT_FALSE(whole->streamed());
    EXPECT_FLOAT_EQ(streamed->length(), whole->length());

    AudioSource* source = Speaker();
    source->PlayOneShot(whole);
    const auto expected = Render(12.5f);
    Frame();
    source->PlayOneShot(streamed);
    const auto got = Render(12.5f);
    // The loop below indexes both renders with one counter, so a difference in size has to stop
    // the test here.
    ASSERT_EQ(got.size(), expected.size());
    float worst = 0;
    for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::fabs(got[i] - expected[i]));
    EXPECT_LT(worst, 2e-3f) << "the same samples in the same places, across every piece's seam";
    EXPECT_GT(Measured(got, 11 * kRate, 12 * kRate - 100).rmsLeft, 0.2) << "played to its end";
    // lastSounding spans the whole render whatever window is passed, so both versions must fall
    // silent on the very same frame.
    EXPECT_EQ(Measured(got, 12 * kRate + 100).lastSounding, Measured(expected, 12 * kRate + 100).lastSounding);
    Frame();
    EXPECT_EQ(source->sounding(), 0) << "a finished stream gives its OpenAL source back";
    EXPECT_EQ(device->bufferCount(), 1) << "only the whole clip's buffer: a stream's pieces are its voice's";
}

TEST_F(LoopbackTest, ALoopingStreamGoesOnFromItsStartAndAStartLaterInTheClipBeginsThere) {
    auto clip = AudioClip::Load(WriteRampWav("ramp10.wav", 10.0f, 8000));
    ASSERT_TRUE(clip->streamed());
    AudioSource* source = Speaker();
    source->SetClip(clip);
    source->SetLoop(true);
    source->Play();
    const auto out = Render(10.5f);
    // The ramp rises to about 0.6 (20000 / 32768) just before the end, then starts again near 0.
    const size_t end = static_cast<size_t>(10 * kRate);
    EXPECT_GT(out[2 * (end - 2000)], 0.3f);
    EXPECT_LT(std::fabs(out[2 * (end + 4000)]), 0.05f) << "back at the start";
    EXPECT_GT(Measured(Render(1.0f)).peakLeft, 0.01f) << "still playing";
    source->Stop();

    // Drives the device without an AudioSource, after the Stop above so that only this voice is
    // heard. The test owns the voice and has to release it itself.
    const int voice = device->CreateVoice();
    AudioDevice::VoiceMix mix;
    ASSERT_TRUE(device->StartVoice(voice, clip, mix, 5.0f));
    const auto later = Render(1.0f);
    // Half way up the ramp (0.3 before the pan law splits it between the sides), and a second
    // on once that second has played.
    EXPECT_GT(later[2 * 100], 0.3f * 0.48f);
    EXPECT_LT(later[2 * 100], 0.31f * 0.72f);
    // Started at 5 s and rendered for 1 s: the offset counts from the clip's start, not from where
    // the voice began.
    EXPECT_NEAR(device->voiceOffset(voice), 6.0f, 0.05f);
    EXPECT_EQ(device->voiceState(voice), AudioDevice::VoiceState::Playing);
    device->ReleaseVoice(voice);
    EXPECT_FALSE(clip->SetData({0.5f})) << "a streamed clip's samples stay in its file";
}
