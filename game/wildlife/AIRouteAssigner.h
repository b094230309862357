#pragma once
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/wildlife/AIRoute.h"
#include "game/wildlife/AITypes.h"

class AIController;
class AnimalSaveData;

// One species' routes in a scene.
struct RouteCollection {
    AITypes Type = AITypes::Rabbit;
    engine::Ref<engine::Transform> RoutesParent;
    std::vector<engine::Ref<AIRoute>> Routes;
};

// Hands a scene's patrol routes out per species, so that two animals of a species share no route
// while free ones remain; gives a loaded animal its saved route back, puts a respawned one on a
// random point of its route and takes a route back when its animal dies.
//
// In a scene the assigner's children are the species' route parents, each named after its
// species ("Wolf"), and their children carrying `AIRoute` are the routes.
class AIRouteAssigner : public engine::Behaviour {
public:
    // Replaces the editor list (tests, and the scene's children when the list is first needed).
    void SetRouteCollection(std::vector<RouteCollection> rows);

    void OnCreate(AIController* animal);
    void OnLoad(AIController* animal, const AnimalSaveData& record);
    void OnRestore(AIController* animal, const AnimalSaveData& record);
    void OnDespawn(AIRoute* route);

    // A random free route of the species: any but the last of the free list, unless it is the
    // only one. With none free, the route of the species the fewest animals walk (logged); none
    // for a species without routes.
    AIRoute* GetRandomFreeRoute(AITypes type);
    // The ordered route of a saved number; an invalid number falls back to the first free route,
    // else the first route, with a warning. None for a species without routes.
    AIRoute* GetOrderedRoute(AITypes type, int number);
    int RouteNumberOf(AITypes type, const AIRoute* route) const;
    int FreeCount(AITypes type) const;
    int BusyCount(AITypes type, const AIRoute* route) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void EnsureTables();
    void BuildTables();
    void Assign(AIController* animal, AIRoute* route);
    // Saved index or a point drawn at random, written back into the record.
    void PlaceOnRoute(AIController* animal, engine::Vector3 point);

    std::vector<RouteCollection> _routeCollection;
    std::map<AITypes, std::vector<engine::Ref<AIRoute>>> _freeRoutes, _orderedRoutes, _busyRoutes;
    bool _tablesBuilt = false;
    bool _hasEditorList = false;
};
