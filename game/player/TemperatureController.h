#pragma once
#include "engine/core/Behaviour.h"

// The warmth need: how cold the player is.
class TemperatureController : public engine::Behaviour {};
