/*
 * Steps an animal's index along its route and turns that index into a world position; without a
 * route the animal's own position stands in.
 */
#include "game/wildlife/AIRouteController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIRoute.h"

AITypes AIRouteController::Type() const {
    const AIController* controller = _aiController.Get();
    if (!controller) controller = GetComponent<AIController>();
    return controller ? controller->Type() : AITypes::Rabbit;
}

void AIRouteController::SetNextPoint() {
    AIRoute* route = _route.Get();
    const int length = route ? route->Length() : 0;
    // With 4 points, index 3 goes to (3 + 1) % 4 = 0; a missing or empty route skips the modulo,
    // which cannot divide by zero.
    _currentIndex = length > 0 ? (_currentIndex + 1) % length : _currentIndex + 1;
}

engine::Vector3 AIRouteController::CurrentPointPosition() const {
    AIRoute* route = _route.Get();
    return route ? route->GetPosition(_currentIndex) : transform()->position();
}

engine::Vector3 AIRouteController::ChangePositionToNeighbor() {
    SetNextPoint();
    return CurrentPointPosition();
}

void AIRouteController::SetController(AIController* controller) { _aiController = controller; }
