#pragma once
#include "engine/core/Json.h"

namespace engine {
class Component;
}

// Scene dumps of the level and skill services: the level record as bound (level, held and target
// experience, the session's total, whether a claim runs, the free points) and the skill levels of
// the four categories with whether the player crouches. Null for any other component.
engine::Json ProgressionServicesState(const engine::Component& component);
