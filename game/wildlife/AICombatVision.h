#pragma once
#include "engine/core/Behaviour.h"
#include "game/wildlife/ICombatActor.h"

// An animal's combat vision: the dangerous target, the victim and the attacker it has picked out
// among what it perceives. Until it looks it has picked nobody.
class AICombatVision : public engine::Behaviour, public ICombatTargetSupplier {
public:
    ICombatActor* GetDangerousTarget() const override { return nullptr; }
    ICombatActor* GetVictimTarget() const override { return nullptr; }
    ICombatActor* GetAttackerActor() const override { return nullptr; }
};
