#pragma once
#include "engine/core/Behaviour.h"

// The outside air temperature of a location, in degrees Celsius. Until the weather is built it is
// the scene's fixed value.
class ExternalTemperatureManager : public engine::Behaviour {
public:
    float CurrentTemperature() const { return _currentTemperature; }
    void SetCurrentTemperature(float temperature) { _currentTemperature = temperature; }

private:
    float _currentTemperature = -10.0f;
};
