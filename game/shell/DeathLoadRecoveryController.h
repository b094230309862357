#pragma once
#include "game/shell/SingletonBehaviour.h"

// The softer start of a load that game over asked for. Until it is built it never protects.
class DeathLoadRecoveryController : public SingletonBehaviour<DeathLoadRecoveryController> {
public:
    virtual bool IsAnimalDamageProtectionActive() const { return false; }
};
