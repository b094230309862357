#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {

// A sound emitter on an object. It keeps the state the game drives (clip, volume, pitch, flags,
// play commands) and, while an audio device is open, mirrors it onto the device: Play, Stop, Pause
// and one-shots reach the device at once, the continuous values (position, volume, the mixer,
// Doppler) every frame through the audio system (AudioSystem, after deferred destruction).
// Playback follows real time, not the game's time scale, as sound does; a source that asks to
// follow the game's pause holds still while the time scale is 0. Disabling or destroying the
// source stops it and its one-shots at once.
//
// Spatial sound is mixed by our layer, not by OpenAL: 2D (spatial blend 0) plays centred at full
// volume; 3D (blend 1) pans by the direction from the listener and rolls off linearly from full
// volume at minDistance to silence at maxDistance; a blend in between mixes the two. The Doppler
// shift is a pitch factor from the source's and listener's speeds along the line between them,
// scaled by dopplerLevel (0: none).
class AudioSource : public Behaviour {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
        double realtime;  // when it was started
    };

    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip() const { return clip_; }
    // Changing the clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> c);
    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1; NaN refused with a log line
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to -3..3; NaN refused with a log line
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    bool mute() const { return mute_; }
    void SetMute(bool m) { mute_ = m; }
    AudioGroup group() const { return group_; }
    void SetGroup(AudioGroup g) { group_ = g; }
    // 0 = 2D, 1 = fully 3D.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float b);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float d);
    float dopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level);  // 0..5
    // Whether a time scale of 0 (the game's pause) holds this source still.
    bool pausesWithGame() const { return pausesWithGame_; }
    void SetPausesWithGame(bool p) { pausesWithGame_ = p; }
    // Whether the clip starts by itself each time the source becomes active and enabled (a
    // scene's ambience); off for sources made in code.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool p) { playOnAwake_ = p; }

    // Whether the clip is audible now (or waiting out a delay): played, not paused, not held by
    // the game's pause, not past its end (unless looping).
    bool isPlaying() const;
    bool isPaused() const { return playing_ && paused_; }
    // Playback position in seconds within the clip.
    float time() const;

    void Play();
    // Play after the given real seconds.
    void PlayDelayed(float delaySeconds);
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever is playing, without touching the source's own clip. A NaN
    // volume is refused with a log line.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1.0f);

    // What was commanded, for the device and for tests. The one-shot list keeps the latest few.
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    const std::vector<OneShot>& recentOneShots() const { return oneShots_; }
    // One-shots still sounding on the device.
    int sounding() const { return static_cast<int>(oneShotVoices_.size()); }

    // The frame's update from the audio system: the game's pause, delayed starts, position and
    // mix. `delta` is the real seconds since the last update (for Doppler speeds).
    void SyncToDevice(AudioDevice& device, float delta);
    // Every source alive, in creation order (the audio system walks them).
    static const std::vector<AudioSource*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShotVoice {
        int voice;
        float volumeScale;
    };

    double Elapsed() const;
    bool Running() const { return playing_ && !paused_ && !held_; }
    bool Refused(float value, const char* what) const;
    void BeginPlay(double delay);
    void StartVoice(AudioDevice& device);
    void ReleaseVoices();
    void Hold(bool held);
    AudioDevice::VoiceMix MixFor(const AudioDevice& device, float volumeScale) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    AudioGroup group_ = AudioGroup::Sound;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float dopplerLevel_ = 1.0f;
    bool pausesWithGame_ = false;
    bool playOnAwake_ = false;

    bool playing_ = false;
    bool paused_ = false;
    bool held_ = false;         // by the game's pause
    double playStart_ = 0;      // real time the current run of playback began (later when delayed)
    double playedBefore_ = 0;   // real seconds played before the last pause
    int playCount_ = 0;
    int oneShotCount_ = 0;
    std::vector<OneShot> oneShots_;

    // Device side.
    int voice_ = 0;
    bool voiceStarted_ = false;  // the device plays (or paused) the current run
    std::vector<OneShotVoice> oneShotVoices_;
    float dopplerPitch_ = 1.0f;
    Vector3 lastPosition_{};
    bool hasLastPosition_ = false;
};

}  // namespace engine
