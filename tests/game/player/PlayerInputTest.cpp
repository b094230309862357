#include <cmath>
#include <vector>

#include "PlayerTest.h"
#include "engine/core/Time.h"
#include "game/inventory/InventoryView.h"
#include "game/shell/time/TimeSystem.h"

namespace {

using kvtest::PlayerTest;

TEST_F(PlayerTest, TheLookPitchStaysWithinEightyDegreesWhateverTheInput) {
    Build();
    const float inputs[] = {0.5f, 30.0f, 500.0f, -1000.0f, 179.0f, -359.0f, 721.0f, 1e6f, -1e6f, NAN, INFINITY};
    for (float y : inputs) {
        look->MobileInput({0.0f, y});
        EXPECT_GE(character->CameraPitch(), -80.0f) << y;
        EXPECT_LE(character->CameraPitch(), 80.0f) << y;
    }
    // Many small pushes one way end at the limit, not past it.
    for (int i = 0; i < 400; ++i) look->MobileInput({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(character->CameraPitch(), -80.0f);  // the default inverts: pushing up looks up
    Frame();
    EXPECT_NEAR(character->CameraParent()->localEulerAngles().x, 280.0f, 1e-3f);
    look->ClearLookInput();
    EXPECT_FLOAT_EQ(character->CameraPitch(), 0.0f);
}

TEST_F(PlayerTest, AFootstepComesAfterTheSquaredDistanceAndNoneRightAfterReEnabling) {
    Build();
    std::vector<engine::Vector3> steps;
    const int token = FirstPersonCharacter::OnFootStep.Add([&](engine::Vector3 p) { steps.push_back(p); });
    auto moveTo = [&](float x) {
        character->SetPosition({x, 0, 0});
        Frame();
    };
    moveTo(2.4f);
    EXPECT_TRUE(steps.empty());
    moveTo(2.5f);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_NEAR(steps[0].x, 2.5f, 1e-4f);

    character->SetFootstepsEnabled(false);
    moveTo(20.0f);
    character->SetFootstepsEnabled(true);
    moveTo(21.0f);
    EXPECT_EQ(steps.size(), 1u);  // the distance walked while off does not count
    moveTo(22.5f);
    EXPECT_EQ(steps.size(), 2u);
    FirstPersonCharacter::OnFootStep.Remove(token);
}

TEST_F(PlayerTest, TheInventoryOpenedDuringATimeSkipKeepsInputOffUntilTheSkipEnds) {
    Build();
    EXPECT_TRUE(input->IsActive());
    TimeSystem::OnStartSkipping.Invoke();
    EXPECT_FALSE(input->IsActive());
    InventoryView::OnOpenInventory.Invoke();
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_FALSE(input->IsActive());
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_TRUE(input->IsActive());

    // And the other way round: a skip that ends while the inventory is open leaves it off.
    InventoryView::OnOpenInventory.Invoke();
    TimeSystem::OnStartSkipping.Invoke();
    TimeSystem::OnFinishSkipping.Invoke();
    EXPECT_FALSE(input->IsActive());
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_TRUE(input->IsActive());
}

TEST_F(PlayerTest, StickInputSetsTheDirectionScaledBackwardsAndIgnoresAnIdleStick) {
    Build();
    int moves = 0;
    const int token = FirstPersonCharacterInput::OnMovement.Add([&](PlayerActionsTypes) { ++moves; });
    // The prefab starts the acceleration at 0: the first real push ramps it up.
    input->MobileInput({0.05f, 0.05f});
    EXPECT_EQ(input->AccelerationCoef(), 0.0f);
    EXPECT_EQ(input->HeadFloatingCoef(), 0.0f);
    Frames(30);
    EXPECT_EQ(input->AccelerationCoef(), 0.0f);  // an idle stick started no ramp

    input->MobileInput({0.0f, -1.0f});
    EXPECT_NEAR(input->MoveInput().y, -0.75f, 1e-6f);
    EXPECT_EQ(moves, 1);  // 0.5625 >= 0.5
    EXPECT_GT(input->HeadFloatingCoef(), 0.0f);
    for (int i = 0; i < 30; ++i) {
        Frame();
        input->MobileInput({0.0f, -1.0f});
    }
    EXPECT_FLOAT_EQ(input->AccelerationCoef(), 1.0f);
    const engine::Vector3 direction = character->movementDirection();
    const engine::Vector3 back = character->forwardVector() * -0.75f;
    EXPECT_NEAR(direction.x, back.x, 1e-5f);
    EXPECT_NEAR(direction.z, back.z, 1e-5f);

    moves = 0;
    const float edge = std::sqrt(0.25f);
    input->MobileInput({edge, edge});  // exactly 0.5 squared
    EXPECT_EQ(moves, 1);
    input->MobileInput({0.5f, 0.49f});
    EXPECT_EQ(moves, 1);
    FirstPersonCharacterInput::OnMovement.Remove(token);
}

TEST_F(PlayerTest, AJumpIsWithdrawnAfterATenthOfAnUnscaledSecondAndAnnouncesItsRecovery) {
    Build();
    std::vector<float> recoveries;
    const int token = FirstPersonCharacterInput::OnJump.Add([&](float t) { recoveries.push_back(t); });
    engine::Time::SetTimeScale(0.0f);  // a stopped game clock does not hold the jump
    input->Jump();
    ASSERT_EQ(recoveries.size(), 1u);
    EXPECT_EQ(recoveries[0], 1.0f);
    EXPECT_TRUE(character->movement()->jumpRequested());
    Frames(8);
    EXPECT_FALSE(character->movement()->jumpRequested());
    engine::Time::SetTimeScale(1.0f);

    input->Pause();
    input->Jump();
    EXPECT_EQ(recoveries.size(), 1u);  // no jump while input is off
    FirstPersonCharacterInput::OnJump.Remove(token);
}

TEST_F(PlayerTest, ALongFallHurtsOnLandingThroughTheModeChange) {
    Build();
    const float before = health->CurrentValue();
    character->SetPosition({0, 12.0f, 0});
    character->SetMovementMode(engine::MovementMode::Falling);
    Frames(150);  // the fall itself lands the character
    EXPECT_NE(character->movementMode(), engine::MovementMode::Falling);
    EXPECT_FALSE(character->IsFalling());
    // 12 m of the prefab's 4..16 m range: two thirds of the way from 10 to 100.
    EXPECT_NEAR(before - health->CurrentValue(), 70.0f, 2.0f);

    // A hop does nothing.
    const float after = health->CurrentValue();
    character->SetPosition({0, 1.0f, 0});
    character->SetMovementMode(engine::MovementMode::Falling);
    Frames(60);
    EXPECT_EQ(health->CurrentValue(), after);
}

}  // namespace
