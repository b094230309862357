/*
 * Keeps a health value and reports changes as a fraction of the maximum. The setters and Refill
 * work even while inactive, whereas increases and decreases need _isActive.
 */
#include "game/player/Health.h"

#include "engine/core/Mathf.h"

void Health::SetHealth(float health) {
    // Stored as given, without clamping or a death check.
    _currentValue = health;
    OnChange.Invoke(health / _maxValue);
}

void Health::SetHealthMax(float health, float max) {
    _currentValue = health;
    _maxValue = max;
    OnChange.Invoke(health / max);
}

void Health::Refill() {
    _currentValue = _maxValue;
    OnChange.Invoke(1.0f);
}

void Health::IncreaseHealth(float added) {
    if (!_isActive) return;
    _currentValue = engine::Mathf::Clamp(_currentValue + added, 0.0f, _maxValue);
    OnChange.Invoke(_currentValue / _maxValue);
}

void Health::DecreaseHealth(float damage) {
    if (!_isActive) return;
    const float previous = _currentValue;
    _currentValue = engine::Mathf::Clamp(_currentValue - damage, 0.0f, _maxValue);
    // With 30 left, 50 damage clamps to 0 and raises OnChange, then OnDie; a further hit changes
    // nothing and stops here.
    if (_currentValue == previous) return;
    OnChange.Invoke(_currentValue / _maxValue);
    CheckDie(previous);
}

void Health::CheckDie(float previous) {
    if (previous > 0.0f && _currentValue <= 0.0f) OnDie.Invoke();
}

void Health::ClearEvents() {
    OnChange.Clear();
    OnDie.Clear();
}
