#pragma once
#include "game/ui/PointerTypes.h"

// One story quest of the chain; so far only what the HUD reads of it.
class Quest {
public:
    // The kind of pointer its marker targets get.
    PointerTypes PointerType = PointerTypes::Default;
};
