#pragma once
#include "engine/storage/EnumTraits.h"

// The five game slots of the save file.
enum class SaveSlotTypes {
    Slot1 = 0,
    Slot2 = 1,
    Slot3 = 2,
    Slot4 = 3,
    Slot5 = 4,
};
ENGINE_ENUM_NAMES(SaveSlotTypes, Slot1, Slot2, Slot3, Slot4, Slot5)
