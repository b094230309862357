/*
 * Sends a wolf on a real navmesh agent after a walking prey and checks two limits at once: how
 * often it asks for a path and how much nearer it gets. A wrapper around the agent counts the path
 * requests and forwards the other calls unchanged. The test wires the wolf's components by hand,
 * creates it, gives its fighter a follow goal and then moves the prey a little before each frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavTestScene.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIMovementController.h"
#include "game/wildlife/AIRouteController.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActor.h"
#include "support/CombatFakes.h"

using engine::Vector3;

namespace {

// The real agent, counting the paths the movement calculates through it.
class CountingAgent : public IAIAgent {
public:
    explicit CountingAgent(engine::NavMeshAgent* agent) : real(agent) {}
    bool IsActiveAndEnabled() const override { return real.IsActiveAndEnabled(); }
    void SetEnabled(bool on) override { real.SetEnabled(on); }
    bool IsOnNavMesh() const override { return real.IsOnNavMesh(); }
    bool PathPending() const override { return real.PathPending(); }
    bool IsStopped() const override { return real.IsStopped(); }
    float RemainingDistance() const override { return real.RemainingDistance(); }
    float StoppingDistance() const override { return real.StoppingDistance(); }
    float Height() const override { return real.Height(); }
    int AreaMask() const override { return real.AreaMask(); }
    float Speed() const override { return real.Speed(); }
    void SetSpeed(float s) override { real.SetSpeed(s); }
    Vector3 Velocity() const override { return real.Velocity(); }
    Vector3 Destination() const override { return real.Destination(); }
    void SetDestination(Vector3 t) override { real.SetDestination(t); }
    void ResetPath() override { real.ResetPath(); }
    bool Warp(Vector3 p) override { return real.Warp(p); }
    bool CalculatePath(Vector3 o, Vector3 t) override {
        // Counted before forwarding, so a request that finds no path counts too.
        ++paths;
        return real.CalculatePath(o, t);
    }
    void SetCalculatedPath() override { real.SetCalculatedPath(); }
    bool SamplePosition(Vector3 s, float d, int m, Vector3& p) const override { return real.SamplePosition(s, d, m, p); }

    NavMeshAgentDriver real;
    int paths = 0;
};

using Fighter = kvtest::TestFighter;

class AnimalNavigationTest : public navtest::NavSceneTest {
protected:
    ~AnimalNavigationTest() override {
        // The world goes first, so its objects are destroyed before the singleton instances are
        // cleared.
        world.reset();
        SingletonInstances::ClearAll();
    }
};

TEST_F(AnimalNavigationTest, AFollowerOnTheNavmeshClosesInWithAtMostOnePathAFifthOfASecond) {
    MakeField();
    AnimalConfig config;
    config.Type = AITypes::Wolf;
    config.Health = {{Difficulties::Normal, 100}};
    config.MovementSettings.WalkSpeed = 2.0f;
    config.MovementSettings.RunSpeed = 5.0f;

    engine::NavMeshAgent* navAgent = Agent("Wolf", {-10, 0, 8});
    auto* root = navAgent->gameObject();
    navAgent->SetStoppingDistance(0.5f);
    auto* controller = root->AddComponent<AIController>();
    controller->SetConfig(&config);
    auto* health = root->AddComponent<AIHealthHandler>();
    auto* fighter = root->AddComponent<Fighter>();
    auto* movement = root->AddComponent<AIMovementController>();
    movement->SetParts(controller, root->AddComponent<AIRouteController>());
    auto counting = std::make_unique<CountingAgent>(navAgent);
    // The next line moves the wrapper into the movement, which owns it from then on; this plain
    // pointer, taken before the move, is how the test still reads the counter.
    CountingAgent* agent = counting.get();
    movement->SetAgent(std::move(counting));
    controller->SetParts(health, fighter, nullptr);
    controller->SetMovement(movement);
    controller->Create();
    Frame();
    ASSERT_TRUE(navAgent->isOnNavMesh());

    auto* prey = engine::GameObject::Create("Prey", *world);
    prey->transform()->SetPosition({10, 0, 8});
    auto* target = prey->AddComponent<Fighter>();
    fighter->Decide(CombatGoalTypes::Follow, target);
    const float start = Vector3::Distance(root->transform()->position(), prey->transform()->position());
    // Paths asked for while the wolf was created or given its goal are dropped, so that the limits
    // below hold for the two measured seconds alone.
    agent->paths = 0;
    // Two seconds with the prey walking on every frame.
    for (int i = 0; i < 120; ++i) {
        // The prey drifts 0.02 m a frame, from z = 8 to 5.62, so its place is new each time and an
        // unlimited follower would have reason to ask 120 times.
        prey->transform()->SetPosition({10, 0, 8 - 0.02f * static_cast<float>(i)});
        Frame();
    }
    EXPECT_LE(agent->paths, 10) << "one path per 0.2 s, not one a frame";
    // The lower bound fails a wolf that asks once and then runs to an outdated place.
    EXPECT_GE(agent->paths, 5);
    // Walking at 2 m/s covers only 4 m in two seconds, too little for the 5 m asked here; running
    // at 5 m/s covers up to 10 m.
    EXPECT_LT(Vector3::Distance(root->transform()->position(), prey->transform()->position()), start - 5.0f)
        << "and it closes in";
}

}  // namespace
