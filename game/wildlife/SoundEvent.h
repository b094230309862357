#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/wildlife/AITypes.h"

namespace engine {
class AudioClip;
}

namespace Sound {

// One animal cue: a set of clips (one picked at random at each play), whether it loops and for
// how long at most, and its priority over other cues.
class SoundEvent {
public:
    // Content paths of the clips ("audio/wolf_howl_1.wav").
    std::vector<std::string> Clips;
    bool IsLooped = false;
    float LoopedStopTime = 5.0f;
    int Priority = 0;

    // A clip at random, picked anew at each read; none without clips. A clip that fails to load
    // is logged once and plays as silence.
    std::shared_ptr<engine::AudioClip> AudioClip() const;
    // Clips made at run time (tests, generated cues) instead of the content paths.
    void SetAudioClips(std::vector<std::shared_ptr<engine::AudioClip>> clips) { _audioClips = std::move(clips); }
    // Reads the clips now rather than at the first play.
    void Preload() const { LoadClips(); }
    bool IsLoaded() const { return _loaded; }

    template <class A>
    void Serialize(A& a) {
        a("Clips", Clips);
        a("IsLooped", IsLooped);
        a("LoopedStopTime", LoopedStopTime);
        a("Priority", Priority);
    }

private:
    void LoadClips() const;

    mutable std::vector<std::shared_ptr<engine::AudioClip>> _audioClips;
    mutable bool _loaded = false;
};

struct SoundEventTypePair {
    AISoundEventType Type = AISoundEventType::Undefined;
    SoundEvent Event;

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("Event", Event);
    }
};

// Whole seconds between two timed calls: at least the first, less than the second.
struct TimedSoundInterval {
    int Min = 0;
    int Max = 0;

    template <class A>
    void Serialize(A& a) {
        a("Min", Min);
        a("Max", Max);
    }
};

// A species' cues by type.
class SoundEventRegistry {
public:
    std::vector<SoundEventTypePair> SoundList;
    // How often the species' idle call comes; 0 and 0 for a silent species.
    TimedSoundInterval IdleInterval;

    // The map from the list; a repeated type is logged naming `owner` and keeps its first event.
    void Build(const std::string& owner);
    // The type's event, or none.
    const SoundEvent* GetSoundEvent(AISoundEventType type) const;
    // Every event's clips read now: a species' voice is loaded with its first animal, so a call or
    // a growl heard for the first time minutes later neither stalls its frame nor grows memory then.
    void Preload() const {
        for (const SoundEventTypePair& pair : SoundList) pair.Event.Preload();
    }

    template <class A>
    void Serialize(A& a) {
        a("SoundList", SoundList);
        a("IdleInterval", IdleInterval);
    }

private:
    // Positions in SoundList, so that a copied registry stays right.
    std::map<AISoundEventType, size_t> _soundEventDictionary;
    bool _built = false;
};

}  // namespace Sound
