#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/wildlife/AIRoute.h"
#include "game/wildlife/AITypes.h"

class AIController;

// An animal's patrol route and the point it is heading for.
class AIRouteController : public engine::Behaviour {
public:
    AITypes Type() const;
    void SetNextPoint();
    engine::Vector3 CurrentPointPosition() const;
    engine::Vector3 ChangePositionToNeighbor();

    AIRoute* Route() const { return _route.Get(); }
    int RouteNumber() const { return _routeNumber; }
    int Index() const { return _currentIndex; }
    void SetIndex(int index) { _currentIndex = index; }
    void SetRoute(AIRoute* route, int routeNumber) {
        _route = route;
        _routeNumber = routeNumber;
    }
    // Out of line: a Ref to AIController needs the class complete.
    void SetController(AIController* controller);
    // An animal placed by hand for a scripted moment (the tutorial's hare) keeps its place: the
    // scene's assigner hands it no route (it would be moved to the route's first point and take
    // the route from an animal the spawner makes) and it hides where it stands instead of running
    // for a retreat point.
    bool TakesRoute() const { return _takesRoute; }
    void SetTakesRoute(bool takes) { _takesRoute = takes; }

private:
    engine::Ref<AIController> _aiController;
    engine::Ref<AIRoute> _route;
    int _routeNumber = -1;
    int _currentIndex = 0;
    bool _takesRoute = true;
};
