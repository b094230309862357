#pragma once
#include "engine/storage/EnumTraits.h"

// How often a vision ray is cast: the index of its period group.
enum class UpdateRayTypes {
    Rarely = 0,
    Medium = 1,
    Often = 2,
    VeryOften = 3,
};
ENGINE_ENUM_NAMES(UpdateRayTypes, Rarely, Medium, Often, VeryOften)
