/*
 * Checks the clock and state of AudioSource and the data rules of AudioClip, with no audio device
 * opened here. Each fixture test gets its own source and a one-second clip, steps the world in
 * frames of 1/60 s, and compares the source's time and flags with the time that should have
 * passed. Refusals are checked through the log as well as through the unchanged state.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class AudioSourceTest : public kvtest::WorldTest {
protected:
    AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> second = AudioClip::Create("Beep", 44100, 1, 44100);  // 1 s
};

TEST_F(AudioSourceTest, PlaybackFollowsRealTimeThroughPausesAndEndsWithTheClip) {
    source->SetClip(second);
    source->Play();
    Frames(30);  // 0.5 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    source->Pause();
    Frames(120);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    source->UnPause();
    // 30 frames ran before the pause, so these 29 bring the clock to 59/60 s, just short of the
    // end; the next 2 take it to 61/60 s.
    Frames(29);
    EXPECT_TRUE(source->isPlaying()) << "the paused time did not count";
    Frames(2);
    EXPECT_FALSE(source->isPlaying()) << "past the clip's end";

    source->SetLoop(true);
    source->Play();
    // 90 frames are 1.5 s, which wraps once round the 1 s clip and leaves 0.5 s.
    Frames(90);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PitchScalesPlaybackAndTheGameTimeScaleDoesNot) {
    source->SetClip(second);
    source->SetPitch(2.0f);
    Time::SetTimeScale(0.0f);
    source->Play();
    // 15 frames are 0.25 s of real time, doubled by the pitch to 0.5 s.
    Frames(15);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, DisabledSourceStopsAndRefusesToPlay) {
    LogCapture log;
    source->SetClip(second);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(second, 0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    // One line each for the refused Play and PlayOneShot; the Play before disabling logs nothing.
    EXPECT_EQ(log.Count("[AudioSource] cannot play a disabled audio source: Speaker"), 2);
}

TEST_F(AudioSourceTest, OneShotsAreRecordedWithoutTouchingTheClipAndTheListIsBounded) {
    source->SetClip(second);
    auto click = AudioClip::Create("Click", 100, 1, 44100);
    for (int i = 0; i < 40; ++i) source->PlayOneShot(click, 0.25f);
    EXPECT_EQ(source->clip(), second);
    EXPECT_EQ(source->oneShotCount(), 40);
    // The count covers all 40 plays, while the list stops at 32 entries with the newest at the
    // back.
    ASSERT_EQ(source->recentOneShots().size(), 32u);
    EXPECT_EQ(source->recentOneShots().back().clip, click);
    EXPECT_EQ(source->recentOneShots().back().volumeScale, 0.25f);
}

TEST_F(AudioSourceTest, VolumeAndPitchStayInRangeAndAClipChangeStops) {
    source->SetVolume(1.7f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetPitch(9.0f);
    EXPECT_EQ(source->pitch(), 3.0f);

    source->SetPitch(1.0f);
    source->SetClip(second);
    source->Play();
    source->SetClip(AudioClip::Create("Other", 10, 1, 10));
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipTest, DataMustFitTheClip) {
    auto clip = AudioClip::Create("Stereo", 4, 2, 8000);
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
    // The offset counts sample frames, not samples: frame 2 of a stereo clip begins at index 4,
    // and the four values fill indices 4 to 7.
    EXPECT_TRUE(clip->SetData({0.1f, 0.2f, 0.3f, 0.4f}, 2));
    EXPECT_EQ(clip->data()[4], 0.1f);
    EXPECT_EQ(clip->version(), 1);
    LogCapture log;
    // Only one frame, two samples, is left from frame 3, so three values are refused whole and the
    // version does not move.
    EXPECT_FALSE(clip->SetData({0.1f, 0.2f, 0.3f}, 3));
    EXPECT_EQ(clip->version(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[AudioClip]"));
}

}  // namespace
