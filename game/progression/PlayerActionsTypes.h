#pragma once
#include "engine/storage/EnumTraits.h"

// The player actions the tutorial waits for.
enum class PlayerActionsTypes {
    Rotate = 0,
    Move = 1,
    OpenInventory = 2,
    CloseInventory = 3,
    OpenContainer = 4,
    StartCrafting = 5,
    Aim = 24,
};
ENGINE_ENUM_NAMES(PlayerActionsTypes, Rotate, Move, OpenInventory, CloseInventory, OpenContainer, StartCrafting, Aim)
