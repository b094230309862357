#pragma once
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

// A flying arrow. So far only the announcement of where one hit.
class Arrow {
public:
    static inline engine::Event<engine::Vector3> OnHit;
};
