#pragma once
#include "engine/core/Behaviour.h"

// The energy need: how tired the player is.
class EnergyController : public engine::Behaviour {};
