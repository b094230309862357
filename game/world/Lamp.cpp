/*
 * Runs a lamp's flicker as a chain of timed callbacks: ScheduleBlink picks a random wait, Blink
 * plays the animation and buzz, then schedules the next one. Three flags steer it: destroyed stops
 * the chain and silences the lamp, pause-active holds back new sound, and audio-paused records
 * that this class paused the source. Pause and sound events reach the lamp only between OnEnable
 * and OnDisable.
 */
#include "game/world/Lamp.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/services/Settings.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/PauseUI.h"

void Lamp::SetAnimator(engine::Animator* animator) { _lampAnimator = animator; }

void Lamp::SetAudio(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> blinkSound) {
    _lampAudioSource = source;
    _blinkSound = std::move(blinkSound);
}

void Lamp::Bind(bool on) {
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(Lamp::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(Lamp::OnExitPause));
    BindEvent(on, PauseUI::OnChangeSound, this, ENGINE_METHOD(Lamp::OnChangeSound));
}

void Lamp::OnEnable() {
    // A lamp enabled while the menu is open (a scene loaded under it) starts out paused.
    if (UIHandler::IsPauseOpen()) OnEnterPause();
    Bind(true);
}

void Lamp::OnDisable() { Bind(false); }

void Lamp::Start() {
    // SetDestroyedState can come before Start, and a lamp already broken by then must not begin
    // its chain.
    if (_isDestroyed) {
        DisableFeedback();
        return;
    }
    SetAudioState();
    ScheduleBlink();
}

void Lamp::ScheduleBlink() {
    if (!_isBlinked || _isDestroyed) return;
    // The range may be given in either order: (20, 8) still draws a wait between 8 and 20 seconds.
    const float low = std::min(_blinkTimeRange.x, _blinkTimeRange.y);
    const float high = std::max(_blinkTimeRange.x, _blinkTimeRange.y);
    // The name is the handle by which SetDestroyedState cancels the wait.
    Invoke("Blink", engine::Random::Range(low, high), [this] { Blink(); });
}

void Lamp::Blink() {
    if (_isDestroyed) return;
    if (engine::Animator* animator = _lampAnimator.Get()) {
        animator->SetEnabled(true);
        animator->Play(BlinkState, -1, 0.0f);
        // The routine of the previous flicker is stopped first, so that two never act on the same
        // animator when the waits are shorter than BlinkSeconds.
        StopRoutine(_animatorOff);
        _animatorOff = StartRoutine(KVQLibrary::WorkingAnimator(animator->gameObject(), BlinkSeconds, false));
    }
    // Brings the source in line with the sound switch before anything is played on it.
    SetAudioState();
    engine::AudioSource* source = _lampAudioSource.Get();
    // The buzz is the source's own clip, played once: a one-shot voice could not be paused with
    // the menu.
    if (source && _blinkSound && ::Settings::Current().Sound && !_isPauseActive) {
        source->SetClip(_blinkSound);
        source->SetLoop(false);
        source->Play();
    }
    // Reached with the sound off or the menu open as well, so a silent flicker does not end the
    // chain.
    ScheduleBlink();
}

void Lamp::SetAudioState() {
    engine::AudioSource* source = _lampAudioSource.Get();
    if (!source) return;
    const bool sound = ::Settings::Current().Sound;
    source->SetEnabled(sound);
    if (!sound) {
        // Forgetting the pause here means that OnExitPause will not resume a buzz cut off by the
        // switch.
        _isLampAudioPaused = false;
    } else if (_isPauseActive && source->isPlaying()) {
        source->Pause();
        _isLampAudioPaused = true;
    }
}

void Lamp::DisableFeedback() {
    if (engine::Animator* animator = _lampAnimator.Get()) animator->SetEnabled(false);
    if (engine::AudioSource* source = _lampAudioSource.Get()) {
        source->Stop();
        source->SetEnabled(false);
    }
    _isLampAudioPaused = false;
}

void Lamp::SetDestroyedState(bool isDestroyed) {
    _isDestroyed = isDestroyed;
    // The pending wait and the animator routine go in both cases. Repairing a lamp that was never
    // broken therefore restarts its chain and does not add a second one.
    CancelInvoke("Blink");
    StopRoutine(_animatorOff);
    if (isDestroyed) {
        DisableFeedback();
        return;
    }
    SetAudioState();
    ScheduleBlink();
}

void Lamp::OnChangeSound() {
    if (_isDestroyed)
        DisableFeedback();
    else
        SetAudioState();
}

void Lamp::OnEnterPause() {
    _isPauseActive = true;
    engine::AudioSource* source = _lampAudioSource.Get();
    if (source && source->isPlaying()) {
        source->Pause();
        // Set only if something was really playing, so that leaving the menu resumes that sound
        // and nothing else.
        _isLampAudioPaused = true;
    }
}

void Lamp::OnExitPause() {
    // Cleared before the early return, so later flickers may sound again even when there is
    // nothing to resume now.
    _isPauseActive = false;
    engine::AudioSource* source = _lampAudioSource.Get();
    if (_isDestroyed || !source || !::Settings::Current().Sound || !_isLampAudioPaused) return;
    source->UnPause();
    _isLampAudioPaused = false;
}
