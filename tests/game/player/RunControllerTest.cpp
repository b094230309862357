/*
 * Checks sprinting through the run button, held keys and the stamina event, by its effect on walk
 * speed, button visibility and announced activities. The fixture builds the player scene and then
 * announces a load with fresh save data, after which the run controller is expected to be active.
 * The movement key is held for some frames before a sprint is asked for, because standing still
 * refuses it.
 */
#include "PlayerTest.h"
#include "game/player/RunChanger.h"
#include "game/player/RunController.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"

namespace {

using kvtest::PlayerTest;

class RunTest : public PlayerTest {
protected:
    void BuildLoaded() {
        Build();
        run = player->GetComponent<RunController>();
        runButton = world->FindByPath("PlayerControls/RunButton");
        SaveData data;
        data.EnsureInitialized();
        SaveSystem::OnLoadSave.Invoke(data);
    }
    RunController* run = nullptr;
    engine::GameObject* runButton = nullptr;
};

TEST_F(RunTest, TheRunButtonShowsWhileMovingAndADisablingEffectEndsTheSprintForGood) {
    BuildLoaded();
    ASSERT_TRUE(run->IsActive());
    EXPECT_FALSE(runButton->activeSelf());
    run->SprintButtonPressed();  // standing still: nothing
    EXPECT_FALSE(run->IsRun());

    engine::Input::KeyDown("w");
    Frames(20);
    ASSERT_TRUE(runButton->activeSelf());
    const float walk = character->maxWalkSpeed();
    runButton->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(run->IsRun());
    EXPECT_GT(character->maxWalkSpeed(), walk);

    // Stamina drops to 0 and the speed returns to the walking value although the key is still
    // held. The button comes back with the next status because the player is still moving.
    RunChanger::OnChangeStaminaStatus.Invoke(false);
    Frames(2);
    EXPECT_FALSE(run->IsRun());
    EXPECT_EQ(run->Stamina().CurrentStamina(), 0.0f);
    EXPECT_FALSE(runButton->activeSelf());
    EXPECT_NEAR(character->maxWalkSpeed(), walk, 1e-4f);
    RunChanger::OnChangeStaminaStatus.Invoke(true);
    Frames(2);
    EXPECT_TRUE(runButton->activeSelf());
    engine::Input::KeyUp("w");
}

TEST_F(RunTest, StoppingEndsTheSprintAndTheActivitiesFollowTheMovement) {
    BuildLoaded();
    std::vector<ActivityTypes> activities;
    const int token = RunController::OnMovementTypeChanged.Add([&](ActivityTypes a) { activities.push_back(a); });
    engine::Input::KeyDown("w");
    Frames(20);
    run->SprintButtonPressed();
    engine::Input::KeyUp("w");
    Frames(60);
    EXPECT_FALSE(run->IsRun());
    // The exact list also rules out the same activity being announced twice in a row.
    EXPECT_EQ(activities, (std::vector<ActivityTypes>{ActivityTypes::Walk, ActivityTypes::Run, ActivityTypes::Walk,
                                                       ActivityTypes::Idle}));
    RunController::OnMovementTypeChanged.Remove(token);
}

}  // namespace
