/*
 * Exercises animal movement without a real navigation mesh by giving each animal an agent that
 * records the orders it gets. A test builds a world with an animal and often a player, makes the
 * fighter decide on a combat goal, and then reads the paths, destinations, warps, resets and speed
 * left on the agent. Time passes through Frame and Frames, where 60 frames are one second, and a
 * path ends when the test calls Arrive. Barrier radii, the tool in hand, retreat points and the
 * weather shape where an animal goes and how fast. The last two tests check the barrier tables and
 * the bonfire barrier with no animal at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Tool.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIMovementController.h"
#include "game/wildlife/AIRouteController.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/MovementBarrier.h"
#include "game/wildlife/RetreatPointsHolder.h"
#include "game/world/Bonfire.h"
#include "game/world/BlizzardController.h"
#include "engine/nav/NavMeshObstacle.h"
#include "support/CombatFakes.h"
#include "support/TestWorld.h"

using engine::Vector3;

namespace {

// An agent on a flat, endless mesh unless a test says otherwise: it records what the movement
// asks of it and moves nothing by itself.
class FakeAgent : public IAIAgent {
public:
    // The transform is borrowed: it belongs to the animal's game object, so the agent must not be
    // used after that object is destroyed.
    explicit FakeAgent(engine::Transform* body) : body(body) {}

    bool IsActiveAndEnabled() const override { return enabled; }
    void SetEnabled(bool on) override { enabled = on; }
    bool IsOnNavMesh() const override { return onMesh; }
    bool PathPending() const override { return pending; }
    bool IsStopped() const override { return false; }
    // The value is fixed when an order is given and doesn't shrink as frames pass. It changes
    // through a new order, ResetPath or Arrive, so a test decides exactly when an animal gets
    // there.
    float RemainingDistance() const override { return remaining; }
    float StoppingDistance() const override { return stopping; }
    float Height() const override { return 1.0f; }
    int AreaMask() const override { return -1; }
    float Speed() const override { return speed; }
    void SetSpeed(float s) override { speed = s; }
    Vector3 Velocity() const override { return {}; }
    Vector3 Destination() const override { return destination; }
    void SetDestination(Vector3 target) override {
        destinations.push_back(target);
        Go(target);
    }
    // Clears the remaining distance but leaves destination at its old value, so a stopped agent is
    // recognised by its reset count and not by where it was heading.
    void ResetPath() override {
        ++resets;
        remaining = 0;
    }
    // Succeeds for any point without asking walkable, and puts the agent on the mesh. The
    // remaining distance is left alone, as a warp is not an order to go somewhere.
    bool Warp(Vector3 p) override {
        warps.push_back(p);
        body->SetPosition(p);
        onMesh = true;
        return true;
    }
    // The target is kept even when the answer is false. SetCalculatedPath takes no argument, so it
    // follows whichever target was calculated last.
    bool CalculatePath(Vector3 origin, Vector3 target) override {
        ++calculations;
        calculated = target;
        return reachable(origin, target);
    }
    // Recorded apart from SetDestination, which lets a test tell a calculated path to a target
    // from a plain order to a route point, retreat point or sidestep.
    void SetCalculatedPath() override {
        paths.push_back(calculated);
        Go(calculated);
    }
    // The search radius and area mask are ignored: a spot counts if walkable accepts that very
    // point, and it is never shifted to a neighbour. The point is written even when the answer is
    // false.
    bool SamplePosition(Vector3 source, float, int, Vector3& point) const override {
        point = source;
        return walkable(source);
    }
    // The path is done.
    void Arrive() { remaining = 0; }

    engine::Transform* body;
    bool enabled = true, onMesh = true, pending = false;
    float remaining = 0, stopping = 0.5f, speed = 0;
    Vector3 destination, calculated;
    std::function<bool(Vector3)> walkable = [](Vector3) { return true; };
    std::function<bool(Vector3, Vector3)> reachable = [](Vector3, Vector3) { return true; };
    std::vector<Vector3> destinations, paths, warps;
    int resets = 0, calculations = 0;

private:
    // Measures a straight line from where the body stands now. An order from the origin to {3, 0,
    // 4} leaves 5 remaining.
    void Go(Vector3 target) {
        destination = target;
        remaining = Vector3::Distance(body->position(), target);
    }
};

using Fighter = kvtest::TestFighter;

// The table has a single row, for Normal. The radii are given as active first, then inactive.
std::shared_ptr<MovementBarrierSO> Barrier(float active, float inactive) {
    auto settings = std::make_shared<MovementBarrierSO>();
    settings->Data = {{Difficulties::Normal, active, inactive}};
    return settings;
}

class AnimalMovementTest : public kvtest::WorldTest {
protected:
    // Animals get a pointer to this config, not their own settings, so a test that needs other
    // values changes them before it makes its animal.
    AnimalMovementTest() {
        config.Type = AITypes::Wolf;
        config.Health = {{Difficulties::Normal, 100}};
        config.MovementSettings.WalkSpeed = 2.0f;
        config.MovementSettings.RunSpeed = 6.0f;
        config.MovementSettings.PanicRunDuration = 3.0f;
        // The event is static and outlives a fixture, so a handler left by one test would still be
        // called in the next.
        AIMovementController::OnClearRoute.Clear();
    }
    ~AnimalMovementTest() override {
        // The world goes first because its components point at config and their handlers at
        // entries of animals. Left to the base class, it would be destroyed after those members.
        world.reset();
        SingletonInstances::ClearAll();
        AIMovementController::OnClearRoute.Clear();
    }

    // The pointers are borrowed from the world. The entry itself stays in animals after its game
    // object is destroyed, and its pointers must not be used from then on.
    struct Animal {
        AIController* controller;
        AIMovementController* movement;
        Fighter* fighter;
        FakeAgent* agent;
        std::vector<AIMovementStates> states;
    };

    // A wolf at `at` on a fake agent, brought to life (its goal Patrol).
    Animal& MakeAnimal(Vector3 at = {}, bool tutorial = false) {
        auto* root = engine::GameObject::Create("Wolf", *world);
        root->transform()->SetPosition(at);
        // Each animal has its own allocation, so this reference and the one held by the handler
        // below stay valid when the vector grows.
        auto& a = *animals.emplace_back(std::make_unique<Animal>());
        a.controller = root->AddComponent<AIController>();
        a.controller->SetConfig(&config);
        auto* health = root->AddComponent<AIHealthHandler>();
        a.fighter = root->AddComponent<Fighter>();
        auto* routes = root->AddComponent<AIRouteController>();
        a.movement = tutorial ? root->AddComponent<TutorialAIMovementController>() : root->AddComponent<AIMovementController>();
        a.movement->SetParts(a.controller, routes);
        auto agent = std::make_unique<FakeAgent>(root->transform());
        // The raw pointer is taken before ownership moves to the movement, as the unique_ptr is
        // empty afterwards.
        a.agent = agent.get();
        a.movement->SetAgent(std::move(agent));
        a.controller->SetParts(health, a.fighter, nullptr);
        a.controller->SetMovement(a.movement);
        // Subscribed before Create, so states entered while the animal comes to life are recorded
        // too. A test interested in later ones clears the list first.
        a.movement->StateChanged.Add([&a](AIMovementStates s) { a.states.push_back(s); });
        // Comes last, once the config, parts, agent and movement are all in place.
        a.controller->Create();
        return a;
    }

    // The player at `at` with his torch barrier; his combat actor is the animals' target.
    Fighter* MakePlayer(Vector3 at, float torchRadius = 0.0f) {
        auto* root = engine::GameObject::Create("Player", *world);
        root->transform()->SetPosition(at);
        root->AddComponent<PlayerManager>();
        auto* actor = root->AddComponent<Fighter>();
        auto* child = engine::GameObject::Create("TorchBarrier", *world);
        // As a child of the player the barrier follows him when a test moves him.
        child->transform()->SetParent(root->transform(), false);
        torch = child->AddComponent<TorchMovementBarrier>();
        // The inactive radius is 0, so with another tool in hand the torch keeps nothing away. The
        // default torchRadius of 0 gives no barrier even with the torch out.
        torch->SetConfig(Barrier(torchRadius, 0.0f));
        // Announces the torch as the tool in hand, so the barrier starts with its active radius.
        InventoryManager::OnGettingTool.Invoke(ToolTypes::Torch);
        return actor;
    }

    // The holder gets the points in the order given. A test with a single point knows exactly
    // where a fleeing animal must go.
    RetreatPointsHolder* Retreats(std::vector<Vector3> at) {
        auto* holder = engine::GameObject::Create("RetreatPoints", *world)->AddComponent<RetreatPointsHolder>();
        std::vector<engine::Transform*> points;
        for (Vector3 p : at) {
            auto* go = engine::GameObject::Create("Retreat", *world);
            go->transform()->SetPosition(p);
            points.push_back(go->transform());
        }
        holder->SetPoints(points);
        return holder;
    }

    AIRoute* Route(std::vector<Vector3> points) {
        auto* go = engine::GameObject::Create("Route", *world);
        for (Vector3 p : points) {
            auto* point = engine::GameObject::Create("Point", *world);
            point->transform()->SetParent(go->transform(), false);
            // Set after parenting, so the position given is the one the point ends up with.
            point->transform()->SetPosition(p);
        }
        // Added once the points are its children, since the route is handed no list and has to
        // find them in the hierarchy.
        return go->AddComponent<AIRoute>();
    }

    AnimalConfig config;
    std::vector<std::unique_ptr<Animal>> animals;
    TorchMovementBarrier* torch = nullptr;
};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// Covers each goal with a fresh animal, checking the state it reports, its speed and the kind of
// order its agent received.
TEST_F(AnimalMovementTest, EachGoalEntersItsStateAtItsSpeedAndSetsOffWhereItLeads) {
    enum class Leads { Nowhere, PathToTarget, PathToAttackPoint, RetreatPoint, Stops };
    struct Case {
        CombatGoalTypes combat;  // None: the goal is applied directly
        AIBehaviourStates goal;
        AIMovementStates state;
        float speed;
        Leads leads;
    };
    // Attack moves at 0.45 of the run speed: 6 x 0.45 = 2.7. Patrol leads nowhere here because
    // these animals have no route.
    const std::vector<Case> cases = {
        {CombatGoalTypes::None, AIBehaviourStates::Patrol, AIMovementStates::Walk, 2.0f, Leads::Nowhere},
        {CombatGoalTypes::Follow, AIBehaviourStates::Follow, AIMovementStates::Run, 6.0f, Leads::PathToTarget},
        {CombatGoalTypes::Hide, AIBehaviourStates::Hide, AIMovementStates::Run, 6.0f, Leads::RetreatPoint},
        {CombatGoalTypes::Panic, AIBehaviourStates::Panic, AIMovementStates::Run, 6.0f, Leads::RetreatPoint},
        {CombatGoalTypes::Attack, AIBehaviourStates::Attack, AIMovementStates::Attack, 6.0f * 0.45f, Leads::PathToAttackPoint},
        {CombatGoalTypes::None, AIBehaviourStates::Idle, AIMovementStates::Idle, 0.0f, Leads::Stops},
    };
    Fighter* player = MakePlayer({10, 0, 0});
    Retreats({{-50, 0, 0}});
    for (const Case& c : cases) {
        const std::string what(engine::EnumName(c.goal));
        Animal& a = MakeAnimal();
        // Creation already put the animal into a state. Clearing the list and the speed means that
        // the checks below see only what this goal set, even for Patrol, which it already had.
        a.states.clear();
        a.agent->speed = 0;
        if (c.combat != CombatGoalTypes::None)
            a.fighter->Decide(c.combat, player);
        else
            a.movement->OnTargetChanged(c.goal);
        ASSERT_FALSE(a.states.empty()) << what;
        EXPECT_EQ(a.states.back(), c.state) << what;
        EXPECT_EQ(a.movement->MovementState(), c.state) << what;
        EXPECT_NEAR(a.agent->speed, c.speed, 1e-4f) << what;
        switch (c.leads) {
            case Leads::Nowhere: EXPECT_TRUE(a.agent->destinations.empty() && a.agent->paths.empty()) << what; break;
            case Leads::PathToTarget:
                ASSERT_EQ(a.agent->paths.size(), 1u) << what;
                ExpectNear(a.agent->paths[0], {10, 0, 0}, what + ": no barrier, so straight at the target");
                break;
            case Leads::PathToAttackPoint:
                ASSERT_EQ(a.agent->paths.size(), 1u) << what;
                // The target stands at x = 10 and the animal at 0, so the point lies at 8.6, short
                // of the target and not beyond it.
                ExpectNear(a.agent->paths[0], {10 - 1.4f, 0, 0}, what + ": the desired distance on the animal's side");
                break;
            case Leads::RetreatPoint:
                ASSERT_EQ(a.agent->destinations.size(), 1u) << what;
                ExpectNear(a.agent->destinations[0], {-50, 0, 0}, what);
                break;
            case Leads::Stops: EXPECT_GE(a.agent->resets, 1) << what; break;
        }
    }
}

// Going back to Patrol doesn't cut short a path that is under way; the route continues when the
// agent reports that it has arrived.
TEST_F(AnimalMovementTest, APatrollerFinishesTheOldPathBeforeTakingItsNextRoutePoint) {
    Fighter* player = MakePlayer({10, 0, 0});
    Animal& a = MakeAnimal();
    // The route starts at index 0, so the first point the animal sets off to is index 1.
    a.movement->RouteController()->SetRoute(Route({{5, 0, 5}, {-5, 0, 5}}), 0);
    a.fighter->Decide(CombatGoalTypes::Follow, player);
    ASSERT_EQ(a.agent->paths.size(), 1u);
    a.fighter->Decide(CombatGoalTypes::None, nullptr);
    ASSERT_EQ(a.controller->Goal(), AIBehaviourStates::Patrol);
    // The remaining distance stays near 10, far above the stopping distance of 0.5, however many
    // frames run.
    Frames(5);
    EXPECT_TRUE(a.agent->destinations.empty()) << "still on the way to the old destination";
    a.agent->Arrive();
    Frame();
    ASSERT_EQ(a.agent->destinations.size(), 1u) << "the route's next point once the path is done";
    ExpectNear(a.agent->destinations[0], {-5, 0, 5}, "point 1 after point 0");
}

// The panic duration is 3 s. The first arrival comes after about 1 s and leads to another run; the
// second comes after 4 more seconds and ends it.
TEST_F(AnimalMovementTest, APanickingAnimalPicksNewRetreatPointsUntilItsRunOutlastsThePanicDuration) {
    Retreats({{-50, 0, 0}, {50, 0, 50}});
    Fighter* player = MakePlayer({10, 0, 0});
    Animal& a = MakeAnimal();
    a.fighter->Decide(CombatGoalTypes::Panic, player);
    ASSERT_EQ(a.agent->destinations.size(), 1u);
    Frames(60);  // 1 s on the way
    a.agent->Arrive();
    Frame();
    EXPECT_EQ(a.agent->destinations.size(), 2u) << "arrived within the panic duration: on to another point";
    Frames(240);  // 4 s on the way
    // Earlier orders may have reset the path as well, so the stop is measured as an increase over
    // this count.
    const int resets = a.agent->resets;
    a.agent->Arrive();
    Frame();
    EXPECT_EQ(a.agent->destinations.size(), 2u) << "the run outlasted the panic duration";
    EXPECT_GT(a.agent->resets, resets) << "so the animal stops at the end of its path";
}

TEST_F(AnimalMovementTest, AnAttackerTurnsToItsTargetAndKeepsOutsideALitTorchBarrier) {
    struct Case {
        const char* what;
        float torchRadius;
        ToolTypes inHand;
        float distance;
    };
    // The distance is the larger of 1.4 and 1.1 x the barrier radius. A radius of 3 gives 3.3, so
    // z = 6.7; a radius of 1 gives 1.1, so 1.4 wins and z = 8.6. With the axe the radius is 0.
    const std::vector<Case> cases = {
        {"a torch of 3 m keeps the attacker at 1.1 x 3", 3.0f, ToolTypes::Torch, 3.3f},
        {"a torch of 1 m is inside the desired distance", 1.0f, ToolTypes::Torch, 1.4f},
        {"an axe in hand drops the barrier at once", 3.0f, ToolTypes::Axe, 1.4f},
    };
    Fighter* player = MakePlayer({0, 0, 10});
    for (const Case& c : cases) {
        torch->SetConfig(Barrier(c.torchRadius, 0.0f));
        // Sent for each case, as the tool in hand carries over from the case before. It follows
        // SetConfig, so the new radius is in place when the tool changes.
        InventoryManager::OnGettingTool.Invoke(c.inHand);
        Animal& a = MakeAnimal({0, 0, 0});
        a.fighter->Decide(CombatGoalTypes::Attack, player);
        ASSERT_FALSE(a.agent->paths.empty()) << c.what;
        ExpectNear(a.agent->paths.back(), {0, 0, 10 - c.distance}, c.what);
        // Facing +x puts the target at a right angle, so the animal has to turn 90 degrees within
        // the second that follows. A dot product above 0.99 leaves it at most about 8 degrees off.
        a.movement->transform()->SetEulerAngles({0, 90, 0});
        Frames(60);
        EXPECT_GT(engine::Vector3::Dot(a.movement->transform()->forward(), {0, 0, 1}), 0.99f) << c.what << ": faces the target";
        // Removes the animal so that the next one starts at the same spot without it. From here on
        // the pointers in a are dead.
        a.movement->gameObject()->world().Destroy(a.movement->gameObject());
        Frame();
    }
}

TEST_F(AnimalMovementTest, AFollowerRunsToTheBarrierRimOfItsTargetAndRepathsAtMostEveryFifthOfASecond) {
    Fighter* player = MakePlayer({0, 0, 10}, 4.0f);
    Animal& a = MakeAnimal({0, 0, 0});
    a.fighter->Decide(CombatGoalTypes::Follow, player);
    ASSERT_EQ(a.agent->paths.size(), 1u);
    // A copy, because the list grows later in the test and a reference into it could be left
    // dangling.
    const Vector3 wanted = a.agent->paths[0];
    EXPECT_NEAR(Vector3::Distance(wanted, {0, 0, 10}), 4.4f, 1e-3f) << "1.1 x the barrier from the target";
    // Both vectors start at the target: one leads to the wanted point, the other straight back
    // toward the animal. The bound of 45.01 leaves room for rounding.
    const float turned = Vector3::Angle(wanted - Vector3{0, 0, 10}, Vector3{0, 0, -1});
    EXPECT_LE(turned, 45.01f) << "turned by at most 45 degrees from the animal's side";
    // The target walks on every frame for a second: one path per 0.2 s at most.
    for (int i = 0; i < 60; ++i) {
        // A step of 0.05 per frame is 3 m per second, so the target is somewhere new whenever the
        // animal looks again.
        player->transform()->SetPosition({0.05f * static_cast<float>(i), 0, 10});
        Frame();
    }
    EXPECT_GE(a.agent->paths.size(), 4u);
    // One path from the decision and at most five more in a second at 0.2 s apart make 6. The
    // lower bound of 4 shows that it does keep following.
    EXPECT_LE(a.agent->paths.size(), 6u);
}

// Accepts points within 0.1 of the player's spot, compared as squares. That spot fails the other
// half of each restricted rule below, with z = 0.2 or x = 0, so this keeps it walkable.
bool AtTarget(Vector3 p) { return Vector3::SqrDistance(p, {0, 0, 0.2f}) < 0.01f; }

TEST_F(AnimalMovementTest, AnAnimalOnItsWantedPointTriesTheEightDirectionsAroundItThenARetreatPoint) {
    Fighter* player = MakePlayer({0, 0, 0.2f});  // within the stopping distance of the animal
    Retreats({{-60, 0, 0}});
    struct Case {
        const char* what;
        std::function<bool(Vector3)> walkable;
        Vector3 expected;
    };
    // 1.1 x the stopping distance of 0.5 gives 0.55. The step must be longer than the stopping
    // distance, or the animal would count as arrived before it moved.
    const float d = 0.5f * 1.1f;
    // A diagonal step has the same length of 0.55, which is about 0.389 on each axis.
    const float diag = d / std::sqrt(2.0f);
    // The directions go round in steps of 45 degrees from the target's side. In the third case 90
    // degrees still fails with z = 0, so 135 is the first to pass. In the last, no step reaches x
    // < -1 from the origin, while the retreat point at -60 does.
    const std::vector<Case> cases = {
        {"toward the target first", [](Vector3) { return true; }, {0, 0, d}},
        // Only the target's own spot is walkable ahead (z > 0.1): 0, 45 and 315 degrees fail, 90 is
        // the first taken.
        {"the next direction round that can be walked", [](Vector3 p) { return p.z < 0.1f || AtTarget(p); }, {d, 0, 0}},
        {"behind it when only that is free", [](Vector3 p) { return p.z < -0.1f || AtTarget(p); }, {diag, 0, -diag}},
        {"a retreat point when no direction can be walked", [](Vector3 p) { return p.x < -1 || AtTarget(p); }, {-60, 0, 0}},
    };
    for (const Case& c : cases) {
        Animal& a = MakeAnimal({0, 0, 0});
        // Set before the decision, since the order is given within Decide and no frame runs before
        // the check.
        a.agent->walkable = c.walkable;
        a.fighter->Decide(CombatGoalTypes::Follow, player);
        ASSERT_EQ(a.agent->destinations.size(), 1u) << c.what;
        EXPECT_TRUE(a.agent->paths.empty()) << c.what << ": the wanted point is where it stands";
        ExpectNear(a.agent->destinations[0], c.expected, c.what);
        a.movement->gameObject()->world().Destroy(a.movement->gameObject());
        Frame();
    }
}

// The storm divides the speed by 1.5: 2 becomes 1.33, 6 becomes 4 and 2.7 becomes 1.8. No frame
// runs between the switch and the check, so the change has to reach the agent at once.
TEST_F(AnimalMovementTest, ABlizzardSlowsEveryMovingStateAndItsEndRestoresTheSpeedAtOnce) {
    auto* blizzard = engine::GameObject::Create("Blizzard", *world)->AddComponent<BlizzardController>();
    Fighter* player = MakePlayer({0, 0, 10});
    struct Case {
        CombatGoalTypes combat;
        float speed;
    };
    for (const Case& c : std::vector<Case>{{CombatGoalTypes::None, 2.0f},
                                            {CombatGoalTypes::Follow, 6.0f},
                                            {CombatGoalTypes::Attack, 6.0f * 0.45f}}) {
        const std::string what(engine::EnumName(c.combat));
        // Each animal is made in calm weather, which gives the undisturbed speed to compare with.
        blizzard->SetBlizzardActive(false);
        Animal& a = MakeAnimal();
        a.fighter->Decide(c.combat, player);
        EXPECT_NEAR(a.agent->speed, c.speed, 1e-4f) << what;
        blizzard->SetBlizzardActive(true);
        EXPECT_NEAR(a.agent->speed, c.speed / 1.5f, 1e-4f) << what << " in a blizzard";
        blizzard->SetBlizzardActive(false);
        EXPECT_NEAR(a.agent->speed, c.speed, 1e-4f) << what << " after it";
        a.movement->gameObject()->world().Destroy(a.movement->gameObject());
        Frame();
    }
}

// The tutorial animal stays on Patrol although its fighter decides to attack. The ordinary one
// takes the goal, and is then paused and resumed.
TEST_F(AnimalMovementTest, ATutorialAnimalKeepsItsInitialGoalAndAPausedOneFreezes) {
    Fighter* player = MakePlayer({0, 0, 10});
    Animal& tutorial = MakeAnimal({}, true);
    tutorial.fighter->Decide(CombatGoalTypes::Attack, player);
    EXPECT_EQ(tutorial.movement->Goal(), AIBehaviourStates::Patrol);
    EXPECT_TRUE(tutorial.agent->paths.empty());

    Animal& a = MakeAnimal({5, 0, 0});
    a.fighter->Decide(CombatGoalTypes::Attack, player);
    // Counted after the attack has given its own path, so an increase could come only from the
    // paused frames.
    const std::size_t paths = a.agent->paths.size();
    a.movement->Pause();
    Frames(10);
    EXPECT_EQ(a.agent->paths.size(), paths) << "no re-pathing while paused";
    a.movement->Resume();
    Frame();
    EXPECT_GT(a.agent->calculations, 0);
}

// An agent off the mesh can't take an order, so the warp has to come first. Either way the
// destination is then the retreat point.
TEST_F(AnimalMovementTest, AnOffMeshAnimalGivenADestinationIsWarpedOntoTheMeshWhereItStands) {
    Retreats({{-50, 0, 0}});
    struct Case {
        const char* what;
        std::function<bool(Vector3)> walkable;
        Vector3 warpedTo;
    };
    // With mesh everywhere the animal is put back where it stands, at x = 3. When only x < 0 is
    // walkable its own spot fails, and it is moved to the retreat point itself.
    const std::vector<Case> cases = {
        {"mesh under it", [](Vector3) { return true; }, {3, 0, 0}},
        {"no mesh near it", [](Vector3 p) { return p.x < 0; }, {-50, 0, 0}},
    };
    Fighter* player = MakePlayer({20, 0, 0});
    for (const Case& c : cases) {
        Animal& a = MakeAnimal({3, 0, 0});
        // Taken off the mesh after creation, so the warp recorded belongs to the Hide decision.
        a.agent->onMesh = false;
        a.agent->walkable = c.walkable;
        a.fighter->Decide(CombatGoalTypes::Hide, player);
        ASSERT_EQ(a.agent->warps.size(), 1u) << c.what;
        ExpectNear(a.agent->warps[0], c.warpedTo, c.what);
        ASSERT_EQ(a.agent->destinations.size(), 1u) << c.what;
        ExpectNear(a.agent->destinations[0], {-50, 0, 0}, c.what);
    }
}

TEST_F(AnimalMovementTest, DeathFreesTheRouteStopsTheAgentAndIgnoresLaterGoals) {
    std::vector<AIRoute*> freed;
    AIMovementController::OnClearRoute.Add([&freed](AIRoute* r) { freed.push_back(r); });
    Fighter* player = MakePlayer({0, 0, 10});
    Animal& a = MakeAnimal();
    // 1000 damage against 100 health kills with a single hit.
    HitData kill(player->gameObject(), {}, 1000.0f);
    a.controller->Health()->TryApplyDamage(&kill);
    ASSERT_FALSE(a.controller->IsAlive());
    // Counts the calls and not the routes, since this animal was never given one.
    EXPECT_EQ(freed.size(), 1u);
    EXPECT_FALSE(a.agent->enabled);
    a.fighter->Decide(CombatGoalTypes::Attack, player);
    EXPECT_TRUE(a.agent->paths.empty());
}

TEST_F(AnimalMovementTest, ASpeciesWithoutASpeedStandsStillAndSaysWhich) {
    // Made before the animal, so that a warning given as early as creation would be caught too.
    engine::LogCapture log;
    // Follow runs, so the missing run speed is what counts here; the walk speed stays at 2.
    config.MovementSettings.RunSpeed = 0.0f;
    Fighter* player = MakePlayer({0, 0, 10});
    Animal& a = MakeAnimal();
    a.fighter->Decide(CombatGoalTypes::Follow, player);
    Frames(5);
    EXPECT_TRUE(a.agent->paths.empty() && a.agent->destinations.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MovementSettings.RunSpeed"));
    // Five frames pass without a speed, yet the message appears once and doesn't flood the log.
    EXPECT_EQ(log.Count("stands still"), 1);
}

// --- Barriers ---

TEST_F(AnimalMovementTest, ABarrierTableTakesTheFirstRowForAMissingDifficultyAndNothingWithoutRows) {
    MovementBarrierSO settings;
    // There is no row for Normal, so it gets the Hard values because they come first, not because
    // Hard is nearer. Easy is second and is still found by its own row.
    settings.Data = {{Difficulties::Hard, 2.0f, 0.5f}, {Difficulties::Easy, 4.0f, 1.0f}};
    EXPECT_FLOAT_EQ(settings.GetActiveRadius(Difficulties::Easy), 4.0f);
    EXPECT_FLOAT_EQ(settings.GetActiveRadius(Difficulties::Normal), 2.0f);
    EXPECT_FLOAT_EQ(settings.GetInactiveRadius(Difficulties::Normal), 0.5f);
    settings.Data.clear();
    EXPECT_FLOAT_EQ(settings.GetActiveRadius(Difficulties::Normal), 0.0f);
    engine::LogCapture log;
    // A missing asset gives a usable table without rows, not null, so its radii are 0 and the
    // warning names it.
    auto missing = MovementBarrierSO::Load("NoSuchBarrierForTests");
    EXPECT_FLOAT_EQ(missing->GetActiveRadius(Difficulties::Normal), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NoSuchBarrierForTests: Data: no rows"));
}

// The barrier that animals respect changes at once, while the hole in the mesh grows or shrinks
// over 3 s, or 180 frames.
TEST_F(AnimalMovementTest, ABonfireBarrierJumpsToItsRadiusWhileItsObstacleTweensFromWhereItStands) {
    auto settings = std::make_shared<BonfireSettingsSO>();
    BonfireDifficultyData row;
    row.MaxTime = 600;
    settings->Settings.push_back(row);
    auto* go = engine::GameObject::Create("Campfire", *world);
    auto* fire = go->AddComponent<Bonfire>();
    fire->SetSettings(settings);
    auto* obstacle = go->AddComponent<engine::NavMeshObstacle>();
    obstacle->SetRadius(0.7f);
    auto* barrier = go->AddComponent<BonfireMovementBarrier>();
    // This local hides the fixture's config of the same name, which holds the animal settings.
    auto config = Barrier(4.0f, 1.0f);
    config->ChangeRadiusDuration = 3.0f;
    barrier->SetConfig(config);
    barrier->SetParts(fire, obstacle);

    fire->SetHealth(0.0f);
    EXPECT_FLOAT_EQ(barrier->Radius(), 0.0f) << "a cold fire's first report changes nothing";
    EXPECT_FLOAT_EQ(obstacle->radius(), 0.7f);

    fire->SetHealth(60.0f);
    EXPECT_FLOAT_EQ(barrier->Radius(), 4.0f) << "lit: the barrier at once";
    Frames(90);  // 1.5 s of the 3 s growth
    // Half of the way from 0.7 to 4 is 2.35; the tolerance allows for a few frames more or less.
    EXPECT_NEAR(obstacle->radius(), 0.7f + (4.0f - 0.7f) * 0.5f, 0.1f);
    // 90 + 120 = 210 frames outlast the 180 of the tween, so the radius must have landed exactly
    // on its end value.
    Frames(120);
    EXPECT_FLOAT_EQ(obstacle->radius(), 4.0f);

    fire->SetHealth(0.0f);
    EXPECT_FLOAT_EQ(barrier->Radius(), 1.0f) << "out: the inactive radius at once";
    Frames(90);
    // Kept as the start of the next growth: from 4 down to 1, half way is 2.5.
    const float reached = obstacle->radius();
    EXPECT_NEAR(reached, 2.5f, 0.1f) << "half way down";
    fire->SetHealth(60.0f);
    Frame();
    // The first frame adds 1.5 / 180, about 0.008. A tween that began again from 1 or jumped to 4
    // would miss by about 1.5, far outside the tolerance of 0.02.
    EXPECT_NEAR(obstacle->radius(), reached + (4.0f - reached) / 180.0f, 0.02f) << "relit: grows back from the radius reached";
    Frames(200);
    EXPECT_FLOAT_EQ(obstacle->radius(), 4.0f);
}

}  // namespace
