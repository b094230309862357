#pragma once
#include "engine/storage/EnumTraits.h"

// What hurt the player; the death event reports the last one.
enum class DamageType {
    Animal = 0,
    Fall = 1,
    Temperature = 2,
    Hunger = 3,
    Thirst = 4,
    Energy = 5,
};
ENGINE_ENUM_NAMES(DamageType, Animal, Fall, Temperature, Hunger, Thirst, Energy)
