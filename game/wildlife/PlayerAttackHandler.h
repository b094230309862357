#pragma once
#include "game/wildlife/AttackHandler.h"

class Hittable;

// Follows the player's tool strikes: a strike that lands on anything but a standing breakable is
// passed on as a hit from the player's combat actor carrying no damage (the break handler's own hit
// carried it), so that a struck animal knows the player struck it.
class PlayerAttackHandler : public AttackHandler {
public:
    void OnBreak(Hittable* target);

    void OnEnable() override;
    void OnDisable() override;
};
