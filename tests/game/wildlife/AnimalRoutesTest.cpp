/*
 * Checks how animals are given patrol routes and what happens to a route when its animal is
 * created, loaded, restored or killed. The fixture keeps one assigner per world, which hands out
 * free routes by species; creating a wolf makes its route controller take one from it, and the
 * tests read the result from both sides, the controller's route and index and the assigner's free
 * and busy counts. Routes must therefore be set before the wolves are created. The last tests look
 * at the pieces alone: the route table, the points a route remembers and the choice of a retreat
 * point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIMovementController.h"
#include "game/wildlife/AIRoute.h"
#include "game/wildlife/AIRouteAssigner.h"
#include "game/wildlife/AIRouteController.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/AnimalsSaveData.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/RetreatPointsHolder.h"
#include "support/TestWorld.h"

using engine::Vector3;

namespace {

class AnimalRoutesTest : public kvtest::WorldTest {
protected:
    AnimalRoutesTest() {
        config.Type = AITypes::Wolf;
        config.Health = {{Difficulties::Normal, 100}};
        // The event is static and outlives a test, so handlers left on it are dropped before a
        // test's first animal and again after its world is gone.
        AIMovementController::OnClearRoute.Clear();
        assigner = engine::GameObject::Create("AnimalRoutes", *world)->AddComponent<AIRouteAssigner>();
    }
    ~AnimalRoutesTest() override {
        // Done here in the body, while the members still exist: the animals were given the address
        // of config, which is destroyed only after this body ends.
        world.reset();
        SingletonInstances::ClearAll();
        AIMovementController::OnClearRoute.Clear();
    }

    AIRoute* Route(const std::string& name, std::vector<Vector3> points) {
        auto* go = engine::GameObject::Create(name, *world);
        for (Vector3 p : points) {
            auto* point = engine::GameObject::Create("Point", *world);
            point->transform()->SetParent(go->transform(), false);
            // Set after the parenting, so p is a place in the world and not one relative to the
            // route's object.
            point->transform()->SetPosition(p);
        }
        // The component comes last, when its points already hang below the object, so it finds
        // them whenever it first reads them.
        return go->AddComponent<AIRoute>();
    }
    // Routes A, B, C, ... of three points each, the wolves' only row.
    std::vector<AIRoute*> WolfRoutes(int count) {
        std::vector<AIRoute*> routes;
        RouteCollection row;
        row.Type = AITypes::Wolf;
        for (int i = 0; i < count; ++i) {
            const float x = 10.0f * static_cast<float>(i);
            // Route B, for i = 1, runs through (10, 0, 0), (10, 0, 5) and (10, 0, 10); with a
            // separate x for each route, an animal's position tells which one it stands on.
            routes.push_back(Route(std::string(1, static_cast<char>('A' + i)), {{x, 0, 0}, {x, 0, 5}, {x, 0, 10}}));
            row.Routes.emplace_back(routes.back());
        }
        assigner->SetRouteCollection({row});
        return routes;
    }
    // A wolf with a route controller and a movement without a mover (it does not move).
    AIController* Wolf() {
        auto* root = engine::GameObject::Create("Wolf", *world);
        auto* controller = root->AddComponent<AIController>();
        // The wolves of a test share this one config, so a test that changes its Type first gets
        // another species from the same helper.
        controller->SetConfig(&config);
        auto* health = root->AddComponent<AIHealthHandler>();
        auto* routes = root->AddComponent<AIRouteController>();
        auto* movement = root->AddComponent<AIMovementController>();
        movement->SetParts(controller, routes);
        controller->SetParts(health, nullptr, nullptr);
        controller->SetMovement(movement);
        return controller;
    }
    static AIRouteController* Routes(AIController* animal) { return animal->RouteController(); }

    AnimalConfig config;
    AIRouteAssigner* assigner = nullptr;
};

// The draw leaves out the last entry of the free list as long as there is another. With A, B and C
// free the first wolf draws from A and B; if it takes A, the list is B, C and the second can only
// get B; C is left for the third.
TEST_F(AnimalRoutesTest, ThreeNewAnimalsOnThreeFreeRoutesTakeAOrBThenTheOtherThenC) {
    for (std::uint64_t seed : {1u, 2u, 3u, 7u, 42u}) {
        // A new world for each seed, as the wolves of the previous round still hold their routes.
        // The assigner belonged to the old world, so the pointer is set anew before it is used.
        world = std::make_unique<engine::World>();
        assigner = engine::GameObject::Create("AnimalRoutes", *world)->AddComponent<AIRouteAssigner>();
        engine::Random::InitState(seed);
        const std::vector<AIRoute*> routes = WolfRoutes(3);
        std::vector<AIRoute*> taken;
        for (int i = 0; i < 3; ++i) {
            AIController* wolf = Wolf();
            wolf->Create();
            taken.push_back(Routes(wolf)->Route());
            // The number is the route's place in the species' row, which is what a save stores.
            EXPECT_EQ(Routes(wolf)->RouteNumber(), std::find(routes.begin(), routes.end(), taken.back()) - routes.begin());
        }
        EXPECT_EQ(std::set<AIRoute*>(taken.begin(), taken.begin() + 2), (std::set<AIRoute*>{routes[0], routes[1]}))
            << "seed " << seed << ": the last free route is drawn only when it is the only one";
        EXPECT_EQ(taken[2], routes[2]) << "seed " << seed;
    }
}

// Creating an animal also moves it to the first point of its route. With two routes and three
// wolves the first two take one each, and the third joins one of them, with a warning.
TEST_F(AnimalRoutesTest, ANewAnimalStandsOnPointZeroOfItsRouteAndWithNoneFreeSharesTheLeastBusyRoute) {
    engine::LogCapture log;
    const std::vector<AIRoute*> routes = WolfRoutes(2);
    AIController* first = Wolf();
    first->Create();
    EXPECT_EQ(first->transform()->position(), Routes(first)->Route()->GetPosition(0));
    AIController* second = Wolf();
    second->Create();
    AIController* third = Wolf();
    third->Create();
    ASSERT_NE(Routes(third)->Route(), nullptr) << "more animals than routes: the extra one shares";
    // Both routes were walked by one wolf, so whichever the third one joined now counts two.
    EXPECT_EQ(assigner->BusyCount(AITypes::Wolf, Routes(third)->Route()), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no free route for Wolf"));

    // The table has no row for bears, so this animal is left without a route rather than sharing
    // one of the wolves'.
    config.Type = AITypes::Bear;
    AIController* bear = Wolf();
    bear->Create();
    EXPECT_EQ(Routes(bear)->Route(), nullptr) << "a species without routes idles";
}

// The tutorial's hare, placed by hand on the lesson's meadow, must be there when the lesson
// shoots it: it takes no route (it would be moved to the route's first point) and leaves every
// route to the animals the spawner makes. (That it hides on the spot rather than running for a
// retreat point is played by kelvaro_tutorial_full.)
TEST_F(AnimalRoutesTest, AnAnimalThatTakesNoRouteKeepsItsPlaceAndLeavesTheRoutesFree) {
    engine::LogCapture log;
    const std::vector<AIRoute*> routes = WolfRoutes(2);
    AIController* placed = Wolf();
    // Must come before Create, which is where an animal takes its route and is moved onto it.
    Routes(placed)->SetTakesRoute(false);
    placed->transform()->SetPosition({4, 0, -48});
    placed->Create();
    EXPECT_EQ(Routes(placed)->Route(), nullptr);
    EXPECT_EQ(placed->transform()->position(), Vector3(4, 0, -48));
    // Both routes are still free, so the two wolves below need not share and no warning is
    // written.
    EXPECT_EQ(assigner->FreeCount(AITypes::Wolf), 2);
    AIController* first = Wolf();
    first->Create();
    AIController* second = Wolf();
    second->Create();
    EXPECT_NE(Routes(first)->Route(), Routes(second)->Route()) << "the spawned pair walk a route each";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no free route"));
}

TEST_F(AnimalRoutesTest, ADeadAnimalsRouteGoesBackToTheEndOfTheFreeList) {
    const std::vector<AIRoute*> routes = WolfRoutes(3);
    engine::Random::InitState(5);
    AIController* wolf = Wolf();
    wolf->Create();
    AIRoute* route = Routes(wolf)->Route();
    ASSERT_EQ(assigner->FreeCount(AITypes::Wolf), 2);
    // A thousand points of damage against 100 health, so the one hit kills; the death itself, with
    // no further call, gives the route back.
    HitData kill(nullptr, {}, 1000.0f);
    wolf->Health()->TryApplyDamage(&kill);
    EXPECT_EQ(assigner->FreeCount(AITypes::Wolf), 3);
    EXPECT_EQ(assigner->BusyCount(AITypes::Wolf, route), 0);
    // At the end: drawn only when it is the last free one.
    AIController* a = Wolf();
    a->Create();
    AIController* b = Wolf();
    b->Create();
    EXPECT_NE(Routes(a)->Route(), route);
    EXPECT_NE(Routes(b)->Route(), route);
}

// A saved index is clamped into the route without a word, so 9 becomes 2 and -3 becomes 0 on a
// route of three points. A saved route number outside the table is replaced by the first free
// route, with a warning, and the saved index is kept for it.
TEST_F(AnimalRoutesTest, ALoadedAnimalGetsItsSavedRouteAndPointOrARepairedOne) {
    struct Case {
        const char* what;
        int savedRoute;
        int savedIndex;
        int route;
        int index;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"as saved", 3, 1, 3, 1, false},
        {"index past the last point", 2, 9, 2, 2, false},
        {"negative index", 2, -3, 2, 0, false},
        {"route 7 of five: the first free route", 7, 1, 0, 1, true},
        {"negative route", -1, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Two cases ask for route 2 and two fall back to route 0, so each needs a world in which
        // the previous wolf no longer holds its route.
        world = std::make_unique<engine::World>();
        assigner = engine::GameObject::Create("AnimalRoutes", *world)->AddComponent<AIRouteAssigner>();
        WolfRoutes(5);
        // Opened inside the loop, so that each case sees only its own warnings.
        engine::LogCapture log;
        AnimalSaveData record;
        record.Type = AITypes::Wolf;
        record.Health = 100.0f;
        // This place is on none of the routes, so a load that moved the wolf to its route point
        // would show.
        record.Pos = LightVector3(Vector3{3, 0, 3});
        record.RouteNumber = c.savedRoute;
        record.RoutePointIndex = c.savedIndex;
        AIController* wolf = Wolf();
        wolf->Load(record);
        EXPECT_EQ(Routes(wolf)->RouteNumber(), c.route) << c.what;
        EXPECT_EQ(Routes(wolf)->Index(), c.index) << c.what;
        EXPECT_EQ(wolf->transform()->position(), (Vector3{3, 0, 3})) << c.what << ": stays where it was saved";
        const AnimalSaveData saved = wolf->GetSaveData();
        EXPECT_EQ(saved.RouteNumber, c.route) << c.what << ": the next save stores the repair";
        EXPECT_EQ(saved.RoutePointIndex, c.index) << c.what;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "will be used instead."), c.warned) << c.what;
    }
}

// Unlike Load, which keeps the saved place and index, Restore draws a point and puts the animal on
// it. The world is kept between the seeds: the later wolves get route 1 too, although others are
// on it and route 0 is free, because their record names it.
TEST_F(AnimalRoutesTest, ARestoredAnimalStartsOnARandomPointOfItsRoute) {
    const std::vector<AIRoute*> routes = WolfRoutes(2);
    std::set<int> indices;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        AnimalSaveData record;
        record.Type = AITypes::Wolf;
        record.RouteNumber = 1;
        AIController* wolf = Wolf();
        wolf->Restore(record);
        ASSERT_EQ(Routes(wolf)->Route(), routes[1]);
        indices.insert(Routes(wolf)->Index());
        EXPECT_EQ(wolf->transform()->position(), routes[1]->GetPosition(Routes(wolf)->Index()));
    }
    // Each of the three points must have come up, the last one included, so the draw covers the
    // whole route.
    EXPECT_EQ(indices, (std::set<int>{0, 1, 2}));
}

TEST_F(AnimalRoutesTest, RouteTablesRefuseADuplicateSpeciesAndWarnOfShortRoutes) {
    engine::LogCapture log;
    // A single point is enough to be accepted; it only brings the warning checked below.
    RouteCollection wolves{AITypes::Wolf, {}, {engine::Ref<AIRoute>(Route("One", {{0, 0, 0}}))}};
    RouteCollection again{AITypes::Wolf, {}, {engine::Ref<AIRoute>(Route("Two", {{0, 0, 0}, {1, 0, 1}}))}};
    RouteCollection deer{AITypes::Deer, {}, {engine::Ref<AIRoute>(Route("Three", {{0, 0, 0}, {1, 0, 1}}))}};
    assigner->SetRouteCollection({wolves, again, deer});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "route One of Wolf has 1 points"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_routeCollection[1].Type: a second row for Wolf"));
    EXPECT_EQ(assigner->FreeCount(AITypes::Wolf), 1) << "the first row stands";
    // The deer's row is the third, behind the duplicate at index 1, so it is never reached.
    EXPECT_EQ(assigner->FreeCount(AITypes::Deer), 0) << "table building stopped at the duplicate";
}

TEST_F(AnimalRoutesTest, RoutePointsAreTakenOnceAndAgainOnlyWhenTheirNumberChanges) {
    AIRoute* route = Route("A", {{0, 0, 0}, {5, 0, 0}});
    ASSERT_EQ(route->Length(), 2);
    // The route has already remembered its points through Length above, so this move alone is not
    // noticed.
    route->transform()->GetChild(1)->SetPosition({9, 0, 9});
    EXPECT_EQ(route->GetPosition(1), (Vector3{5, 0, 0})) << "moved, but the count is the same";
    EXPECT_EQ(route->GetPosition(7), (Vector3{5, 0, 0})) << "the index is clamped";
    auto* extra = engine::GameObject::Create("Point", *world);
    extra->transform()->SetParent(route->transform(), false);
    // The third child changes the count, so the points are read again, and with them the new place
    // of the one moved earlier.
    EXPECT_EQ(route->Length(), 3);
    EXPECT_EQ(route->GetPosition(1), (Vector3{9, 0, 9}));

    AIRouteController* walker = engine::GameObject::Create("Walker", *world)->AddComponent<AIRouteController>();
    walker->SetRoute(route, 0);
    walker->SetIndex(2);
    EXPECT_EQ(walker->ChangePositionToNeighbor(), (Vector3{0, 0, 0})) << "from the last point back to the first";
}

// A candidate must be nearer the animal than the player and its squared distance from the animal
// must be above 1000, which is a little under 32 m. If no point passes both tests, the draw is
// made from the whole list instead of giving up.
TEST_F(AnimalRoutesTest, ARetreatPointIsOneNearerTheAnimalThanThePlayerAndFarEnoughElseAnyPoint) {
    auto* holder = engine::GameObject::Create("RetreatPoints", *world)->AddComponent<RetreatPointsHolder>();
    auto* player = engine::GameObject::Create("Player", *world)->transform();
    holder->SetPlayer(player);
    auto point = [this](Vector3 p) {
        auto* go = engine::GameObject::Create("Retreat", *world);
        go->transform()->SetPosition(p);
        return go->transform();
    };
    // The animal at the origin, the player 40 m east.
    player->SetPosition({40, 0, 0});
    engine::Transform* behind = point({-40, 0, 0});     // 40 m from the animal, 80 from the player
    engine::Transform* tooNear = point({-20, 0, 0});    // 20 m: 400 is not above 1000
    // At 45 m it is far enough from the animal, 2025 being above 1000, but it is only 5 m from the
    // player and fails the other test.
    engine::Transform* byPlayer = point({45, 0, 0});    // nearer the player
    engine::Transform* farBehind = point({0, 0, -50});  // 50 m, 64 m from the player
    struct Case {
        const char* what;
        std::vector<engine::Transform*> points;
        std::set<engine::Transform*> allowed;
    };
    const std::vector<Case> cases = {
        {"the candidates only", {behind, tooNear, byPlayer, farBehind}, {behind, farBehind}},
        {"no candidate: any point", {tooNear, byPlayer}, {tooNear, byPlayer}},
    };
    for (const Case& c : cases) {
        holder->SetPoints(c.points);
        std::set<engine::Transform*> chosen;
        // The choice is random, and the comparison below wants each allowed point to turn up and
        // no other, so it is drawn many times.
        for (int i = 0; i < 60; ++i) chosen.insert(holder->GetRetreatPoint({0, 0, 0}));
        EXPECT_EQ(chosen, c.allowed) << c.what;
    }
    engine::LogCapture log;
    // With an empty list there is nothing to fall back on, so the answer is null and a warning; a
    // caller has to expect that.
    holder->SetPoints({});
    EXPECT_EQ(holder->GetRetreatPoint({0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no retreat points"));
}

}  // namespace
