/*
 * Hands out patrol routes to animals per species and takes them back when an animal dies.
 * Controller events drive it: creation picks a free route, while load and restore look one up by
 * its saved number. Each then passes through Assign, which moves the route from the free list to
 * the busy list. The ordered list is never reduced by this, so a route's number stays the same
 * while the free list shrinks and grows. When no route is free, animals share one, and the busy
 * list holds it once per animal.
 */
#include "game/wildlife/AIRouteAssigner.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shell/save/SaveRepair.h"
#include "game/wildlife/WildlifeRandom.h"
#include "engine/core/Transform.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIMovementController.h"
#include "game/wildlife/AIRoute.h"
#include "game/wildlife/AIRouteController.h"
#include "game/wildlife/AnimalsSaveData.h"

namespace {

std::string SpeciesName(AITypes type) { return std::string(engine::EnumName(type)); }

// The controller that the movement controller uses comes first; the component on the animal's own
// object is the fallback. The result can be null, so callers check it.
AIRouteController* RoutesOf(AIController* animal) {
    if (const AIMovementController* movement = animal->GetComponent<AIMovementController>())
        if (AIRouteController* routes = movement->RouteController()) return routes;
    return animal->GetComponent<AIRouteController>();
}

}  // namespace

// The events are static, so one assigner hears about animals throughout the game. The tables are
// not built here but on the first request for a route, which lets SetRouteCollection supply rows
// before that.
void AIRouteAssigner::OnEnable() {
    AIController::OnCreate.Subscribe(this, ENGINE_METHOD(AIRouteAssigner::OnCreate));
    AIController::OnLoad.Subscribe(this, ENGINE_METHOD(AIRouteAssigner::OnLoad));
    AIController::OnRestore.Subscribe(this, ENGINE_METHOD(AIRouteAssigner::OnRestore));
    AIMovementController::OnClearRoute.Subscribe(this, ENGINE_METHOD(AIRouteAssigner::OnDespawn));
}

// Must mirror OnEnable entry by entry; a subscription left behind would keep calling a disabled
// assigner.
void AIRouteAssigner::OnDisable() {
    AIController::OnCreate.Unsubscribe(this, ENGINE_METHOD(AIRouteAssigner::OnCreate));
    AIController::OnLoad.Unsubscribe(this, ENGINE_METHOD(AIRouteAssigner::OnLoad));
    AIController::OnRestore.Unsubscribe(this, ENGINE_METHOD(AIRouteAssigner::OnRestore));
    AIMovementController::OnClearRoute.Unsubscribe(this, ENGINE_METHOD(AIRouteAssigner::OnDespawn));
}

// The flag keeps EnsureTables from adding the scene's rows to these. Rebuilding empties the busy
// lists, so call this before animals have taken routes.
void AIRouteAssigner::SetRouteCollection(std::vector<RouteCollection> rows) {
    _routeCollection = std::move(rows);
    _hasEditorList = true;
    BuildTables();
}

void AIRouteAssigner::EnsureTables() {
    if (_tablesBuilt) return;
    if (!_hasEditorList) {
        // The scene's layout: a child per species, named after it, whose children are routes.
        for (int i = 0; i < transform()->childCount(); ++i) {
            engine::Transform* parent = transform()->GetChild(i);
            const auto type = engine::EnumFromName<AITypes>(parent->gameObject()->name);
            if (!type) {
                engine::Log::Warning("[AIRouteAssigner] " + gameObject()->name + ": " + parent->gameObject()->name +
                                     " is no species; its routes are not used");
                continue;
            }
            RouteCollection row;
            row.Type = *type;
            row.RoutesParent = parent;
            // Children without an AIRoute are skipped and take no number: if the second of three
            // children has none, the third becomes route 1. Saves refer to routes by this number,
            // so reordering the children changes which route a saved animal gets.
            for (int j = 0; j < parent->childCount(); ++j)
                if (AIRoute* route = parent->GetChild(j)->gameObject()->GetComponent<AIRoute>()) row.Routes.emplace_back(route);
            _routeCollection.push_back(std::move(row));
        }
    }
    BuildTables();
}

// Free and ordered lists start out as equal copies of each row, and the busy lists start empty.
void AIRouteAssigner::BuildTables() {
    _tablesBuilt = true;
    _freeRoutes.clear();
    _orderedRoutes.clear();
    _busyRoutes.clear();
    for (std::size_t i = 0; i < _routeCollection.size(); ++i) {
        const RouteCollection& row = _routeCollection[i];
        // The free table doubles as the record of species already seen. The first row of a species
        // wins.
        if (_freeRoutes.count(row.Type)) {
            engine::Log::Error("[AIRouteAssigner] " + gameObject()->name + ": _routeCollection[" + std::to_string(i) +
                               "].Type: a second row for " + SpeciesName(row.Type) + "; the rows from it on are not used");
            break;
        }
        std::vector<engine::Ref<AIRoute>> routes;
        for (const auto& route : row.Routes) {
            AIRoute* r = route.Get();
            // This only warns, and the route is still handed out. Asking for the length also makes
            // the route collect its points now.
            if (r && r->Length() < 2)
                engine::Log::Warning("[AIRouteAssigner] " + gameObject()->name + ": route " + r->gameObject()->name + " of " +
                                     SpeciesName(row.Type) + " has " + std::to_string(r->Length()) +
                                     " points; an animal on it stands at its point");
            // An empty reference is kept as well, so the routes after it hold their numbers: with
            // the middle one of three missing, the last is still number 2.
            routes.push_back(route);
        }
        _freeRoutes[row.Type] = routes;
        _orderedRoutes[row.Type] = routes;
    }
    for (const auto& [type, routes] : _freeRoutes) _busyRoutes[type];
}

// The number is the position in the ordered list, the same one GetOrderedRoute takes; -1 means the
// species or the route is unknown here.
int AIRouteAssigner::RouteNumberOf(AITypes type, const AIRoute* route) const {
    auto it = _orderedRoutes.find(type);
    if (it == _orderedRoutes.end()) return -1;
    for (std::size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i].Get() == route) return static_cast<int>(i);
    return -1;
}

int AIRouteAssigner::FreeCount(AITypes type) const {
    auto it = _freeRoutes.find(type);
    return it == _freeRoutes.end() ? 0 : static_cast<int>(it->second.size());
}

// Counts the animals on a route, since Assign adds one busy entry per animal.
int AIRouteAssigner::BusyCount(AITypes type, const AIRoute* route) const {
    auto it = _busyRoutes.find(type);
    if (it == _busyRoutes.end()) return 0;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(),
                                          [route](const engine::Ref<AIRoute>& r) { return r.Get() == route; }));
}

AIRoute* AIRouteAssigner::GetRandomFreeRoute(AITypes type) {
    EnsureTables();
    std::vector<engine::Ref<AIRoute>>& free = _freeRoutes[type];
    if (free.size() == 1) return free.front().Get();
    if (free.size() > 1) return free[static_cast<std::size_t>(WildlifeRandom().Range(0, static_cast<int>(free.size()) - 1))].Get();
    // More animals than routes: they share the route the fewest walk, rather than none at all.
    const std::vector<engine::Ref<AIRoute>>& ordered = _orderedRoutes[type];
    AIRoute* best = nullptr;
    int fewest = 0;
    for (const auto& ref : ordered) {
        AIRoute* route = ref.Get();
        if (!route) continue;
        const int busy = BusyCount(type, route);
        // The strict comparison keeps the earlier route on a tie: with 2, 1 and 1 animals on three
        // routes, the second is chosen.
        if (!best || busy < fewest) {
            best = route;
            fewest = busy;
        }
    }
    engine::Log::Warning("[AIRouteAssigner] " + gameObject()->name + ": no free route for " + SpeciesName(type) +
                         (best ? "; sharing " + best->gameObject()->name : "; the animal idles"));
    return best;
}

AIRoute* AIRouteAssigner::GetOrderedRoute(AITypes type, int number) {
    EnsureTables();
    auto it = _orderedRoutes.find(type);
    if (it == _orderedRoutes.end() || it->second.empty()) return nullptr;
    const auto& ordered = it->second;
    // A valid number returns its route even if another animal walks it, so loading can lead to
    // sharing. A number out of range or a reference that has gone falls through to the search
    // below.
    if (number >= 0 && number < static_cast<int>(ordered.size()))
        if (AIRoute* route = ordered[static_cast<std::size_t>(number)].Get()) return route;
    // A route nobody walks is preferred; failing that, the first one in the row that still exists
    // is used, busy or not.
    AIRoute* fallback = nullptr;
    for (const auto& ref : _freeRoutes[type])
        if ((fallback = ref.Get())) break;
    if (!fallback)
        for (const auto& ref : ordered)
            if ((fallback = ref.Get())) break;
    // The next save writes the route used: a change of the record.
    if (fallback)
        ReportSaveRepair("AIRouteAssigner", "saved route index " + std::to_string(number) + " is invalid for " +
                                                SpeciesName(type) + ". Route #" +
                                                std::to_string(RouteNumberOf(type, fallback)) + " will be used instead.");
    return fallback;
}

// Gives the route to the animal's route controller and books it as taken. Callers set the point
// index or read the current point afterwards, because both refer to the route set here.
void AIRouteAssigner::Assign(AIController* animal, AIRoute* route) {
    const AITypes type = animal->Type();
    if (AIRouteController* routes = RoutesOf(animal)) routes->SetRoute(route, RouteNumberOf(type, route));
    std::vector<engine::Ref<AIRoute>>& free = _freeRoutes[type];
    auto it = std::find_if(free.begin(), free.end(), [route](const engine::Ref<AIRoute>& r) { return r.Get() == route; });
    // A shared route is no longer in the free list, so there is nothing to erase and only its busy
    // count grows.
    if (it != free.end()) free.erase(it);
    _busyRoutes[type].emplace_back(route);
}

// The transform is moved directly, so an animal without a movement controller is placed too; one
// that has it is also told the new position.
void AIRouteAssigner::PlaceOnRoute(AIController* animal, engine::Vector3 point) {
    animal->transform()->SetPosition(point);
    if (AIMovementController* movement = animal->GetComponent<AIMovementController>()) movement->SetPosition(point);
}

void AIRouteAssigner::OnCreate(AIController* animal) {
    if (!animal) return;
    // An animal that takes no route leaves before one is picked, so it uses up no free route.
    if (const AIRouteController* routes = RoutesOf(animal); routes && !routes->TakesRoute()) return;
    AIRoute* route = GetRandomFreeRoute(animal->Type());
    if (!route) return;
    Assign(animal, route);
    if (AIRouteController* routes = RoutesOf(animal)) PlaceOnRoute(animal, routes->CurrentPointPosition());
}

// Sets the route and the point index but leaves the animal where it stands, unlike OnCreate and
// OnRestore, which also move it onto the route.
void AIRouteAssigner::OnLoad(AIController* animal, const AnimalSaveData& record) {
    if (!animal) return;
    AIRoute* route = GetOrderedRoute(animal->Type(), record.RouteNumber);
    if (!route) {
        engine::Log::Error("AIRouteAssigner: route for " + SpeciesName(animal->Type()) + " is not configured.");
        return;
    }
    Assign(animal, route);
    // The record is the one being loaded; the repaired number and index reach the next save
    // through the route controller, which the animal's save record is written from.
    const int length = route->Length();
    // A saved point 7 on a route of 5 points becomes 4. The length check is needed because clamp
    // must not be given an upper bound below its lower one, as an empty route would.
    const int index = length > 0 ? std::clamp(record.RoutePointIndex, 0, length - 1) : 0;
    if (index != record.RoutePointIndex)
        ReportSaveRepair("AIRouteAssigner", "saved route point " + std::to_string(record.RoutePointIndex) +
                                                " is not on a route of " + std::to_string(length) + " points, " +
                                                std::to_string(index) + " is used");
    if (AIRouteController* routes = RoutesOf(animal)) routes->SetIndex(index);
}

void AIRouteAssigner::OnRestore(AIController* animal, const AnimalSaveData& record) {
    if (!animal) return;
    engine::Log::Info(animal->gameObject()->name + " restore its route #" + std::to_string(record.RouteNumber));
    AIRoute* route = GetOrderedRoute(animal->Type(), record.RouteNumber);
    if (!route) {
        engine::Log::Error("AIRouteAssigner: route for " + SpeciesName(animal->Type()) + " is not configured.");
        return;
    }
    engine::Log::Info(animal->gameObject()->name + " GetOrderedRoute " + route->gameObject()->name);
    Assign(animal, route);
    const int length = route->Length();
    AIRouteController* routes = RoutesOf(animal);
    if (!routes) return;
    // The saved point is not used on restore; a new one is drawn, and the animal is then placed at
    // it.
    routes->SetIndex(length > 0 ? WildlifeRandom().Range(0, length) : 0);
    PlaceOnRoute(animal, routes->CurrentPointPosition());
}

// Receives the route of a dead animal, which is null if it had none. A route that is in no busy
// list changes nothing.
void AIRouteAssigner::OnDespawn(AIRoute* route) {
    if (!route) return;
    for (auto& [type, busy] : _busyRoutes) {
        // Removes one entry, for the one animal that died. With two animals on a route, the first
        // death leaves a count of 1 and the route stays taken; the second brings it to 0 and the
        // route joins the end of the free list.
        auto it = std::find_if(busy.begin(), busy.end(), [route](const engine::Ref<AIRoute>& r) { return r.Get() == route; });
        if (it == busy.end()) continue;
        busy.erase(it);
        // A route shared while none was free stays busy until its last animal is gone.
        if (BusyCount(type, route) == 0) _freeRoutes[type].emplace_back(route);
        return;
    }
}
