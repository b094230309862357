/*
 * Runs a playback clock on real time for each source and mirrors it onto voices of the current
 * device, so play state and position can be answered with no device open. Commands change the
 * clock and flags and pass the change to the voice; SyncToDevice then applies the game's pause,
 * starts runs the device does not carry yet and refreshes the mix. The source's own clip reuses
 * one voice, while each one-shot gets its own, released once the device reports it stopped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr size_t kRecentOneShots = 32;
// Metres per second, as OpenAL's default.
constexpr float kSpeedOfSound = 343.3f;
const Vector3 kAhead{0.0f, 0.0f, 1.0f};

// A function-local static, so the list exists before the first source registers, whatever the
// order of static initialisation.
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}
}  // namespace

AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::~AudioSource() {
    ReleaseVoices();
    auto& all = Registry();
    // remove keeps the remaining sources in creation order, which All() promises.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

bool AudioSource::Refused(float value, const char* what) const {
    if (!std::isnan(value)) return false;
    Log::Warning(std::string("[AudioSource] a NaN ") + what + " was refused: " + name());
    return true;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (c == clip_) return;
    Stop();
    clip_ = std::move(c);
}

void AudioSource::SetVolume(float v) {
    if (!Refused(v, "volume")) volume_ = Mathf::Clamp01(v);
}

void AudioSource::SetPitch(float p) {
    if (!Refused(p, "pitch")) pitch_ = Mathf::Clamp(p, -3.0f, 3.0f);
}

void AudioSource::SetLoop(bool l) {
    loop_ = l;
    // Pushed at once, because a voice with an outdated loop flag could reach the clip's end and
    // stop before the next sync.
    if (AudioDevice* device = AudioDevice::Current(); device && voiceStarted_)
        device->MixVoice(voice_, MixFor(*device, 1.0f));
}

void AudioSource::SetSpatialBlend(float b) {
    if (!Refused(b, "spatial blend")) spatialBlend_ = Mathf::Clamp01(b);
}

void AudioSource::SetMinDistance(float d) {
    if (!Refused(d, "min distance")) minDistance_ = std::max(0.0f, d);
}

void AudioSource::SetMaxDistance(float d) {
    if (!Refused(d, "max distance")) maxDistance_ = std::max(0.0f, d);
}

void AudioSource::SetDopplerLevel(float level) {
    if (!Refused(level, "Doppler level")) dopplerLevel_ = Mathf::Clamp(level, 0.0f, 5.0f);
}

// Real seconds banked by earlier stretches plus the current one, times the playback speed: 2 s
// before a pause, 1 s since and pitch 1.5 give 4.5. While a delay runs, playStart_ lies ahead and
// the max keeps the stretch at 0.
double AudioSource::Elapsed() const {
    if (!playing_) return 0;
    double run = Running() ? std::max(0.0, Time::realtimeSinceStartup() - playStart_) : 0.0;
    return (playedBefore_ + run) * std::fabs(pitch_);
}

// playing_ stays true after a clip runs out; its end is found here by comparing the clock with the
// clip's length.
bool AudioSource::isPlaying() const {
    if (!Running() || !clip_) return false;
    return loop_ || Elapsed() < clip_->length();
}

float AudioSource::time() const {
    if (!clip_ || !playing_) return 0.0f;
    const double len = clip_->length();
    double t = Elapsed();
    // Wraps a looping position, so 7.5 s into a 3 s clip reads 1.5. The length test keeps fmod
    // from a zero divisor, which would give NaN.
    if (loop_ && len > 0) t = std::fmod(t, len);
    return static_cast<float>(t < len ? t : len);
}

// Begins a new run from the clip's start, replacing the current one. The clock is set before the
// device is looked up, so a run without a device still advances and SyncToDevice can join it
// later.
void AudioSource::BeginPlay(double delay) {
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] cannot play a disabled audio source: " + name());
        return;
    }
    ++playCount_;
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    // Decided here and not at the next sync, so a source played during the game's pause makes no
    // sound before it is held.
    held_ = pausesWithGame_ && Time::timeScale() == 0.0f;
    playStart_ = Time::realtimeSinceStartup() + delay;
    playedBefore_ = 0;
    voiceStarted_ = false;
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    // Silences the previous run, which would otherwise sound on through a delay.
    device->StopVoice(voice_);
    if (delay <= 0 && !held_) StartVoice(*device);
}

void AudioSource::Play() { BeginPlay(0.0); }

void AudioSource::PlayDelayed(float delaySeconds) {
    if (Refused(delaySeconds, "delay")) return;
    BeginPlay(std::max(0.0f, delaySeconds));
}

void AudioSource::StartVoice(AudioDevice& device) {
    if (!voice_) voice_ = device.CreateVoice();
    // Set whatever the device answers, so a start that fails is not tried again every frame; the
    // next Play tries anew.
    voiceStarted_ = true;
    device.StartVoice(voice_, clip_, MixFor(device, 1.0f), time());
}

// The source's own voice is only stopped and stays for the next Play, while one-shot voices are
// given back at once.
void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    held_ = false;
    playedBefore_ = 0;
    voiceStarted_ = false;
    if (AudioDevice* device = AudioDevice::Current()) {
        device->StopVoice(voice_);
        for (const OneShotVoice& v : oneShotVoices_) device->ReleaseVoice(v.voice);
    }
    oneShotVoices_.clear();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    // Banks the current stretch before paused_ is set, since Running() turns false with it.
    // One-shots play on through Pause.
    if (Running()) playedBefore_ += std::max(0.0, Time::realtimeSinceStartup() - playStart_);
    paused_ = true;
    if (AudioDevice* device = AudioDevice::Current()) device->PauseVoice(voice_);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    // The game's pause still holds the source, so clock and voice wait for Hold(false).
    if (held_) return;
    playStart_ = Time::realtimeSinceStartup();
    if (AudioDevice* device = AudioDevice::Current()) device->ResumeVoice(voice_);
}

void AudioSource::Hold(bool held) {
    // SyncToDevice calls this every frame; only a change may bank time or touch the voices.
    if (held == held_) return;
    AudioDevice* device = AudioDevice::Current();
    if (held) {
        if (Running()) playedBefore_ += std::max(0.0, Time::realtimeSinceStartup() - playStart_);
        held_ = true;
        if (device) device->PauseVoice(voice_);
    } else {
        held_ = false;
        if (playing_ && !paused_) {
            // Held time must not count, yet a pending delay must survive: at time 10 a start of 8
            // moves to 10, and a start of 12 stays.
            playStart_ = std::max(playStart_, Time::realtimeSinceStartup());
            if (device) device->ResumeVoice(voice_);
        }
    }
    if (device)
        for (const OneShotVoice& v : oneShotVoices_) held ? device->PauseVoice(v.voice) : device->ResumeVoice(v.voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] cannot play a disabled audio source: " + name());
        return;
    }
    if (!c) {
        Log::Warning("[AudioSource] PlayOneShot without a clip: " + name());
        return;
    }
    if (Refused(volumeScale, "one-shot volume")) return;
    // Counted and recorded before the device is looked up, so the history is complete without one.
    ++oneShotCount_;
    if (oneShots_.size() >= kRecentOneShots) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({c, volumeScale, Time::realtimeSinceStartup()});
    AudioDevice* device = AudioDevice::Current();
    if (!device) return;
    const int voice = device->CreateVoice();
    if (!voice) return;
    AudioDevice::VoiceMix mix = MixFor(*device, volumeScale);
    // MixFor copies the source's loop flag, but a one-shot has to end for its voice to be
    // released.
    mix.loop = false;
    if (!device->StartVoice(voice, c, mix)) {
        device->ReleaseVoice(voice);
        return;
    }
    // Joins the other held voices, so that Hold(false) resumes it with them.
    if (held_) device->PauseVoice(voice);
    oneShotVoices_.push_back({voice, volumeScale});
}

AudioDevice::VoiceMix AudioSource::MixFor(const AudioDevice& device, float volumeScale) const {
    AudioDevice::VoiceMix mix;
    mix.loop = loop_;
    mix.pitch = pitch_ * dopplerPitch_;
    mix.gain = mute_ ? 0.0f : volume_ * std::max(0.0f, volumeScale) * AudioMixer::Gain(group_);
    mix.direction = kAhead;
    if (spatialBlend_ <= 0.0f) return mix;

    // The inverse rotation takes the world offset into the listener's frame, which is what
    // VoiceMix expects.
    const Vector3 offset = Quaternion::Inverse(device.listenerRotation()) *
                           (transform()->position() - device.listenerPosition());
    const float distance = offset.magnitude();
    float rolloff = 1.0f;
    // Testing the maximum first leaves the division below a positive divisor even when max is not
    // above min. With 1 and 500, a distance of 250.5 gives 0.5.
    if (distance >= maxDistance_) {
        rolloff = 0.0f;
    } else if (distance > minDistance_) {
        rolloff = (maxDistance_ - distance) / (maxDistance_ - minDistance_);
    }
    // Blends between full volume and the rolloff: rolloff 0.2 at blend 0.5 gives 0.6.
    mix.gain *= 1.0f + (rolloff - 1.0f) * spatialBlend_;
    // A source at the ear has no direction: it sounds from ahead, as a 2D one does.
    const Vector3 toward = distance > 1e-4f ? offset / distance : kAhead;
    const Vector3 blended = kAhead + (toward - kAhead) * spatialBlend_;
    // At blend 0.5 a source straight behind cancels the ahead vector to zero, which cannot be
    // normalised.
    mix.direction = blended.magnitude() > 1e-4f ? blended.normalized() : kAhead;
    return mix;
}

void AudioSource::SyncToDevice(AudioDevice& device, float delta) {
    // Comes first because it settles Running() for the start test below.
    Hold(pausesWithGame_ && playing_ && Time::timeScale() == 0.0f);

    const Vector3 position = transform()->position();
    dopplerPitch_ = 1.0f;
    if (hasLastPosition_ && delta > 0 && dopplerLevel_ > 0 && spatialBlend_ > 0) {
        const Vector3 toListener = device.listenerPosition() - position;
        const float distance = toListener.magnitude();
        if (distance > 1e-4f) {
            const Vector3 along = toListener / distance;
            // Capping both speeds at half that of sound keeps the divisor positive and the shift
            // between 1/3 and 3. A source nearing a still listener at 34.33 m/s gives 343.3 /
            // 308.97, about 1.11.
            const float limit = kSpeedOfSound * 0.5f;
            // Speeds along the line: the source's toward the listener, the listener's away.
            const float source = Mathf::Clamp(Vector3::Dot((position - lastPosition_) / delta, along) * dopplerLevel_,
                                              -limit, limit);
            const float listener =
                Mathf::Clamp(Vector3::Dot(device.listenerVelocity(), along) * dopplerLevel_, -limit, limit);
            const float shift = (kSpeedOfSound - listener) / (kSpeedOfSound - source);
            dopplerPitch_ = 1.0f + (shift - 1.0f) * spatialBlend_;
        }
    }
    // Stored even when Doppler is off, so switching it on later measures one frame's movement and
    // not a long jump.
    lastPosition_ = position;
    hasLastPosition_ = true;

    // Played before the device opened, or delayed until now: start where the playback model is.
    if (Running() && !voiceStarted_ && isPlaying() && Time::realtimeSinceStartup() >= playStart_)
        StartVoice(device);
    if (voiceStarted_) device.MixVoice(voice_, MixFor(device, 1.0f));

    for (auto it = oneShotVoices_.begin(); it != oneShotVoices_.end();) {
        if (device.voiceState(it->voice) == AudioDevice::VoiceState::Stopped) {
            device.ReleaseVoice(it->voice);
            it = oneShotVoices_.erase(it);
        } else {
            AudioDevice::VoiceMix mix = MixFor(device, it->volumeScale);
            mix.loop = false;
            device.MixVoice(it->voice, mix);
            ++it;
        }
    }
}

void AudioSource::ReleaseVoices() {
    if (AudioDevice* device = AudioDevice::Current()) {
        device->ReleaseVoice(voice_);
        for (const OneShotVoice& v : oneShotVoices_) device->ReleaseVoice(v.voice);
    }
    // Cleared ids let OnDestroy and the destructor both come through here without releasing a
    // voice twice.
    voice_ = 0;
    voiceStarted_ = false;
    oneShotVoices_.clear();
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    ReleaseVoices();
}

}  // namespace engine
