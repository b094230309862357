#pragma once
#include "engine/core/Behaviour.h"

// A built piece of the construction mode. Its colliders count as one object for the player's
// sight, so a wall does not hide the door it holds.
class ConstructionObject : public engine::Behaviour {};
