#pragma once
#include "engine/storage/EnumTraits.h"

// The four needs; the value indexes the saved need levels.
enum class NeedTypes {
    Temperature = 0,
    Energy = 1,
    Thirst = 2,
    Hunger = 3,
};
ENGINE_ENUM_NAMES(NeedTypes, Temperature, Energy, Thirst, Hunger)
