#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/world/Bonfire.h"

// The warm sphere around a fire, on the trigger the player walks into. Full warmth within the
// inner radius, fading to nothing at the outer one, and less as the fire runs low on fuel.
class BonfireWarmZone : public engine::Behaviour {
public:
    BonfireWarmZone();

    // Degrees this zone adds at the position; 0 once its fire has burnt out.
    float GetTemperature(engine::Vector3 playerPosition) const;

    ::Bonfire* Bonfire() const { return _bonfire.Get(); }
    engine::Vector3 Position() const;

    void SetBonfire(::Bonfire* bonfire) { _bonfire = bonfire; }
    // Degrees at the heart of a full fire; radii in metres.
    void SetWarmth(float maxTemperature, float innerRadius, float outerRadius);
    // Share of the warmth by the share of fuel left (0..1 on both axes).
    void SetTemperatureByHealth(engine::Curve curve) { _temperatureByHealth = std::move(curve); }

private:
    engine::Ref<::Bonfire> _bonfire;
    float _maxTemperature = 20.0f;
    float _innerRadius = 1.5f;
    float _outerRadius = 4.0f;
    engine::Curve _temperatureByHealth;
};
