#pragma once
#include "engine/core/Event.h"
#include "game/wildlife/DamageSenseTargetSupplier.h"

class AnimalConfig;

// Who is after the player: an attacker set (the animal kind, or none when the attacker is no
// animal) and the attacker cleared. The player hub reads whether an attack is under way.
class PlayerDamageSenseTargetSupplier : public DamageSenseTargetSupplier {
public:
    static inline engine::Event<const AnimalConfig*> OnSetAttacker;
    static inline engine::Event<> OnClearAttacker;

    // Lets screens that only read the flag be shown an attack without an attacker.
    void SetAttacked(bool attacked) { SetAttackedFlag(attacked); }
};
