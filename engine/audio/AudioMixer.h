#pragma once
#include "engine/storage/EnumTraits.h"

namespace engine {

// The mix groups a source plays into. Every source belongs to exactly one.
enum class AudioGroup {
    Sound,  // effects, clicks, footsteps, ambience
    Music,
};
ENGINE_ENUM_NAMES(AudioGroup, Sound, Music)

// The game's small mixer: a master volume over one volume and one mute per group. The settings
// mute the groups; a volume is 0..1 and a NaN is refused with a log line. Process-wide, like the
// one pair of speakers it stands for; the audio system reads it every frame, so a change is heard
// from the next frame on.
class AudioMixer {
public:
    static float masterVolume();
    static void SetMasterVolume(float volume);
    static float volume(AudioGroup group);
    static void SetVolume(AudioGroup group, float volume);
    static bool muted(AudioGroup group);
    static void SetMuted(AudioGroup group, bool muted);

    // What a source of the group is multiplied by: master times group, 0 when muted.
    static float Gain(AudioGroup group);
    // Back to full volume, nothing muted (tests).
    static void Reset();
};

}  // namespace engine
