#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioClip;

// The one owner of OpenAL: the device, its context, every source ("voice") and every buffer.
// Components never hold an OpenAL name; they hold voice ids, which are never reused, so an id kept
// past its voice, or past the device, is simply unknown and every call on it does nothing.
//
// Two kinds of device. Speakers: the sound card, opened by the window front end; OpenAL mixes on
// its own thread. Loopback (ALC_SOFT_loopback): nothing leaves the process; whoever holds the
// device mixes by calling Render, which is how tests measure the output and how a headless run or
// a machine without a sound card plays silently. Clips are uploaded on first play and kept while
// the clip lives; a clip changed by SetData is uploaded again on its next play. A streamed clip is
// never uploaded whole: its voice keeps a few small buffers queued and FeedStreams refills them.
//
// Only the main thread touches a device. Opening one makes it current (AudioDevice::Current());
// closing it makes the one opened before current again.
class AudioDevice {
public:
    // Where a voice sits and how loud it is, already mixed down by the caller: gain is final
    // (volume, groups, distance), pitch includes Doppler, direction is a unit vector in the
    // listener's frame (x right, y up, z ahead) or zero for a sound with no place.
    struct VoiceMix {
        float gain = 1.0f;
        float pitch = 1.0f;
        Vector3 direction{};
        bool loop = false;
    };
    enum class VoiceState { Stopped, Playing, Paused };

    // The default sound card; when there is none, a loopback device that nobody hears, with one
    // log line. Null only when OpenAL itself cannot run.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    // Stereo float output at the given rate. Null (with a log line) without ALC_SOFT_loopback.
    static std::unique_ptr<AudioDevice> OpenLoopback(int frequency = 44100);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    static AudioDevice* Current();

    bool isLoopback() const;
    int frequency() const;
    const std::string& description() const;

    // The whole output held still (a minimised game): every sound keeps its place and goes on
    // from there on resume. A paused loopback device renders silence without moving on.
    void SetPaused(bool paused);
    bool paused() const;

    // Loopback only: mixes the next `frames` sample frames, interleaved left/right.
    void Render(float* out, int frames);
    std::vector<float> Render(int frames);

    // The ear: position and rotation in the world (the active camera's), velocity for Doppler.
    void SetListener(Vector3 position, Quaternion rotation, Vector3 velocity);
    Vector3 listenerPosition() const;
    Quaternion listenerRotation() const;
    Vector3 listenerVelocity() const;

    // 0 when OpenAL has no source left (logged once).
    int CreateVoice();
    void ReleaseVoice(int voice);
    // Hands a clip's samples to OpenAL now rather than at its first play, so a sound first heard
    // late in a scene neither stalls that frame nor grows memory then. Streamed and empty clips
    // have nothing to hand over; false when the upload failed.
    bool Prepare(const std::shared_ptr<AudioClip>& clip);
    // Starts the clip from `offsetSeconds` (restarting a voice already playing). False when
    // nothing can play: no voice, an empty clip, an upload that failed.
    bool StartVoice(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceMix& mix,
                    float offsetSeconds = 0.0f);
    void MixVoice(int voice, const VoiceMix& mix);
    void StopVoice(int voice);
    void PauseVoice(int voice);
    void ResumeVoice(int voice);
    VoiceState voiceState(int voice) const;
    // Seconds into the voice's clip.
    float voiceOffset(int voice) const;
    int voiceCount() const;
    int bufferCount() const;

    // Deletes the buffers of clips that are gone or changed and that no voice plays any more.
    void CollectBuffers();
    // Decodes the next pieces of every streamed clip playing into the buffers the mixer is done
    // with. Once a frame is plenty (a second is queued); Render does it between its pieces.
    void FeedStreams();

private:
    struct Impl;
    explicit AudioDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    AudioDevice* previous_ = nullptr;
};

}  // namespace engine
