#pragma once
#include "engine/core/Event.h"

class Collectable;

// An animal's death and its loot. So far only the announcement of each loot pick-up it drops
// (already falling: its physics was switched on before).
class AnimalDeathHandler {
public:
    static inline engine::Event<Collectable*> OnDropLoot;
};
