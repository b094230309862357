#pragma once
#include "engine/core/Behaviour.h"

// The player's hands and the item in them, drawn by the hands camera.
class PlayerHandsView : public engine::Behaviour {
public:
    // The interaction button's swings: with nothing to act on, and at a tree or rock in reach.
    virtual void OnSingleHit() {}
    virtual void OnChopHit() {}
};
