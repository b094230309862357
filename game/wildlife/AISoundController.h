#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"
#include "game/wildlife/AITypes.h"
#include "game/wildlife/IAISoundCues.h"

class AIController;
namespace Sound {
class SoundEvent;
class SoundEventRegistry;
}  // namespace Sound
namespace engine {
class AudioSource;
}

// An animal's voice: one source at the animal, cues asked for by type and looked up in the
// species' registry. A playing cue gives way only to one of strictly higher priority; a looping
// cue is not restarted while it is current and falls silent after its stop time. At death the
// death cue plays out and nothing else is accepted.
class AISoundController : public engine::Behaviour, public IPausable, public IAISoundCues {
public:
    void PlaySound(AISoundEventType cue) override { PlayEvent(cue); }
    void PlayEvent(AISoundEventType type);
    void PlayEvent(const Sound::SoundEvent* soundEvent);
    // No more requests; what plays runs to its end (a loop still stops at its time).
    void DisableWithoutInterruption();
    void Pause() override;
    void Resume() override;

    void SetController(AIController* controller);
    void SetAudioSource(engine::AudioSource* source);
    void SetRegistry(const Sound::SoundEventRegistry* registry) { _soundEventRegistry = registry; }
    const Sound::SoundEvent* CurrentEvent() const { return _currentEvent; }
    float LoopTime() const { return _timePlayingCurrentEvent; }
    bool IsActive() const { return _isActive; }
    bool IsBreaked() const { return _isBreaked; }
    engine::AudioSource* Source() const;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDeath(AIController* controller);
    void Bind(bool on);

    engine::Ref<AIController> _aiController;
    engine::Ref<engine::AudioSource> _audioSource;
    const Sound::SoundEventRegistry* _soundEventRegistry = nullptr;
    const Sound::SoundEvent* _currentEvent = nullptr;
    float _timePlayingCurrentEvent = 0.0f;
    bool _isActive = true;
    bool _isBreaked = false;
    bool _bound = false;
};

// A cue at random whole-second intervals (the idle call has no other caller).
class AITimedSoundController : public engine::Behaviour, public IPausable {
public:
    void SetSoundController(AISoundController* controller);
    void SetSoundEvent(const Sound::SoundEvent* soundEvent) { _soundEvent = soundEvent; }
    void SetSoundEventType(AISoundEventType type) { _soundEventType = type; }
    void SetTimeToPlay(int min, int max) {
        _timeToPlayMin = min;
        _timeToPlayMax = max;
    }
    float RandomTime() const { return _randomTime; }

    void ResetTimer();
    void Play();
    void Pause() override { _isActive = false; }
    void Resume() override;

    void Start() override { ResetTimer(); }
    void Update() override;

private:
    engine::Ref<AISoundController> _soundController;
    const Sound::SoundEvent* _soundEvent = nullptr;
    AISoundEventType _soundEventType = AISoundEventType::Undefined;
    int _timeToPlayMin = 0;
    int _timeToPlayMax = 0;
    float _randomTime = 0.0f;
    float _startTime = 0.0f;
    bool _isActive = true;
};
