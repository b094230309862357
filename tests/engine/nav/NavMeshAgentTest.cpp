/*
 * Runs agents over a freshly built mesh and checks where they end up, which route they took and
 * what the path flags say on the way. A test lays its ground first, then places agents, asks for a
 * path, and steps frames until the search and the walk are both over. Searches, carving and
 * walking advance in those frames, so many checks are only valid after a Frame, Frames or RunUntil
 * call. Widest or closest distances are gathered inside the RunUntil conditions, because the final
 * position alone cannot show which way an agent went.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "NavTestScene.h"

using namespace engine;

namespace {

class NavMeshAgentTest : public navtest::NavSceneTest {};

// Height is left out because the mesh may lie up to a voxel above the floor, while the goals are
// given at y 0.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NavMeshAgentTest, ReachesADestinationRoundAWallAndStopsWithinItsStoppingDistance) {
    ASSERT_EQ(MakeField()->state(), NavMeshSurface::State::Ready);
    auto* agent = Agent("Wolf", {-5, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    agent->SetStoppingDistance(1.0f);
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    // SetDestination only accepts the request; the route is found in later frames. Until then the
    // distance reads infinity, so a test such as "remaining <= stopping" cannot pass by mistake.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), std::numeric_limits<float>::infinity()) << "unknown while pending";

    float widest = 0;
    // Both flags are needed: a request whose search is still running must not count as an arrival.
    // Start and goal lie at z 0, so the largest |z| seen is how far aside the agent went.
    const bool arrived = RunUntil(
        [&] {
            widest = std::max(widest, std::abs(agent->transform()->position().z));
            return !agent->pathPending() && !agent->hasPath();
        },
        20);
    ASSERT_TRUE(arrived);
    EXPECT_GT(widest, 6.0f) << "it went round the wall's end";
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance());
    // The path ends once the agent is within its stopping distance, so a further 60 frames let it
    // come to rest. With a stopping distance of 1.0 it must then stand between 0.5 and 1.3 from
    // the goal.
    Frames(60);
    EXPECT_LE(Flat(agent->transform()->position(), goal), agent->stoppingDistance() + 0.3f);
    EXPECT_GT(Flat(agent->transform()->position(), goal), 0.5f) << "it stopped short, not on the goal";
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

TEST_F(NavMeshAgentTest, AnIslandOrAPointOffTheMeshGivesAPartialPathToTheNearestReachablePoint) {
    MakeField();
    NavMeshPath path;
    // A goal that cannot be reached still returns true, and the status tells a partial route from
    // a complete one. The goal at x 40 ends at a last corner near x 14.5.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {40, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners().empty());
    EXPECT_NEAR(path.corners().back().x, 14.5f, 0.4f) << "the floor's east edge, less the agent radius";

    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {-5, 0, 200}, NavMesh::AllAreas, path)) << "far beyond the floor";
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_NEAR(path.corners().back().z, 14.5f, 0.4f);

    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {-5, 0, 10}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Corners include the start and the end, so two means no bend. This walk keeps to x -5,
    // alongside the wall.
    EXPECT_EQ(path.corners().size(), 2u) << "a straight walk has just its ends";
    // The path passed in still holds the complete result from above; a failed search must
    // overwrite that status rather than leave the old one standing.
    EXPECT_FALSE(NavMesh::CalculatePath({100, 0, 100}, {0, 0, 0}, NavMesh::AllAreas, path)) << "source off the mesh";
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);

    auto* agent = Agent("Bear", {-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({40, 0, 0}));
    // This waits for the search alone, so the partial status is read before the walk is over.
    // After that pathPending is already false, and hasPath is enough to tell when the walk ends.
    ASSERT_TRUE(RunUntil([&] { return !agent->pathPending(); }, 2));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 20));
    EXPECT_NEAR(agent->transform()->position().x, 14.5f, 0.4f) << "it walked to the edge nearest the island";
}

TEST_F(NavMeshAgentTest, BadInputIsRefusedWithoutMovingTheAgent) {
    MakeField();
    auto* agent = Agent("Dog", {-5, 0, -10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    // One bad component is enough for a refusal: x is bad here and y in the Warp below. The
    // warning begins with the object's name, which lets a log reader find the caller.
    EXPECT_FALSE(agent->SetDestination({nan, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Dog: refused a destination that is not a number"));
    EXPECT_FALSE(agent->Warp({0, nan, 0}));
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({nan, nan, nan}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);

    const Vector3 placed = agent->transform()->position();
    // A refused warp changes nothing: the agent keeps both its position and its place on the mesh.
    EXPECT_FALSE(agent->Warp({100, 0, 100})) << "off the mesh";
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), placed);
    // A valid warp keeps x and z but takes its height from the mesh: from 0.8 the agent is set
    // down to somewhere between -0.05 and 0.25.
    EXPECT_TRUE(agent->Warp({3, 0.8f, -10}));
    EXPECT_NEAR(agent->transform()->position().x, 3, 1e-3f);
    // The mesh lies within a voxel (0.2 m) above the floor.
    EXPECT_NEAR(agent->transform()->position().y, 0.1f, 0.15f) << "put down on the mesh";
    // No destination was ever accepted, so neither the refused requests nor the warp may leave a
    // path behind that moves the agent.
    Frames(5);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Flat(agent->transform()->position(), {3, 0, -10}), 0.01f);
}

TEST_F(NavMeshAgentTest, CalculatedPathsAreFollowedAndTheBufferIsReused) {
    MakeField();
    auto* agent = Agent("Fox", {-5, 0, 0});
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath({5, 0, 0}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners().size(), 3u) << "round the wall";
    // The corner storage keeps its address when the same NavMeshPath is filled again with a route
    // of similar length, so a caller that holds on to one path object need not allocate for each
    // query.
    const Vector3* before = path.corners().data();
    ASSERT_TRUE(agent->CalculatePath({5, 0, 1}, path));
    EXPECT_EQ(path.corners().data(), before) << "no new buffer";

    // SetPath takes a finished route, so hasPath is true at once, without a frame in between, and
    // the wait below needs no pathPending check.
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending()) << "a given path needs no search";
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 20));
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, 1}), 0.3f);
    EXPECT_FALSE(agent->SetPath(NavMeshPath{})) << "an invalid path";
}

TEST_F(NavMeshAgentTest, AnObstacleOnThePathIsWalkedRoundAndRemovingItReopensTheShortWay) {
    MakeField();
    auto* gate = navtest::Block("Gate", {0, 1, -10}, {1, 2, 4});
    // The mesh was built before the gate existed, and its collider is switched off, so the
    // obstacle's carving alone can block the way.
    gate->GetComponent<BoxCollider>()->SetEnabled(false);
    auto* obstacle = gate->AddComponent<NavMeshObstacle>();
    obstacle->SetShape(NavMeshObstacleShape::Box);
    obstacle->SetSize({1, 2, 4});
    obstacle->SetCarving(true);
    // The hole is cut during a frame, not inside SetCarving; a query made before this would still
    // see the uncut mesh.
    Frame();
    EXPECT_TRUE(obstacle->isCarved());

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -10}, {5, 0, -10}, NavMesh::AllAreas, path));
    EXPECT_GT(path.corners().size(), 2u) << "bent round the gate";

    auto* agent = Agent("Deer", {-5, 0, -10});
    ASSERT_TRUE(agent->SetDestination({5, 0, -10}));
    float widest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The straight way runs along z -10, so adding 10 gives the distance aside from it.
            // The gate reaches 2 m to either side, z -12 to -8, hence the check for more than 2.0
            // below.
            widest = std::max(widest, std::abs(agent->transform()->position().z + 10));
            return !agent->pathPending() && !agent->hasPath();
        },
        20));
    EXPECT_GT(widest, 2.0f) << "round the gate, not through it";

    obstacle->SetEnabled(false);
    // Closing the hole also takes a frame. Only then does the same query give a straight route
    // with two corners again.
    Frame();
    EXPECT_FALSE(obstacle->isCarved());
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -10}, {5, 0, -10}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.corners().size(), 2u) << "straight through again";
}

TEST_F(NavMeshAgentTest, ACarvingObstacleFollowsItsSizeAndRadiusChanges) {
    MakeField();
    auto* post = GameObject::Create("Fire");
    post->transform()->SetPosition({0, 0, -10});
    auto* obstacle = post->AddComponent<NavMeshObstacle>();
    obstacle->SetCarving(true);
    obstacle->SetRadius(0.2f);
    Frame();
    NavMeshHit hit;
    // The probe is 1.2 m from the post, and its 0.3 search reaches out to 1.5 at most. A radius of
    // 0.2 leaves mesh there, while a radius of 1.5 covers the whole search.
    const Vector3 probe{0, 0.1f, -8.8f};
    ASSERT_TRUE(NavMesh::SamplePosition(probe, hit, 0.3f, NavMesh::AllAreas)) << "a small fire leaves room beside it";
    obstacle->SetRadius(1.5f);
    Frame();
    EXPECT_FALSE(NavMesh::SamplePosition(probe, hit, 0.3f, NavMesh::AllAreas)) << "the grown fire cut it away";

    // Carried while it moves: the hole waits until it stands still.
    post->transform()->SetPosition({5, 0, -10});
    Frame();
    EXPECT_FALSE(obstacle->isCarved());
    // Standing still for 40 frames is enough for the hole to be cut at x 5. The probe by x 0 must
    // be found again too, which shows that the old hole was closed and not just a second one
    // added.
    Frames(40);
    EXPECT_TRUE(obstacle->isCarved());
    EXPECT_TRUE(NavMesh::SamplePosition(probe, hit, 0.3f, NavMesh::AllAreas));
}

// A hole with a follow range stays where it was cut while no agent is near, and follows its
// obstacle in the frame one comes within the range.
TEST_F(NavMeshAgentTest, AWalkingHoleFollowsOnlyWhileAnAgentIsWithinItsRange) {
    MakeField();
    auto* walker = GameObject::Create("Walker");
    walker->transform()->SetPosition({0, 0, -10});
    auto* obstacle = walker->AddComponent<NavMeshObstacle>();
    obstacle->SetCarving(true);
    // Carving while moving is allowed, and the 6 m jump below is far beyond the 0.25 threshold, so
    // only the follow range can hold the hole back.
    obstacle->SetCarveOnlyStationary(false);
    obstacle->SetCarvingMoveThreshold(0.25f);
    obstacle->SetCarvingFollowRange(6.0f);
    // At (12, 10) the agent is over 20 m from both places the walker stands, well outside the 6 m
    // range.
    NavMeshAgent* agent = Agent("Wolf", {12, 0, 10});
    Frame();
    NavMeshHit hit;
    const Vector3 first{0, 0.1f, -10}, second{6, 0.1f, -10};
    ASSERT_FALSE(NavMesh::SamplePosition(first, hit, 0.3f, NavMesh::AllAreas));
    walker->transform()->SetPosition({6, 0, -10});
    Frames(3);
    EXPECT_FALSE(NavMesh::SamplePosition(first, hit, 0.3f, NavMesh::AllAreas)) << "no agent near: the hole waits";
    EXPECT_TRUE(NavMesh::SamplePosition(second, hit, 0.3f, NavMesh::AllAreas));
    // The agent lands 5 m from the walker at (6, -10) but about 7.8 m from the old hole at (0,
    // -10). The range therefore has to be measured from the obstacle, not from where its hole was
    // cut.
    agent->Warp({6, 0, -5});
    Frame();
    EXPECT_TRUE(NavMesh::SamplePosition(first, hit, 0.3f, NavMesh::AllAreas)) << "an agent 5 m off: it follows";
    EXPECT_FALSE(NavMesh::SamplePosition(second, hit, 0.3f, NavMesh::AllAreas));
}

TEST_F(NavMeshAgentTest, AStoppedAgentKeepsItsPathAndAMovedTransformIsAWarp) {
    MakeField();
    auto* agent = Agent("Lynx", {-5, 0, -10});
    ASSERT_TRUE(agent->SetDestination({5, 0, -10}));
    Frames(30);
    agent->SetIsStopped(true);
    // Sixty frames let the agent slow down before its position is noted, so the 0.01 limit below
    // measures standing still and not braking.
    Frames(60);
    const Vector3 held = agent->transform()->position();
    Frames(30);
    EXPECT_LT(Flat(agent->transform()->position(), held), 0.01f) << "stopped";
    EXPECT_TRUE(agent->hasPath());
    agent->SetIsStopped(false);

    // The game puts it elsewhere on the mesh: it walks on to the same destination from there.
    agent->transform()->SetPosition({-5, 0, 10});
    Frame();
    EXPECT_LT(Flat(agent->transform()->position(), {-5, 0, 10}), 0.2f);
    // The destination set before the stop is still in force: nobody asks for it again after the
    // move, and the agent must reach it from the new place.
    ASSERT_TRUE(RunUntil([&] { return !agent->pathPending() && !agent->hasPath(); }, 20));
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, -10}), 0.3f);

    // Off the mesh it stays put, off the mesh, until the game puts it back.
    agent->transform()->SetPosition({100, 0, 100});
    Frames(5);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), Vector3(100, 0, 100));
    agent->transform()->SetPosition({0, 0, -10});
    Frame();
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, AnAgentsAreaMaskKeepsItOffTheAreasItLeavesOut) {
    navtest::Block("Floor", {0, -0.5f, 0}, {30, 1, 30});
    // The drift covers z -15 to 9 and the floor z -15 to 15, so it is flush with one edge and the
    // only way round is past z 9. That is the limit the widest check uses.
    auto* drift = navtest::Block("Drift", {0, 0.05f, -3}, {4, 0.1f, 24});
    drift->AddComponent<NavMeshModifier>()->SetArea(NavMesh::GetAreaFromName("DeepSnow"));
    // The blocks and the modifier come first, because the build is what writes their areas into
    // the mesh.
    MakeSurface();
    auto* wader = Agent("Moose", {-5, 0, 0});
    auto* picky = Agent("Hare", {-5, 0, 2});
    // The mask has one bit per area index, so shifting 1 by the index allows that area and nothing
    // else.
    picky->SetAreaMask(1 << NavMesh::GetAreaFromName("Walkable"));
    NavMeshPath path;
    ASSERT_TRUE(picky->CalculatePath({5, 0, 2}, path));
    EXPECT_GT(path.corners().size(), 2u) << "the new mask counts at once";
    ASSERT_TRUE(wader->SetDestination({5, 0, 0}));
    ASSERT_TRUE(picky->SetDestination({5, 0, 2}));
    float widest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            widest = std::max(widest, std::abs(picky->transform()->position().z));
            return !wader->hasPath() && !picky->hasPath() && !wader->pathPending() && !picky->pathPending();
        },
        30));
    EXPECT_GT(widest, 9.0f) << "round the drift's end";
    EXPECT_LT(Flat(wader->transform()->position(), {5, 0, 0}), 0.3f);
    EXPECT_LT(Flat(picky->transform()->position(), {5, 0, 2}), 0.3f);
}

TEST_F(NavMeshAgentTest, TwoAgentsCrossingDoNotPassThroughEachOther) {
    MakeField();
    auto* a = Agent("A", {-5, 0, -10});
    auto* b = Agent("B", {5, 0, -10});
    ASSERT_TRUE(a->SetDestination({5, 0, -10}));
    ASSERT_TRUE(b->SetDestination({-5, 0, -10}));
    // Starts above the 10 m between the two agents, so the first sample replaces it. They walk the
    // same line in opposite directions and would meet head on.
    float closest = 100;
    RunUntil(
        [&] {
            closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
            return !a->hasPath() && !b->hasPath() && !a->pathPending() && !b->pathPending();
        },
        20);
    // A little overlap is tolerated: the centres may come as close as 80% of the two radii added
    // together.
    EXPECT_GT(closest, 0.8f * (a->radius() + b->radius()));
    EXPECT_LT(Flat(a->transform()->position(), {5, 0, -10}), 0.3f);
    EXPECT_LT(Flat(b->transform()->position(), {-5, 0, -10}), 0.3f);
}

TEST_F(NavMeshAgentTest, ASceneWithoutWalkableGroundLogsOnceAndItsAgentsStayStill) {
    // The pillar's top is only 0.2 m square, too narrow to leave any mesh once the agent radius is
    // taken off its edges.
    navtest::Block("Pillar", {0, 5, 0}, {0.2f, 10, 0.2f});
    // The capture has to exist before the surface is made, since the message counted at the end
    // may come from the build itself.
    LogCapture log;
    auto* surface = MakeSurface();
    EXPECT_EQ(surface->state(), NavMeshSurface::State::Empty);
    auto* agent = Agent("Hare", {0, 0, 3});
    // An empty mesh refuses the request outright, unlike one that is still building, which keeps
    // it for later.
    EXPECT_FALSE(agent->SetDestination({2, 0, 3}));
    Frames(30);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(agent->transform()->position(), Vector3(0, 0, 3));
    EXPECT_EQ(log.Count("no walkable geometry"), 1);
}

TEST_F(NavMeshAgentTest, TheSceneRunsWhileTheMeshBuildsAndWaitingRequestsAreMadeOnceItIsIn) {
    auto* surface = MakeField(true);
    auto* agent = Agent("Elk", {-5, 0, -10});
    // The worker may already have finished by now, so both cases are accepted; the checks on
    // waiting only make sense while the build is running.
    if (surface->state() == NavMeshSurface::State::Building) {
        EXPECT_FALSE(agent->isOnNavMesh());
        EXPECT_TRUE(agent->SetDestination({5, 0, -10})) << "kept for the mesh";
        EXPECT_TRUE(agent->pathPending());
        NavMeshHit hit;
        EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1, NavMesh::AllAreas));
    } else {
        ASSERT_TRUE(agent->SetDestination({5, 0, -10}));
    }
    // The build is waited for separately, so the time it takes does not use up the 20 allowed for
    // the walk.
    ASSERT_TRUE(RunUntilTheWorkerIsDone([&] { return surface->state() == NavMeshSurface::State::Ready; }));
    ASSERT_TRUE(RunUntil([&] { return !agent->pathPending() && !agent->hasPath(); }, 20));
    EXPECT_LT(Flat(agent->transform()->position(), {5, 0, -10}), 0.3f);
}

}  // namespace
