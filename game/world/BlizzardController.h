#pragma once
#include "game/shell/SingletonBehaviour.h"

// The scene's blizzard. Until the weather is built it only holds whether a blizzard rages, which
// the torch reads; a scene without a controller has no blizzard.
class BlizzardController : public SingletonBehaviour<BlizzardController> {
public:
    // A blizzard anywhere in the scene, also while the player is indoors.
    bool IsActive() const { return enabled() && _isBlizzardActive; }
    void SetBlizzardActive(bool active) { _isBlizzardActive = active; }

private:
    bool _isBlizzardActive = false;
};
