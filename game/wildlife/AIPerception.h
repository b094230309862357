#pragma once
#include "game/world/BlizzardController.h"

// How far animals perceive, against clear weather: a blizzard halves every sense's reach. A scene
// without a blizzard controller has clear weather.
inline float AnimalPerceptionDistanceMultiplier() {
    BlizzardController* blizzard = BlizzardController::Instance();
    return blizzard && !blizzard->IsDestroyed() && blizzard->IsActive() ? 0.5f : 1.0f;
}
