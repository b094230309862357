#pragma once
#include "engine/core/Behaviour.h"

// The warmth the player adds to the air around: clothes, nearby fires, shelters, in degrees.
// Until body temperature is built it adds nothing.
class PlayerTemperature : public engine::Behaviour {
public:
    virtual float Temperature() const { return 0.0f; }
};
