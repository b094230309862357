/*
 * Checks how an AIController picks its goal, loads and saves an animal, and reacts to death,
 * triggers and gunshots. Wolf() builds an animal from a shared config, with a Fighter and an
 * AITriggerBehaviour on request; Create or Load then brings it to life. A combat goal outranks the
 * trigger, and the trigger outranks what the species does by default. Goal changes are collected
 * in one list, which a test can compare as a sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AITriggerBehaviour.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/ShootHandler.h"
#include "support/TestWorld.h"

namespace {

// Lets a test make the combat decision itself. The goal is stored before the change is raised,
// since a listener that reads it back would otherwise see the old one.
class Fighter : public CombatActor {
public:
    void Decide(CombatGoalTypes goal) {
        _goal = goal;
        RaiseGoalChanged();
    }
};

class Setter : public ITriggerAIGoalSetter {
public:
    Setter(AIBehaviourStates goal, float time) : goal(goal), time(time) {}
    AIBehaviourStates GetGoal() const override { return goal; }
    float GetTime() const override { return time; }
    AIBehaviourStates goal;
    float time;
};

class AIControllerTest : public kvtest::WorldTest {
protected:
    AIControllerTest() {
        config.Type = AITypes::Wolf;
        config.Health = {{Difficulties::Normal, 100}};
        config.ShouldUpdateGoal = true;
    }
    // The animals point to the config and report into the goal list, both members of this fixture,
    // so the world has to go while they still exist. The singletons are cleared after that, so
    // none is carried into the next test.
    ~AIControllerTest() override {
        world.reset();
        SingletonInstances::ClearAll();
    }

    // A wolf built as the templates build it; with a fighter and a trigger selector when asked.
    AIController* Wolf(bool withFighter, bool withTrigger) {
        auto* root = engine::GameObject::Create("Wolf", *world);
        auto* controller = root->AddComponent<AIController>();
        // The config is passed by address, not copied. All wolves of a test share it, and a test
        // can change it under a living animal.
        controller->SetConfig(&config);
        auto* health = root->AddComponent<AIHealthHandler>();
        // The members are overwritten by each call, so they belong to the wolf built last and are
        // null if it was built without that part.
        fighter = withFighter ? root->AddComponent<Fighter>() : nullptr;
        trigger = withTrigger ? root->AddComponent<AITriggerBehaviour>() : nullptr;
        controller->SetParts(health, fighter, trigger);
        controller->GoalChanged.Add([this](AIBehaviourStates goal) { goals.push_back(goal); });
        return controller;
    }

    AnimalConfig config;
    Fighter* fighter = nullptr;
    AITriggerBehaviour* trigger = nullptr;
    std::vector<AIBehaviourStates> goals;
};

TEST_F(AIControllerTest, TheGoalComesFromTheCombatGoalElseTheTriggerElseTheSpecies) {
    struct Case {
        const char* what;
        bool fighter;
        bool trigger;
        bool canPatrol;
        CombatGoalTypes combat;
        AIBehaviourStates expected;
    };
    // The first row has everything at once and must still give the combat goal. The trigger row
    // forbids patrol, so its Patrol can come from nowhere but the trigger behaviour; without one,
    // the same settings give Scout.
    const std::vector<Case> cases = {
        {"combat goal", true, true, true, CombatGoalTypes::Attack, AIBehaviourStates::Attack},
        {"combat hide", true, false, false, CombatGoalTypes::Hide, AIBehaviourStates::Hide},
        {"combat panic", true, false, true, CombatGoalTypes::Panic, AIBehaviourStates::Panic},
        {"combat follow", true, false, true, CombatGoalTypes::Follow, AIBehaviourStates::Follow},
        {"trigger", true, true, false, CombatGoalTypes::None, AIBehaviourStates::Patrol},
        {"no patrol", true, false, false, CombatGoalTypes::None, AIBehaviourStates::Scout},
        {"patrol", true, false, true, CombatGoalTypes::None, AIBehaviourStates::Patrol},
        {"no fighter", false, false, false, CombatGoalTypes::None, AIBehaviourStates::Scout},
    };
    for (const Case& c : cases) {
        config.CanPatrol = c.canPatrol;
        AIController* wolf = Wolf(c.fighter, c.trigger);
        wolf->Create();
        // Create has already chosen a goal. The decision comes after it, so the expected goal has
        // to arrive through the raised change.
        if (fighter) fighter->Decide(c.combat);
        EXPECT_EQ(wolf->Goal(), c.expected) << c.what;
    }
}

TEST_F(AIControllerTest, TheGoalLoopRefreshesEveryTenthOfASecondUntilTheAnimalDies) {
    AIController* wolf = Wolf(true, false);
    wolf->Create();
    EXPECT_TRUE(wolf->IsGoalLoopRunning());
    // CanPatrol was not set here, so this also shows that a config allows patrol unless told
    // otherwise.
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Patrol);
    config.CanPatrol = false;
    // 0.06 s after the change the old goal still stands; at 0.12 s the 0.1 s refresh has passed
    // and read the config again. No event announces the change, so the loop alone can notice it.
    Frames(3, 0.02f);
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Patrol);
    Frames(3, 0.02f);
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Scout);

    std::vector<std::string> order;
    wolf->OnDeath.Add([&order](AIController*) { order.push_back("OnDeath"); });
    const int token = AIController::OnDeathStatic.Add([&order](AIController*) { order.push_back("OnDeathStatic"); });
    // More than the 100 the wolf has, so this kills it within the call. Its own listeners hear of
    // it before the static ones.
    wolf->Health()->GetHealth().DecreaseHealth(500.0f);
    // The static event outlives this test and its listener writes to a local vector, so it is
    // taken off before anything else can die.
    AIController::OnDeathStatic.Remove(token);
    EXPECT_EQ(order, (std::vector<std::string>{"OnDeath", "OnDeathStatic"}));
    EXPECT_FALSE(wolf->IsGoalLoopRunning());
}

TEST_F(AIControllerTest, AWoundedAnimalLoadsWoundedAgainstItsSpeciesMaximum) {
    AIController* wolf = Wolf(false, false);
    AnimalSaveData record;
    record.ID = 10201;
    record.Health = 40.0f;
    record.Pos = LightVector3(3, 0, 4);
    record.State = AIBehaviourStates::Patrol;
    wolf->Load(record);
    // The record holds points and not a share: 40 of the species' 100 gives 0.4.
    EXPECT_FLOAT_EQ(wolf->GetNormalizedHealth(), 0.4f);
    EXPECT_FLOAT_EQ(wolf->GetMaxHealth(), 100.0f);
    EXPECT_EQ(wolf->ID(), 10201);
    EXPECT_EQ(wolf->transform()->position(), (engine::Vector3{3, 0, 4}));

    // More than the species has now (a retuned table) is cut to its maximum; 0 loads dead.
    record.Health = 150.0f;
    AIController* strong = Wolf(false, false);
    strong->Load(record);
    EXPECT_FLOAT_EQ(strong->GetAbsoluteHealth(), 100.0f);
    record.Health = 0.0f;
    AIController* dead = Wolf(false, false);
    dead->Load(record);
    EXPECT_FALSE(dead->IsAlive());
    // Health 0 counts as dead from the start, so loading such a record must not leave the goal
    // loop running.
    EXPECT_FALSE(dead->IsGoalLoopRunning());
}

TEST_F(AIControllerTest, TheSaveRecordHoldsWhatALoadPutsBack) {
    AIController* wolf = Wolf(false, false);
    wolf->SetID(10202);
    wolf->Create();
    wolf->transform()->SetPosition({1.234f, 2, -3});
    wolf->Health()->GetHealth().DecreaseHealth(25.0f);
    const AnimalSaveData record = wolf->GetSaveData();
    EXPECT_EQ(record.Type, AITypes::Wolf);
    EXPECT_EQ(record.ID, 10202);
    // Saved places are rounded to two decimals, so 1.234 is stored as 1.23.
    EXPECT_EQ(record.Pos, LightVector3(1.23f, 2, -3));
    EXPECT_EQ(record.State, AIBehaviourStates::Patrol);
    EXPECT_FLOAT_EQ(record.Health, 75.0f);
}

TEST_F(AIControllerTest, ATriggerSetsItsGoalForItsTimeAndEnteringAgainRestartsTheTimer) {
    AIController* wolf = Wolf(true, true);
    wolf->Create();
    // Goals reported while the wolf was being created are dropped, so the list holds the trigger's
    // effect alone.
    goals.clear();
    const Setter hide(AIBehaviourStates::Scout, 1.0f);
    trigger->EnterTrigger(hide);
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Scout);
    Frames(6, 0.1f);
    // Entered again at 0.6 s of its 1 s. Without a restart the timer would end at 1.0 s, yet at
    // 1.2 s the goal still holds; it ends at 1.7 s, which is 1.1 s after the second entry.
    trigger->EnterTrigger(hide);
    Frames(6, 0.1f);
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Scout);
    Frames(5, 0.1f);
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Patrol);
    EXPECT_FALSE(trigger->IsTimerRunning());
    // The second entry set the same goal again and so reported no change.
    EXPECT_EQ(goals, (std::vector<AIBehaviourStates>{AIBehaviourStates::Scout, AIBehaviourStates::Patrol}));
}

TEST_F(AIControllerTest, AGunshotWithinItsSoundEndsTheTriggersTimerAndOneFarOffDoesNot) {
    auto* player = engine::GameObject::Create("Player", *world);
    player->AddComponent<PlayerManager>();
    AIController* wolf = Wolf(true, true);
    wolf->Create();
    Frames(1);
    Weapon rifle;
    rifle.ShotSoundDistance = 50;
    // With 60 s on the timer, nothing but the shot can end it within this test. The setter is a
    // temporary, so the trigger has to take its goal and time during the call.
    trigger->EnterTrigger(Setter(AIBehaviourStates::Scout, 60.0f));

    // The player stands at the origin. From 80 m a shot heard up to 50 m changes nothing; from 30
    // m it ends the timer and the wolf returns to Patrol.
    wolf->transform()->SetPosition({80, 0, 0});
    ShootHandler::OnShotFromWeapon.Invoke(&rifle);
    Frames(2);
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Scout);

    wolf->transform()->SetPosition({30, 0, 0});
    ShootHandler::OnShotFromWeapon.Invoke(&rifle);
    Frames(2);
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Patrol);
    // With no timer running a shot changes nothing.
    ShootHandler::OnShotFromWeapon.Invoke(&rifle);
    Frames(2);
    EXPECT_EQ(wolf->Goal(), AIBehaviourStates::Patrol);
}

}  // namespace
