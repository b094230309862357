#pragma once
#include "engine/storage/EnumTraits.h"

// A recipe's category: the craft panel's tab and the crafting skill that speeds it up. The value is
// also the index of the category's button. Stored in content: values never change.
enum class ReceiptCategoryFilter {
    Weapons = 0,
    Tools = 1,
    Build = 2,
    Cloth = 3,
    Food = 4,
};
ENGINE_ENUM_NAMES(ReceiptCategoryFilter, Weapons, Tools, Build, Cloth, Food)
