#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
constexpr size_t kRecentOneShots = 32;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c) {
    if (c == clip_) return;
    Stop();
    clip_ = std::move(c);
}

void AudioSource::SetVolume(float v) { volume_ = Mathf::Clamp01(v); }

void AudioSource::SetPitch(float p) { pitch_ = Mathf::Clamp(p, -3.0f, 3.0f); }

double AudioSource::Elapsed() const {
    if (!playing_) return 0;
    double run = paused_ ? 0 : Time::realtimeSinceStartup() - playStart_;
    return (playedBefore_ + run) * std::fabs(pitch_);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip_) return false;
    return loop_ || Elapsed() < clip_->length();
}

float AudioSource::time() const {
    if (!clip_ || !playing_) return 0.0f;
    const double len = clip_->length();
    double t = Elapsed();
    if (loop_ && len > 0) t = std::fmod(t, len);
    return static_cast<float>(t < len ? t : len);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("[AudioSource] cannot play a disabled audio source: " + name());
        return;
    }
    ++playCount_;
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    playStart_ = Time::realtimeSinceStartup();
    playedBefore_ = 0;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    playedBefore_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    playedBefore_ += Time::realtimeSinceStartup() - playStart_;
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    playStart_ = Time::realtimeSinceStartup();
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
    ++oneShotCount_;
    if (oneShots_.size() >= kRecentOneShots) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({std::move(c), volumeScale, Time::realtimeSinceStartup()});
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
