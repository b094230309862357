#pragma once
#include "engine/core/Behaviour.h"
#include "game/shell/IPausable.h"

// Freezes the vegetation's wind while the game is paused. Pausing keeps the engine's time running,
// so the shaders are told when the pause began and how long all pauses lasted: they run the wind
// on engine time minus the paused duration and hold it at the paused time while paused, and the
// wind stops and goes on without a jump.
class WindShaderPauseController : public engine::Behaviour, public IPausable {
public:
    static constexpr const char* PausedName = "_GlobalWindPaused";
    static constexpr const char* PausedTimeName = "_GlobalWindPausedTime";
    static constexpr const char* PausedDurationName = "_GlobalWindPausedDuration";

    void OnEnable() override { ResetShaderTime(); }
    void OnDisable() override { ResetShaderTime(); }

    void Pause() override;
    void Resume() override;
    void ResetShaderTime();

    bool isPaused() const { return _isPaused; }
    float totalPausedDuration() const { return _totalPausedDuration; }

private:
    float _pauseStartedTime = 0.0f;
    float _totalPausedDuration = 0.0f;
    bool _isPaused = false;
};
