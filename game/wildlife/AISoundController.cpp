/*
 * Plays an animal's cues through one audio source and asks for a cue at random intervals. Requests
 * by type are looked up in the registry and then pass the same checks as requests by event: active
 * state, sound setting, running loop and priority. The timed controller owns no source and only
 * sends its requests to the sound controller. Death closes the sound controller to further
 * requests, and its update ends loops that have run their time.
 */
#include "game/wildlife/AISoundController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/wildlife/WildlifeRandom.h"
#include "engine/core/Time.h"
#include "game/shell/services/Settings.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/SoundEvent.h"

engine::AudioSource* AISoundController::Source() const { return _audioSource.Get(); }

void AISoundController::SetController(AIController* controller) {
    // A live subscription is moved from the old animal to the new one; otherwise the old animal's
    // death would still silence this voice.
    const bool rebind = _bound;
    if (rebind) Bind(false);
    _aiController = controller;
    if (rebind) Bind(true);
}

void AISoundController::SetAudioSource(engine::AudioSource* source) { _audioSource = source; }

void AISoundController::Start() {
    // A registry set beforehand wins over the one in the species' config.
    if (!_soundEventRegistry) {
        const AIController* controller = _aiController.Get();
        if (const AnimalConfig* config = controller ? controller->Config() : nullptr)
            _soundEventRegistry = &config->SoundEventRegistry;
    }
    if (_soundEventRegistry) _soundEventRegistry->Preload();
}

void AISoundController::OnEnable() { Bind(true); }
void AISoundController::OnDisable() { Bind(false); }

void AISoundController::Bind(bool on) {
    if (on == _bound) return;
    // Set even when there is no controller yet, so that a later SetController knows it has to
    // subscribe.
    _bound = on;
    AIController* controller = _aiController.Get();
    if (!controller) return;
    if (on)
        controller->OnDeath.Subscribe(this, ENGINE_METHOD(AISoundController::OnDeath));
    else
        controller->OnDeath.Unsubscribe(this, ENGINE_METHOD(AISoundController::OnDeath));
}

void AISoundController::OnDeath(AIController*) {
    // The cue has to be asked for first, because after the next call PlayEvent refuses everything.
    PlayEvent(AISoundEventType::Death);
    DisableWithoutInterruption();
}

void AISoundController::PlayEvent(AISoundEventType type) {
    // A cue may be asked for before Start has run, so the registry is fetched on demand.
    if (!_soundEventRegistry) Start();
    if (const Sound::SoundEvent* found = _soundEventRegistry ? _soundEventRegistry->GetSoundEvent(type) : nullptr)
        PlayEvent(found);
}

void AISoundController::PlayEvent(const Sound::SoundEvent* soundEvent) {
    if (!soundEvent) return;
    if (!_isActive || _isBreaked) return;
    if (!Settings::Current().Sound) return;
    // A looping cue asked for again while it runs goes on, never restarts.
    if (soundEvent == _currentEvent && _currentEvent->IsLooped) return;
    engine::AudioSource* source = _audioSource.Get();
    // While a cue of priority 5 sounds, another 5 is refused and a 6 cuts in; once the source is
    // silent, priority no longer matters.
    if (source && source->isPlaying() && _currentEvent && _currentEvent->Priority >= soundEvent->Priority) return;
    _currentEvent = soundEvent;
    // A new loop gets its full time: what an earlier loop gathered does not count against it.
    if (soundEvent->IsLooped) _timePlayingCurrentEvent = 0.0f;
    if (!source) return;
    source->Stop();
    source->SetClip(soundEvent->AudioClip());
    source->SetLoop(soundEvent->IsLooped);
    source->Play();
}

void AISoundController::Update() {
    engine::AudioSource* source = _audioSource.Get();
    // A loop is still timed after DisableWithoutInterruption, which sets the second flag, but not
    // during a plain pause.
    if (!(_isActive || _isBreaked) || !_currentEvent || !source || !source->clip() || !_currentEvent->IsLooped) return;
    _timePlayingCurrentEvent += engine::Time::deltaTime();
    if (_timePlayingCurrentEvent > _currentEvent->LoopedStopTime) {
        source->Stop();
        source->SetClip(nullptr);
        // Forgetting the event lets the same loop be asked for again.
        _currentEvent = nullptr;
        _timePlayingCurrentEvent = 0.0f;
    }
}

void AISoundController::DisableWithoutInterruption() {
    _isActive = false;
    _isBreaked = true;
}

void AISoundController::Pause() {
    _isActive = false;
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

void AISoundController::Resume() {
    // After DisableWithoutInterruption a resume changes nothing, so a dead animal stays silent.
    if (!_isBreaked) _isActive = true;
}

void AITimedSoundController::SetSoundController(AISoundController* controller) { _soundController = controller; }

void AITimedSoundController::ResetTimer() {
    _randomTime = static_cast<float>(WildlifeRandom().Range(_timeToPlayMin, _timeToPlayMax));
    _startTime = engine::Time::time();
}

void AITimedSoundController::Resume() {
    // Time spent paused does not count: a full new interval starts here.
    ResetTimer();
    _isActive = true;
}

void AITimedSoundController::Update() {
    if (!_isActive) return;
    if (engine::Time::time() - _startTime > _randomTime) {
        Play();
        // The timer restarts even when the sound controller refused the cue, so a refused call is
        // not retried at the next frame.
        ResetTimer();
    }
}

void AITimedSoundController::Play() {
    AISoundController* controller = _soundController.Get();
    if (!controller) return;
    // A set event takes precedence over the type.
    if (_soundEvent)
        controller->PlayEvent(_soundEvent);
    else
        controller->PlayEvent(_soundEventType);
}
