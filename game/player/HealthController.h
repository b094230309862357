#pragma once
#include "game/shell/Hittable.h"

// The player's health, absolute from 0 to its maximum. A new health starts full each time the
// component is enabled; the saved value is applied when a game is loaded.
class HealthController : public Hittable {
public:
    // The absolute current health, written to the slot before every gameplay save.
    float CurrentValue() const { return _currentValue; }
    float GetAbsoluteHealth() const { return _currentValue; }
    float GetMaxHealth() const { return _maxHealth; }

    // Setting of the player object: the maximum (the rest of the game assumes 100).
    void SetMaxHealth(float maxHealth) { _maxHealth = maxHealth; }

    // A fall's damage: the health drops by it (not below 0), with a medium haptic pulse.
    void FallDamage(float damage);

    void OnEnable() override;

private:
    float _maxHealth = 100.0f;
    float _currentValue = 100.0f;
};
