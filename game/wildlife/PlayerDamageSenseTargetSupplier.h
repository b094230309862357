#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class AnimalConfig;

// Who is after the player: an attacker set (the animal kind, or none when the attacker is no
// animal) and the attacker cleared. The player hub reads whether an attack is under way.
class PlayerDamageSenseTargetSupplier : public engine::Behaviour {
public:
    static inline engine::Event<const AnimalConfig*> OnSetAttacker;
    static inline engine::Event<> OnClearAttacker;

    // True from an attack's start until its attacker is cleared.
    bool IsAttacked() const { return _isAttacked; }
    void SetAttacked(bool attacked) { _isAttacked = attacked; }

private:
    bool _isAttacked = false;
};
