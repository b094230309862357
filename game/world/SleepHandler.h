#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Bed;

// The sleep screen's logic. A confirmed sleep announces the bed and how many game minutes it
// takes; the clock answers with a time skip of that length.
class SleepHandler : public engine::Behaviour {
public:
    static inline engine::Event<Bed*, int> OnStartSleep;
    static inline engine::Event<> OnFinishSleep;
    // The rewarded full recovery of a sleep: health and every need full.
    static inline engine::Event<> OnFullRecovery;
};
