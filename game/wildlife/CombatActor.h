#pragma once
#include "engine/core/Behaviour.h"

// A fighter in animal combat: the player or an animal.
class CombatActor : public engine::Behaviour {};
