/*
 * Swaps a preset's noise into the rig camera's noise stage and puts the rig's own values back
 * afterwards. The static entry forwards to the controller enabled last; Awake must have found the
 * stage and saved its defaults before a shake can start. One timed routine ends the running shake,
 * and restarting or disabling cancels that routine first.
 */
#include "game/player/CameraShakeController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"

void CameraShakeController::Shake(CameraShakeType type) {
    if (CameraShakeController* controller = _activeController.Get()) controller->Play(type);
}

void CameraShakeController::SetVirtualCamera(engine::VirtualCamera* camera) { _virtualCamera = camera; }

void CameraShakeController::SetPresets(CameraShakePreset light, CameraShakePreset medium, CameraShakePreset strong) {
    _lightPreset = std::move(light);
    _mediumPreset = std::move(medium);
    _strongPreset = std::move(strong);
}

void CameraShakeController::Awake() {
    engine::VirtualCamera* camera = _virtualCamera.Get();
    _noise = camera ? camera->noise() : nullptr;
    engine::CameraNoise* noise = _noise.Get();
    if (!noise) {
        engine::Log::Error(std::string("CameraShakeController requires ") + NoiseStageName +
                           " in the virtual camera pipeline.");
        return;
    }
    _defaultNoiseProfile = noise->profile();
    _defaultAmplitudeGain = noise->amplitudeGain();
    _defaultFrequencyGain = noise->frequencyGain();
}

void CameraShakeController::OnEnable() { _activeController = this; }

// Gives up the static slot only if it still holds this controller, so disabling an older one
// leaves a later one in charge.
void CameraShakeController::OnDisable() {
    if (_activeController.Get() == this) _activeController.Reset();
    StopCurrentShake();
}

const CameraShakeController::CameraShakePreset* CameraShakeController::GetPreset(CameraShakeType type) const {
    switch (type) {
        case CameraShakeType::Light: return &_lightPreset;
        case CameraShakeType::Medium: return &_mediumPreset;
        case CameraShakeType::Strong: return &_strongPreset;
    }
    return nullptr;
}

void CameraShakeController::Play(CameraShakeType type) {
    engine::CameraNoise* noise = _noise.Get();
    if (!noise) return;
    // Relies on the enum's order: Medium (1) during Strong (2) is dropped, while a second Strong
    // passes and restarts.
    if (_isShaking && type < _activeShakeType) return;
    const CameraShakePreset* preset = GetPreset(type);
    // Checked before the running shake is stopped, so a preset without a profile leaves that shake
    // playing.
    if (!preset || !preset->NoiseProfile()) return;

    // Cancels the earlier timer too; left running, it would restore the defaults in the middle of
    // the new shake.
    StopCurrentShake();
    _activeShakeType = type;
    _isShaking = true;
    ++_shakesPlayed;
    noise->SetProfile(preset->NoiseProfile());
    noise->SetAmplitudeGain(preset->AmplitudeGain());
    noise->SetFrequencyGain(preset->FrequencyGain());
    noise->ReSeed();
    _endShake = StartRoutine(EndShakeAfter(preset->Duration()));
}

engine::Routine CameraShakeController::EndShakeAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    RestoreDefaultNoise();
    // The routine is about to finish, so its handle is dropped and a later stop has nothing to
    // cancel.
    _endShake.Clear();
    _isShaking = false;
}

void CameraShakeController::StopCurrentShake() {
    if (_endShake) StopRoutine(_endShake);
    _endShake.Clear();
    RestoreDefaultNoise();
    _isShaking = false;
}

void CameraShakeController::RestoreDefaultNoise() {
    engine::CameraNoise* noise = _noise.Get();
    if (!noise) return;
    noise->SetProfile(_defaultNoiseProfile);
    noise->SetAmplitudeGain(_defaultAmplitudeGain);
    noise->SetFrequencyGain(_defaultFrequencyGain);
}
