#pragma once
#include "engine/core/Behaviour.h"

// The thirst need.
class ThirstController : public engine::Behaviour {};
