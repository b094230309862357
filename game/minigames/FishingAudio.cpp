/*
 * Keeps two looping sounds and a splash effect in step with the reeling phase, and plays one slap
 * when the fish lands. The handlers store what ought to be heard in three flags (reeling active,
 * line held, progress in the splash range), and the play and stop methods bring the sources in
 * line with them. Because the flags are kept even while the sound setting is off, OnChangeSound
 * can rebuild the right loops from them in mid-reel. The start announcement has to come before the
 * hold and progress ones, which start no loop while the phase is inactive.
 */
#include "game/minigames/FishingAudio.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "game/minigames/FishingCatch.h"
#include "game/minigames/FishingReel.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/services/Settings.h"
#include "game/ui/PauseUI.h"

namespace {

bool SoundOn() { return Settings::Current().Sound; }

}  // namespace

void FishingMiniGameAudioController::SetParts(Parts parts) {
    _reelLoopSource = parts.reelLoop;
    _waterSplashLoopSource = parts.waterSplashLoop;
    _caughtFishSplashClip = std::move(parts.caughtFishSplash);
    _splashFx = parts.splashFx;
    // Silent until the fish churns the water.
    if (engine::AudioSource* source = _waterSplashLoopSource.Get()) source->SetVolume(0.0f);
}

void FishingMiniGameAudioController::SetSplashRange(float start, float end, float maxVolume) {
    _splashProgressStart = start;
    _splashProgressEnd = end;
    _waterSplashMaxVolume = maxVolume;
}

bool FishingMiniGameAudioController::IsReelPlaying() const {
    const engine::AudioSource* source = _reelLoopSource.Get();
    return source && source->isPlaying();
}

bool FishingMiniGameAudioController::IsSplashPlaying() const {
    const engine::AudioSource* source = _waterSplashLoopSource.Get();
    return source && source->isPlaying();
}

void FishingMiniGameAudioController::HandleTensionGameplayStarted() { _isTensionGameplayActive = true; }

void FishingMiniGameAudioController::HandleTensionGameplayStopped() {
    // The flags are cleared along with the loops; left set, the next change of the sound setting
    // would start the loops again after the reeling is over.
    _isTensionGameplayActive = false;
    _isHolding = false;
    _isSplashRangeActive = false;
    StopReelLoop();
    StopWaterSplashLoop();
}

void FishingMiniGameAudioController::HandleHoldStateChanged(bool isHolding) {
    _isHolding = isHolding;
    if (_isTensionGameplayActive && isHolding)
        PlayReelLoop();
    else
        StopReelLoop();
}

void FishingMiniGameAudioController::HandleTensionProgressChanged(float p) {
    if (!_isTensionGameplayActive) return;
    _lastProgress = p;
    // Both ends of the range count as inside. The loop is started or stopped on crossing an end,
    // while the volume follows each announcement inside it.
    if (p >= _splashProgressStart && p <= _splashProgressEnd) {
        if (!_isSplashRangeActive) {
            _isSplashRangeActive = true;
            PlayWaterSplashLoop();
        }
    } else if (_isSplashRangeActive) {
        _isSplashRangeActive = false;
        StopWaterSplashLoop();
    }
    if (_isSplashRangeActive)
        if (engine::AudioSource* source = _waterSplashLoopSource.Get()) source->SetVolume(EvaluateSplashVolume(p));
}

float FishingMiniGameAudioController::EvaluateSplashVolume(float p) const {
    const float half = (_splashProgressEnd - _splashProgressStart) / 2.0f;
    // An empty or reversed range is silent, which also keeps the division below from a zero.
    if (half <= 0.0f) return 0.0f;
    const float centre = (_splashProgressStart + _splashProgressEnd) / 2.0f;
    return (1.0f - engine::Mathf::Clamp01(std::fabs(p - centre) / half)) * _waterSplashMaxVolume;
}

void FishingMiniGameAudioController::HandleFishLandedOnIce(FishCollectable*) {
    if (!_caughtFishSplashClip || !SoundOn()) return;
    if (SoundSystem* sounds = SoundSystem::Instance()) sounds->PlaySound(_caughtFishSplashClip, LandingVolume);
}

void FishingMiniGameAudioController::PlayReelLoop() {
    engine::AudioSource* source = _reelLoopSource.Get();
    if (!source || source->isPlaying() || !SoundOn()) return;
    source->SetLoop(true);
    source->Play();
}

void FishingMiniGameAudioController::StopReelLoop() {
    engine::AudioSource* source = _reelLoopSource.Get();
    if (source && source->isPlaying()) source->Stop();
}

void FishingMiniGameAudioController::PlayWaterSplashLoop() {
    // The water churns whether or not it is heard.
    if (engine::ParticleSystem* fx = _splashFx.Get()) fx->Play();
    engine::AudioSource* source = _waterSplashLoopSource.Get();
    if (!source || source->isPlaying() || !SoundOn()) return;
    source->SetLoop(true);
    // Starts silent; the caller sets the volume for the current progress straight after.
    source->SetVolume(0.0f);
    source->Play();
}

void FishingMiniGameAudioController::StopWaterSplashLoop() {
    if (engine::AudioSource* source = _waterSplashLoopSource.Get()) {
        if (source->isPlaying()) source->Stop();
        source->SetVolume(0.0f);
    }
    if (engine::ParticleSystem* fx = _splashFx.Get()) fx->Stop();
}

void FishingMiniGameAudioController::OnChangeSound() {
    if (!SoundOn()) {
        StopReelLoop();
        // Stops the source directly, since StopWaterSplashLoop would also end the splash effect,
        // which does not depend on the sound setting.
        if (engine::AudioSource* source = _waterSplashLoopSource.Get(); source && source->isPlaying()) source->Stop();
        return;
    }
    // Sound back on in the middle of a reel: the loops that should run start again.
    if (_isTensionGameplayActive && _isHolding) PlayReelLoop();
    if (_isTensionGameplayActive && _isSplashRangeActive) {
        PlayWaterSplashLoop();
        // PlayWaterSplashLoop may just have put the volume at zero, so the last known progress
        // restores it without waiting for the next announcement.
        if (engine::AudioSource* source = _waterSplashLoopSource.Get()) source->SetVolume(EvaluateSplashVolume(_lastProgress));
    }
}

void FishingMiniGameAudioController::Bind(bool on) {
    BindEvent(on, FishingTensionState::OnTensionGameplayStarted, this,
              ENGINE_METHOD(FishingMiniGameAudioController::HandleTensionGameplayStarted));
    BindEvent(on, FishingTensionState::OnTensionGameplayStopped, this,
              ENGINE_METHOD(FishingMiniGameAudioController::HandleTensionGameplayStopped));
    BindEvent(on, FishingTensionState::OnTensionHoldStateChanged, this,
              ENGINE_METHOD(FishingMiniGameAudioController::HandleHoldStateChanged));
    BindEvent(on, FishingTensionState::OnTensionProgressChanged, this,
              ENGINE_METHOD(FishingMiniGameAudioController::HandleTensionProgressChanged));
    BindEvent(on, FishingCatchState::OnFishLaunchedToIce, this,
              ENGINE_METHOD(FishingMiniGameAudioController::HandleFishLandedOnIce));
    BindEvent(on, PauseUI::OnChangeSound, this, ENGINE_METHOD(FishingMiniGameAudioController::OnChangeSound));
}

void FishingMiniGameAudioController::OnEnable() { Bind(true); }

void FishingMiniGameAudioController::OnDisable() {
    // Unbound first, so that no announcement can start a loop again after they are stopped.
    Bind(false);
    StopReelLoop();
    StopWaterSplashLoop();
}
