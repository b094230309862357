/*
 * Hour ticks, sound-setting changes and the end of a pause all lead to RefreshPlaybackState, which
 * weighs the clock, the setting and the hour window afresh and starts or stops the source.
 * Entering a pause instead holds the source in place, so that leaving it can resume at the same
 * spot. Two flags link these events: whether the pause menu is up, and whether this class itself
 * paused the source.
 */
#include "game/world/TimedLoopAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/shell/EventBinding.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/PauseUI.h"

void TimedLoopAudioSource::SetHours(int startHour, int endHour) {
    _startHour = startHour;
    _endHour = endHour;
    if (isActiveAndEnabled()) RefreshPlaybackState();
}

void TimedLoopAudioSource::Awake() {
    _audioSource = gameObject()->GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = _audioSource.Get()) source->SetPlayOnAwake(false);
}

void TimedLoopAudioSource::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewHour, this, ENGINE_METHOD(TimedLoopAudioSource::OnNewHour));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(TimedLoopAudioSource::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(TimedLoopAudioSource::OnExitPause));
    BindEvent(on, PauseUI::OnChangeSound, this, ENGINE_METHOD(TimedLoopAudioSource::OnChangeSound));
}

void TimedLoopAudioSource::OnEnable() {
    // Pause events are not heard while disabled, so the flag is read anew before the first
    // refresh.
    _isPauseActive = UIHandler::IsPauseOpen();
    Bind(true);
    RefreshPlaybackState();
}

void TimedLoopAudioSource::OnDisable() {
    Bind(false);
    StopPlayback();
}

bool TimedLoopAudioSource::IsWithinActiveTime(int hour) const {
    if (_startHour == _endHour) return false;
    if (_startHour < _endHour) return hour >= _startHour && hour < _endHour;
    // The window crosses midnight: for 22 to 4, hour 23 passes the first test, 3 the second and 12
    // neither.
    return hour >= _startHour || hour < _endHour;
}

bool TimedLoopAudioSource::IsPlaybackAllowed() const {
    const TimeSystem* clock = TimeSystem::Instance();
    return clock && ::Settings::Current().Sound && IsWithinActiveTime(clock->ActiveHour());
}

void TimedLoopAudioSource::RefreshPlaybackState() {
    if (!_audioSource) return;
    const bool allowed = IsPlaybackAllowed();
    // A sound held by the pause stays held, as stopping it would lose its place. If the window has
    // closed or sound was switched off meanwhile, it falls through to a full stop and nothing
    // resumes later.
    if (_isPauseActive && _isPlaybackPaused && allowed) return;
    if (!_isPauseActive && allowed)
        StartPlayback();
    else
        StopPlayback();
}

void TimedLoopAudioSource::StartPlayback() {
    // Used without a null check: RefreshPlaybackState, the only caller, has made it.
    engine::AudioSource* source = _audioSource.Get();
    if (_isPlaybackPaused) {
        source->UnPause();
        _isPlaybackPaused = false;
    } else if (!source->isPlaying()) {
        // Reached only when silent, so the hourly refresh does not restart a loop already running.
        source->Play();
    }
}

void TimedLoopAudioSource::PausePlayback() {
    engine::AudioSource* source = _audioSource.Get();
    if (source && source->isPlaying()) {
        source->Pause();
        // Set only if the source was really playing, so the end of a pause never resumes a sound
        // that was not on.
        _isPlaybackPaused = true;
    }
}

void TimedLoopAudioSource::StopPlayback() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
    _isPlaybackPaused = false;
}

void TimedLoopAudioSource::OnNewHour(int) { RefreshPlaybackState(); }

void TimedLoopAudioSource::OnEnterPause() {
    _isPauseActive = true;
    PausePlayback();
}

void TimedLoopAudioSource::OnExitPause() {
    _isPauseActive = false;
    RefreshPlaybackState();
}

void TimedLoopAudioSource::OnChangeSound() { RefreshPlaybackState(); }
