#pragma once
#include "engine/core/Event.h"

// A fire the player feeds. So far only the announcement that fuel went in.
class Bonfire {
public:
    static inline engine::Event<> OnAddingFuel;
};
