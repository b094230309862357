#include "game/player/HealthController.h"

#include <algorithm>
#include <cmath>

#include "game/shell/VibrateSystem.h"

void HealthController::OnEnable() { _currentValue = _maxHealth; }

void HealthController::FallDamage(float damage) {
    if (!(damage > 0.0f) || !std::isfinite(damage)) return;
    _currentValue = std::max(0.0f, _currentValue - damage);
    VibrateSystem::TryToTaptic(TapticTypes::Medium);
}
