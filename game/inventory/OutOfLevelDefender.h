#pragma once
#include "engine/core/Behaviour.h"

// Marks the level's boundary pieces in the scene; it has no behaviour of its own.
class OutOfLevelDefender : public engine::Behaviour {};
