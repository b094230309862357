#pragma once
#include "engine/core/Behaviour.h"

// Anything fired that can stop on a target and be carried by the hit it delivers (the arrow).
// The hit record names it through this base so a receiver can hide or re-parent it without
// knowing what kind of projectile it is.
class Projectile : public engine::Behaviour {
protected:
    Projectile() = default;
};
