#pragma once
#include "engine/storage/EnumTraits.h"

// What the player is doing; needs spend by it and the hands view animates by it.
enum class ActivityTypes {
    Idle = 0,
    Crawl = 1,
    Walk = 2,
    Run = 3,
    Jump = 4,
    Break = 5,
    Sleep = 6,
};
ENGINE_ENUM_NAMES(ActivityTypes, Idle, Crawl, Walk, Run, Jump, Break, Sleep)
