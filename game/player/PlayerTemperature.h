#pragma once
#include "engine/core/Behaviour.h"

// The temperature the player feels: the air, nearby fires and shelters, worn clothes.
class PlayerTemperature : public engine::Behaviour {};
