/*
 * Scales look input and passes it to the character as yaw and pitch. Each MobileInput call
 * refreshes the combined sensitivity from the control settings and the player's own level, then
 * UpdateLook applies it and reports large turns.
 */
#include "game/player/FirstPersonCharacterLookInput.h"

#include "engine/core/GameObject.h"
#include "game/player/ControlSettings.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/shell/services/Settings.h"
#include "game/ui/PauseUI.h"

void FirstPersonCharacterLookInput::Awake() { _character = gameObject()->GetComponent<FirstPersonCharacter>(); }

void FirstPersonCharacterLookInput::OnEnable() {
    PauseUI::OnChangeSensitivity.Subscribe(this, ENGINE_METHOD(FirstPersonCharacterLookInput::OnChangeSettingsSensitivity));
}

void FirstPersonCharacterLookInput::OnDisable() {
    PauseUI::OnChangeSensitivity.Unsubscribe(this, ENGINE_METHOD(FirstPersonCharacterLookInput::OnChangeSettingsSensitivity));
}

void FirstPersonCharacterLookInput::MobileInput(engine::Vector2 input) {
    _lookInput = input;
    const engine::Vector2 sensitivity = _settings ? _settings->MobileMouseSensitivity : engine::Vector2{1.0f, 1.0f};
    // Worked out before UpdateLook, which reads it.
    _currentSensitivity = {sensitivity.x * _settingsSensitivity, sensitivity.y * _settingsSensitivity, 0.0f};
    UpdateLook();
}

void FirstPersonCharacterLookInput::ClearLookInput() {
    _lookInput = {};
    if (FirstPersonCharacter* character = _character.Get()) character->ClearControlPitchInput();
}

void FirstPersonCharacterLookInput::OnChangeSettingsSensitivity() {
    // Level 7 gives 1 + 2 / 10 = 1.2. The cast comes before the division, as integer division
    // would turn 2 / 10 into 0.
    _settingsSensitivity = 1.0f + static_cast<float>(Settings::Current().SensivityLevel - 5) / 10.0f;
}

void FirstPersonCharacterLookInput::UpdateLook() {
    if (!_isActive) return;
    FirstPersonCharacter* character = _character.Get();
    if (!character) return;
    // Overwrites the raw input, so UpdateLook must run once per stored input. Input (10, 4) at
    // sensitivity 0.6 becomes (6, 2.4), squared length 41.76, which raises OnRotate.
    _lookInput = {_lookInput.x * _currentSensitivity.x, _lookInput.y * _currentSensitivity.y};
    character->AddControlYawInput(_lookInput.x);
    character->AddControlPitchInput(invertLook ? -_lookInput.y : _lookInput.y, FirstPersonCharacter::MinLookPitch,
                                    FirstPersonCharacter::MaxLookPitch);
    if (_lookInput.x * _lookInput.x + _lookInput.y * _lookInput.y > MinRotateMagnitude)
        OnRotate.Invoke(PlayerActionsTypes::Rotate);
}
