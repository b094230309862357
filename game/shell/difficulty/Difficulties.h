#pragma once
#include "engine/storage/EnumTraits.h"

// A slot's kind of play. Stored in the save file by name.
enum class Playmodes {
    Story = 0,
    Free = 1,
};
ENGINE_ENUM_NAMES(Playmodes, Story, Free)

// A slot's difficulty; also the row key of every settings asset that is tuned per difficulty.
enum class Difficulties {
    Easy = 0,
    Normal = 1,
    Hard = 2,
};
ENGINE_ENUM_NAMES(Difficulties, Easy, Normal, Hard)
