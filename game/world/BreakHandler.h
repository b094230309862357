#pragma once
#include "engine/core/Behaviour.h"

// The player's tool-hit handler: swings at the breakable object in view.
class BreakHandler : public engine::Behaviour {};
