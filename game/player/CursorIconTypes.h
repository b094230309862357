#pragma once
#include "engine/storage/EnumTraits.h"

// The look cursor's kind in the look-at events: what the HUD cursor shows in the middle of the
// screen.
enum class CursorIconTypes {
    Empty = 0,
    Active = 1,
    Ad = 2,
    IAP = 3,
    SkipAd = 4,
};
ENGINE_ENUM_NAMES(CursorIconTypes, Empty, Active, Ad, IAP, SkipAd)
