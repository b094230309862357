/*
 * Keeps one process-wide set of mix levels and turns them into the factor a source is multiplied
 * by. Volumes are tested for NaN and clamped before they are stored, so reading needs no checks.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {
namespace {

struct MixerState {
    float master = 1.0f;
    float volume[EnumCount<AudioGroup>()] = {1.0f, 1.0f};
    bool muted[EnumCount<AudioGroup>()] = {false, false};
};

MixerState& State() {
    static MixerState state;
    return state;
}

// The group must be a declared enumerator, since the result of EnumIndex is dereferenced without a
// test.
size_t Slot(AudioGroup group) { return static_cast<size_t>(*EnumIndex(group)); }

// True tells the caller to leave the stored level as it was.
bool Refused(float volume, std::string_view what) {
    if (!std::isnan(volume)) return false;
    Log::Warning("[AudioMixer] a NaN volume for " + std::string(what) + " was refused");
    return true;
}

}  // namespace

float AudioMixer::masterVolume() { return State().master; }

void AudioMixer::SetMasterVolume(float volume) {
    if (Refused(volume, "the master")) return;
    State().master = Mathf::Clamp01(volume);
}

float AudioMixer::volume(AudioGroup group) { return State().volume[Slot(group)]; }

void AudioMixer::SetVolume(AudioGroup group, float volume) {
    if (Refused(volume, EnumName(group))) return;
    State().volume[Slot(group)] = Mathf::Clamp01(volume);
}

bool AudioMixer::muted(AudioGroup group) { return State().muted[Slot(group)]; }

void AudioMixer::SetMuted(AudioGroup group, bool muted) { State().muted[Slot(group)] = muted; }

float AudioMixer::Gain(AudioGroup group) {
    const MixerState& s = State();
    // Muting leaves the stored volume alone, so unmuting brings it back: master 0.5 and group 0.5
    // give 0.25.
    return s.muted[Slot(group)] ? 0.0f : s.master * s.volume[Slot(group)];
}

void AudioMixer::Reset() { State() = MixerState{}; }

}  // namespace engine
