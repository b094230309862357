#pragma once
#include "engine/core/Behaviour.h"

// The hunger need.
class HungerController : public engine::Behaviour {};
