#pragma once
#include "engine/core/Event.h"
#include "game/shell/IPausable.h"

// A current and a maximum value, shared by the player, animals and breakable objects. The death
// event fires only when a decrease takes the value from above 0 to 0 or below; a decrease that
// changes nothing raises nothing. It knows nothing of damage types, difficulty or saving.
class Health : public IPausable {
public:
    explicit Health(float health) : _currentValue(health), _maxValue(health) {}
    Health(float current, float max) : _currentValue(current), _maxValue(max) {}

    // current / maximum.
    engine::Event<float> OnChange;
    engine::Event<> OnDie;

    float CurrentValue() const { return _currentValue; }
    float Health01() const { return _currentValue / _maxValue; }
    bool IsAlive() const { return Health01() > 0.0f; }
    bool IsDead() const { return !IsAlive(); }
    bool IsActive() const { return _isActive; }
    float GetMaxHealth() const { return _maxValue; }

    // Not clamped: a load puts back what was saved.
    void SetHealth(float health);
    void SetHealthMax(float health, float max);
    void Refill();
    // Raises the change event even when the value did not move.
    void IncreaseHealth(float added);
    void DecreaseHealth(float damage);
    void CheckDie(float previous);
    void Pause() override { _isActive = false; }
    void Resume() override { _isActive = true; }
    void ClearEvents();

private:
    float _currentValue;
    float _maxValue;
    bool _isActive = true;
};
