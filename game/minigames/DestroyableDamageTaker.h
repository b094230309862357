#pragma once
#include "engine/core/Event.h"
#include "game/shell/Hittable.h"

// A rope that holds the winch on the headframe; an arrow or a bullet cuts it. So far only the report
// of a cut rope, which the story counts.
class DestroyableDamageTaker : public Hittable {
public:
    // A rope was cut (also for every rope a load restores as cut).
    static inline engine::Event<> OnDestroyObject;
};
