#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/progression/PlayerActionsTypes.h"

class ControlSettings;
class FirstPersonCharacter;

// Turns the look field into yaw of the body and pitch of the camera. The input of a frame is
// taken as degrees after the per-axis sensitivity; the pitch is held within the character's
// constant limits whatever the settings say.
class FirstPersonCharacterLookInput : public engine::Behaviour {
public:
    static inline engine::Event<PlayerActionsTypes> OnRotate;
    // Raised when the scaled input's squared length is strictly above this.
    static constexpr float MinRotateMagnitude = 15.0f;

    bool invertLook = true;

    void MobileInput(engine::Vector2 input);
    void ClearLookInput();
    // Reads the player's sensitivity level (0..10) as a factor of 0.5..1.5.
    void OnChangeSettingsSensitivity();

    float SettingsSensitivity() const { return _settingsSensitivity; }
    void SetSettings(std::shared_ptr<const ControlSettings> settings) { _settings = std::move(settings); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateLook();

    std::shared_ptr<const ControlSettings> _settings;
    engine::Ref<FirstPersonCharacter> _character;
    engine::Vector3 _currentSensitivity{1.0f, 1.0f, 0.0f};
    engine::Vector2 _lookInput{};
    float _settingsSensitivity = 1.0f;
    bool _isActive = true;
};
