#include "game/player/HealthController.h"

void HealthController::OnEnable() { _currentValue = _maxHealth; }
