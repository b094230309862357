#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/player/NeedController.h"

class PlayerTemperature;
class ExternalTemperatureManager;

// The warmth need: it follows the felt temperature (the outside, a blizzard and the player's own
// warmth sources) through the settings' curve instead of a fixed rate.
class TemperatureController : public NeedController {
public:
    // Raised every game minute after the change: true while the need is below the mask level.
    static inline engine::Event<bool> OnChangeMaskStatus;

    float OutsideTemperature() const;
    // The blizzard's cold while it reaches the player (not in a closed scene or a closed room).
    float BlizzardTemperature() const;
    float EffectiveOutsideTemperature() const { return OutsideTemperature() + BlizzardTemperature(); }
    bool IsFreezing() const;
    // The felt temperature of the last minute.
    float FeltTemperature() const { return _temperature; }

    void OnLoadSave(SaveData& data) override;
    void SetTemperatureSettings(std::shared_ptr<const TemperatureNeedSO> settings) { _settings = std::move(settings); }
    void SetPlayerTemperature(PlayerTemperature* temperature);

protected:
    float GetSkillCoefficient() const override;
    void OnNewMinute(int minute) override;
    float GetChangePerMinuteValue(int minute) override;

private:
    float CalculateTemperature();

    engine::Ref<PlayerTemperature> _playerTemperature;
    std::shared_ptr<const TemperatureNeedSO> _settings;
    engine::Ref<ExternalTemperatureManager> _externalTemperatureManager;
    float _temperature = 0.0f;
};
