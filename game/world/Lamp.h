#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

// A lamp of an interior that flickers now and then: after a random dark wait it plays its
// animator's "Blink" for 2 s with a buzz, then waits again. A broken lamp (see
// DestructibleFluorescentLamp) is dark and silent. Its sound follows the pause menu and the sound
// switch, not the game's general pause: the menu is what the player hears stop.
class Lamp : public engine::Behaviour {
public:
    static constexpr const char* BlinkState = "Blink";
    static constexpr float BlinkSeconds = 2.0f;

    void SetBlinked(bool blinked) { _isBlinked = blinked; }
    void SetAnimator(engine::Animator* animator);
    // Seconds between flickers, the least and the most.
    void SetBlinkTimeRange(engine::Vector2 range) { _blinkTimeRange = range; }
    void SetAudio(engine::AudioSource* source, std::shared_ptr<engine::AudioClip> blinkSound);

    bool IsBlinked() const { return _isBlinked; }
    bool IsDestroyed() const { return _isDestroyed; }
    bool IsPauseActive() const { return _isPauseActive; }
    engine::Animator* LampAnimator() const { return _lampAnimator.Get(); }
    engine::AudioSource* LampAudioSource() const { return _lampAudioSource.Get(); }

    void SetDestroyedState(bool isDestroyed);
    // One flicker now (the timed callback's body).
    void Blink();

    void OnEnterPause();
    void OnExitPause();
    void OnChangeSound();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void ScheduleBlink();
    void SetAudioState();
    void DisableFeedback();

    bool _isBlinked = true;
    engine::Ref<engine::Animator> _lampAnimator;
    engine::Vector2 _blinkTimeRange{8.0f, 20.0f};
    engine::Ref<engine::AudioSource> _lampAudioSource;
    std::shared_ptr<engine::AudioClip> _blinkSound;
    engine::RoutineHandle _animatorOff;
    bool _isDestroyed = false;
    bool _isPauseActive = false;
    bool _isLampAudioPaused = false;
};
