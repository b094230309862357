#pragma once
#include "engine/storage/EnumTraits.h"

// The player actions the tutorial waits for.
enum class PlayerActionsTypes {
    Rotate = 0,
    Move = 1,
    Aim = 24,
};
ENGINE_ENUM_NAMES(PlayerActionsTypes, Rotate, Move, Aim)
