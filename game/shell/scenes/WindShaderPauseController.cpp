/*
 * Tells the wind shaders, through three global values, when to stand still and how much paused
 * time to leave out. Pause and Resume keep a running total of paused time, and ResetShaderTime
 * clears it together with the globals.
 */
#include "game/shell/scenes/WindShaderPauseController.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace {
struct WindIds {
    int paused = engine::Shader::PropertyToID(WindShaderPauseController::PausedName);
    int pausedTime = engine::Shader::PropertyToID(WindShaderPauseController::PausedTimeName);
    int pausedDuration = engine::Shader::PropertyToID(WindShaderPauseController::PausedDurationName);
};
// Looked up on first use and then kept.
const WindIds& Ids() {
    static const WindIds ids;
    return ids;
}
}  // namespace

void WindShaderPauseController::ResetShaderTime() {
    _isPaused = false;
    _pauseStartedTime = 0.0f;
    _totalPausedDuration = 0.0f;
    engine::Shader::SetGlobalFloat(Ids().paused, 0.0f);
    engine::Shader::SetGlobalFloat(Ids().pausedTime, engine::Time::time());
    engine::Shader::SetGlobalFloat(Ids().pausedDuration, 0.0f);
}

void WindShaderPauseController::Pause() {
    if (_isPaused) return;
    _isPaused = true;
    const float now = engine::Time::time();
    _pauseStartedTime = now;
    // Earlier pauses are taken off: after a pause from 10 to 15 s, one begun at 20 s holds the
    // wind at 15.
    engine::Shader::SetGlobalFloat(Ids().pausedTime, now - _totalPausedDuration);
    engine::Shader::SetGlobalFloat(Ids().paused, 1.0f);
}

void WindShaderPauseController::Resume() {
    // Without this check a stray Resume would add time that was not paused.
    if (!_isPaused) return;
    _isPaused = false;
    _totalPausedDuration += engine::Time::time() - _pauseStartedTime;
    engine::Shader::SetGlobalFloat(Ids().pausedDuration, _totalPausedDuration);
    engine::Shader::SetGlobalFloat(Ids().paused, 0.0f);
}
