#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/world/Bonfire.h"

// The warm sphere around a fire, on the trigger the player walks into. The settings' sizes are
// diameters: full warmth within half the inner one, the settings' least warmth from half the outer
// one on (the player only asks the zones he stands in), and less as the fire runs low.
class BonfireWarmZone : public engine::Behaviour {
public:
    // Degrees this zone gives at the position; 0 once its fire is out.
    float GetTemperature(engine::Vector3 playerPosition) const;

    ::Bonfire* Bonfire() const { return _bonfire.Get(); }
    engine::Vector3 Position() const;
    // The distance part of the last answer.
    float LastTemperature() const { return _temperature; }

    void SetBonfire(::Bonfire* bonfire) { _bonfire = bonfire; }
    // Normally the fire's own settings.
    void SetSettings(std::shared_ptr<const BonfireSettingsSO> settings) { _settings = std::move(settings); }

private:
    engine::Ref<::Bonfire> _bonfire;
    std::shared_ptr<const BonfireSettingsSO> _settings;
    mutable float _temperature = 0.0f;
};
