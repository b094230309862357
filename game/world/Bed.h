#pragma once
#include "game/shell/Interactable.h"

// A bed or sleeping place the player can choose for a sleep.
class Bed : public Interactable {
public:
    Bed() {
        _type = InteractableTypes::Bed;
        _interaction = InteractionTypes::Sleep;
    }

    // The bed's sleep bonus (1 for a plain bed; the bed settings per difficulty come with the
    // survival world).
    virtual float GetBedSleepBonus() const { return _sleepBonus; }
    void SetSleepBonus(float bonus) { _sleepBonus = bonus; }

private:
    float _sleepBonus = 1.0f;
};
