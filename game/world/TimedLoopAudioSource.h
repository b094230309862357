#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// Lets the looping source beside it play only within a window of game hours (the night wind from
// 22 to 4): the start hour included, the end hour not; equal hours never play. It follows the
// sound switch and the pause menu.
class TimedLoopAudioSource : public engine::Behaviour {
public:
    void SetHours(int startHour, int endHour);
    int StartHour() const { return _startHour; }
    int EndHour() const { return _endHour; }
    engine::AudioSource* Source() const { return _audioSource.Get(); }

    // Whether a game hour lies in the window.
    bool IsWithinActiveTime(int hour) const;

    void OnNewHour(int hour);
    void OnEnterPause();
    void OnExitPause();
    void OnChangeSound();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void RefreshPlaybackState();
    bool IsPlaybackAllowed() const;
    void StartPlayback();
    void PausePlayback();
    void StopPlayback();

    int _startHour = 0;
    int _endHour = 24;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _isPauseActive = false;
    bool _isPlaybackPaused = false;
};
