#pragma once
#include "engine/storage/EnumTraits.h"

// A Test build lets a developer switch saving off with the sound; a Release build always saves.
enum class BuildTypes {
    Test = 0,
    Release = 1,
};
ENGINE_ENUM_NAMES(BuildTypes, Test, Release)
