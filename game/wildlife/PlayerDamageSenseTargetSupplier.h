#pragma once
#include "engine/core/Event.h"

class AnimalConfig;

// Who is after the player. So far only its announcements: an attacker set (the animal kind, or
// none when the attacker is no animal) and the attacker cleared.
class PlayerDamageSenseTargetSupplier {
public:
    static inline engine::Event<const AnimalConfig*> OnSetAttacker;
    static inline engine::Event<> OnClearAttacker;
};
