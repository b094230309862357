#pragma once
#include "engine/storage/EnumTraits.h"

// What the ground under the player is made of: picks the footstep sounds.
enum class SurfaceType {
    Snow = 0,
    Ice = 1,
    Wood = 2,
    Stone = 3,
    Metal = 4,
    Concrete = 5,
    Bush = 6,
    Water = 7,
};
ENGINE_ENUM_NAMES(SurfaceType, Snow, Ice, Wood, Stone, Metal, Concrete, Bush, Water)
