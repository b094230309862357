#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Hittable;

// The player's tool-hit handler: swings at the breakable object in view.
class BreakHandler : public engine::Behaviour {
public:
    // After every swing that reached a breakable object.
    static inline engine::Event<Hittable*> OnBreak;
};
