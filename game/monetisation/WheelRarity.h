#pragma once
#include "engine/storage/EnumTraits.h"

// The rarity of a wheel-of-fortune prize; also keys the pick-ups' rarity colours. Stored in
// content: values never change.
enum class WheelRarity {
    Default = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
};
ENGINE_ENUM_NAMES(WheelRarity, Default, Rare, Epic, Legendary)
