#pragma once
#include "engine/core/Behaviour.h"

// A stretch of the level that is warmer or colder than the air around (a sheltered hollow, a wind
// gap), on a trigger the player walks through. Entered zones add up.
class TemperatureZone : public engine::Behaviour {
public:
    // Degrees added while inside; negative for cold zones.
    float Temperature() const { return _temperature; }
    // A cold zone that frosts the screen while the player is in it.
    bool IsNeedToShowFreezeUI() const { return _isNeedToShowFreezeUI; }

    void SetTemperature(float degrees) { _temperature = degrees; }
    void SetNeedToShowFreezeUI(bool show) { _isNeedToShowFreezeUI = show; }

private:
    float _temperature = 0.0f;
    bool _isNeedToShowFreezeUI = true;
};
