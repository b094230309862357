#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// A vehicle's tank. No vehicle has one yet (the driving screen's gauge stays transparent and the
// rewarded refuel hidden without it); its level reaches the screen through this.
class VehicleFuelService : public engine::Behaviour {
public:
    engine::Event<float> OnFuelNormalizedChanged;

    virtual float CurrentFuel() const { return 0; }
    virtual float MaxFuel() const { return 0; }
    // current / max within 0..1; 0 without a capacity.
    float FuelNormalized() const;
};
