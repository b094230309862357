#pragma once
#include "engine/storage/EnumTraits.h"

// Where the dog stands with the player. Saved by number, so the values never change.
enum class DogState {
    Inactive = 0,
    AvailableUntamed = 1,
    Following = 2,
    Waiting = 3,
    Exhausted = 4,
};
ENGINE_ENUM_NAMES(DogState, Inactive, AvailableUntamed, Following, Waiting, Exhausted)
