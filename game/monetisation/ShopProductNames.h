#pragma once
#include "engine/storage/EnumTraits.h"

// The store's products. Values are the store's and analytics' numbers and never change; members
// join as the screens that sell them are built.
enum class ShopProductNames {
    ExtraSkillPoints = 12,
};
ENGINE_ENUM_NAMES(ShopProductNames, ExtraSkillPoints)
