#pragma once
#include "engine/storage/EnumTraits.h"

// The player actions the tutorial waits for; the values are the tutorial steps' own.
enum class PlayerActionsTypes {
    Rotate = 0,
    Move = 1,
    OpenInventory = 2,
    PlacingAxeToCharZone = 3,
    CloseInventory = 4,
    StartCrafting = 9,
    PlacingFoodToCharZone = 18,
    PlacingClothToCharZone = 19,
    OpenContainer = 20,
    PlacingBowToCharZone = 22,
    Aim = 24,
};
ENGINE_ENUM_NAMES(PlayerActionsTypes, Rotate, Move, OpenInventory, PlacingAxeToCharZone, CloseInventory, StartCrafting,
                  PlacingFoodToCharZone, PlacingClothToCharZone, OpenContainer, PlacingBowToCharZone, Aim)
