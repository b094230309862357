#include "game/construction/ConstructionHandler.h"

#include "game/shell/time/TimeSystem.h"

void ConstructionHandler::EnterConstructionMode() {
    _isActive = true;
    if (TimeSystem* clock = TimeSystem::Instance()) clock->OnEnterConstructionMode(_timeCoef);
    OnEnterConstructionMode.Invoke();
}

void ConstructionHandler::ExitConstructionMode() {
    _isActive = false;
    if (TimeSystem* clock = TimeSystem::Instance()) clock->OnExitConstructionMode();
    OnExitConstructionMode.Invoke();
}
