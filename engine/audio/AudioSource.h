#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A sound emitter on an object. This is the state the game drives (clip, volume, pitch, flags,
// play commands); the audio device reads it each frame. Playback follows real time, not the game's
// time scale, as sound does. Disabling the source stops it.
class AudioSource : public Behaviour {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double realtime;  // when it was started
    };

    std::shared_ptr<AudioClip> clip() const { return clip_; }
    // Changing the clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> c);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to -3..3
    bool loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; }

    // Whether the clip is audible now: played, not paused, not past its end (unless looping).
    bool isPlaying() const;
    bool isPaused() const { return playing_ && paused_; }
    // Playback position in seconds within the clip.
    float time() const;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever is playing, without touching the source's own clip.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1.0f);

    // What was commanded, for the device and for tests. The one-shot list keeps the latest few.
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    const std::vector<OneShot>& recentOneShots() const { return oneShots_; }

    void OnDisable() override;

private:
    double Elapsed() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double playStart_ = 0;    // real time the current run of playback began
    double playedBefore_ = 0;  // real seconds played before the last pause
    int playCount_ = 0;
    int oneShotCount_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
