#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// A frozen object thawed by a fire kept burning beside it. So far only its report of the hours
// still needed, which the story shows.
class HeatableObject : public engine::Behaviour {
public:
    // Game hours still needed, and the hours it needs from frozen.
    static inline engine::Event<int, int> OnUpdateHeatTime;
};
