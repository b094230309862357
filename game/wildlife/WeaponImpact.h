#pragma once
#include "game/inventory/Weapon.h"

// One row of a dead animal's push table: how hard the body is thrown away from the player when the
// killing weapon is the one in hand.
struct WeaponImpact {
    const ::Weapon* Weapon = nullptr;
    float ImpactForce = 0.0f;
};
