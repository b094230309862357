#pragma once
#include "engine/storage/EnumTraits.h"

// A listener's reply to eating an item: the item is used up when any replied Apply.
enum class ConsumeResult {
    Apply = 0,
    Full = 1,
    NotTarget = 2,
};
ENGINE_ENUM_NAMES(ConsumeResult, Apply, Full, NotTarget)
