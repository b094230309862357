#pragma once
#include "engine/core/Event.h"

class Bonfire;

// The construction mode's keeper of furnace and fireplace records among the slot's fires: it binds
// each record to the furnace standing at its position. Until furnaces are built it only carries the
// event the scene's fire handler lists a furnace on.
class FurnaceSaver {
public:
    static inline engine::Event<Bonfire*> OnCreateFurnace;
};
