#pragma once
#include "engine/storage/EnumTraits.h"

// What a vision ray looks for.
enum class VisionTypes {
    Default = 0,
    MiniGame = 1,
    Collectable = 2,
    Interactable = 3,
};
ENGINE_ENUM_NAMES(VisionTypes, Default, MiniGame, Collectable, Interactable)
