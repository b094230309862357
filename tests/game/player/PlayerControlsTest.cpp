/*
 * Checks how the player's controls, movement and hub component react to the rest of the game. The
 * tests build a player in a scene, raise the static events that screens, tutorial, vehicles, ads
 * and combat would raise, and then read which buttons and sticks are shown and what speed, jump
 * impulse or obstacle radius results. Several systems hide the same controls, so much of this is
 * about which event may bring them back and which may not. The last test needs no player and
 * checks the limits of a scene.
 */
#include <limits>
#include <vector>

#include "PlayerTest.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/inventory/InventoryView.h"
#include "game/player/ControlSettings.h"
#include "game/player/JumpChanger.h"
#include "game/player/Vision.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/Shop.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/ui/ShootPanelUI.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "support/TestVehicle.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "game/world/TimeSkipUI.h"
#include "support/AdsSystemSupport.h"

namespace {

using kvtest::PlayerTest;

TEST_F(PlayerTest, TheShippedControlSettingsLetThePlayerWalkRunAndCrawl) {
    // Loads the settings the game itself uses, so an edit of that data can fail this test. The two
    // walking speeds are taken at no load and at full load.
    const ControlSettings s = ControlSettings::Load();
    EXPECT_GT(s.MoveSpeed * MobileController::WeightCoefficient(0.0f, s), 2.0f);
    EXPECT_GT(s.MoveSpeed * MobileController::WeightCoefficient(1.0f, s), 1.0f);
    EXPECT_GT(s.RunMultiplier, 1.0f);
    EXPECT_GT(s.CrawlSpeedCoefficient, 0.0f);
    EXPECT_GT(s.HeadBobFloatingCurve.Evaluate(0.5f), 0.9f);  // a bob, not the head at the feet
}

TEST_F(PlayerTest, TheWalkSpeedIsTheProductOfItsFactorsWithTheLoadReadBeforeEachUpdate) {
    Build();
    const ControlSettings s = ControlSettings::Load();
    controller->UpdateSpeed();
    const float walk = s.MoveSpeed * MobileController::WeightCoefficient(0.0f, s);
    EXPECT_NEAR(character->maxWalkSpeed(), walk, 1e-4f);
    controller->SetRunAcceleration();
    EXPECT_NEAR(character->maxWalkSpeed(), walk * s.RunMultiplier, 1e-4f);
    // Coefficients are summed onto a base of 1: adding -0.5 gives half speed, and adding 0.5 later
    // cancels it exactly.
    controller->AddSpeedCoefficient(-0.5f);
    EXPECT_NEAR(character->maxWalkSpeed(), walk * s.RunMultiplier * 0.5f, 1e-4f);
    controller->AddSpeedCoefficient(0.5f);
    // The argument is the state before the press: false starts crawling and true ends it. After
    // standing up the speed is the plain walk, not the earlier sprint.
    controller->OnCrawl(false);  // starts crawling: the sprint ends
    EXPECT_NEAR(character->maxWalkSpeed(), walk * s.CrawlSpeedCoefficient, 1e-4f);
    controller->OnCrawl(true);
    EXPECT_NEAR(character->maxWalkSpeed(), walk, 1e-4f);

    // At one and a half times the limit the factor stays at the lower end of its range instead of
    // falling further. The next speed update picks up the new load.
    weight->UpdateWeight(weight->MaxWeight() * 1.5f);
    controller->SetWalkAcceleration();
    EXPECT_NEAR(character->maxWalkSpeed(), s.MoveSpeed * s.WeightCoefficientRange.y, 1e-4f);
}

TEST_F(PlayerTest, TheJumpImpulseFollowsTheWeightAnnouncementButNotAZeroCapacity) {
    Build();
    const float authored = character->jumpImpulse();
    // A load of 45 over a capacity of 30 halves the impulse.
    InventoryWeightHandler::OnChangeInventoryWeight.Invoke(45.0f, 30.0f);
    EXPECT_NEAR(character->jumpImpulse(), authored * 0.5f, 1e-4f);
    // No ratio can be formed with a capacity of zero, so the announcement is ignored and the
    // impulse keeps its last value.
    InventoryWeightHandler::OnChangeInventoryWeight.Invoke(10.0f, 0.0f);
    EXPECT_NEAR(character->jumpImpulse(), authored * 0.5f, 1e-4f);
    // A load equal to the capacity gives the authored impulse back. The factor is applied to that
    // stored value and not to the current one, or the earlier half would remain.
    InventoryWeightHandler::OnChangeInventoryWeight.Invoke(30.0f, 30.0f);
    EXPECT_NEAR(character->jumpImpulse(), authored, 1e-4f);
}

TEST_F(PlayerTest, TheJumpButtonIsLockedForTheRecoveryTimeAfterAJump) {
    Build();
    ASSERT_TRUE(JumpShown());
    ASSERT_TRUE(CrawlShown());
    int jumps = 0;
    const int token = ControlUI::OnJumpButtonClick.Add([&] { ++jumps; });
    jumpButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(JumpInteractable());
    EXPECT_FALSE(CrawlShown());
    // The press goes through the button, which is not interactable now, so no second click is
    // raised.
    jumpButton->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(jumps, 1);  // locked
    // The lock ends somewhere between 55 and 65 frames after the jump, and the crawl button
    // returns with it.
    Frames(55);
    EXPECT_FALSE(JumpInteractable());
    Frames(10);
    EXPECT_TRUE(JumpInteractable());
    EXPECT_TRUE(CrawlShown());
    ControlUI::OnJumpButtonClick.Remove(token);
}

TEST_F(PlayerTest, SpacePressesTheJumpButtonAndCLetsThePlayerCrawl) {
    Build();
    int jumps = 0;
    const int token = FirstPersonCharacterInput::OnJump.Add([&](float) { ++jumps; });
    // The key is held over one frame and released before the next, so the press is seen by the
    // input update and counts once.
    engine::Input::KeyDown("space");
    Frame();
    engine::Input::KeyUp("space");
    Frame();
    EXPECT_EQ(jumps, 1);
    FirstPersonCharacterInput::OnJump.Remove(token);

    // Waits out the recovery lock, during which the crawl button is hidden.
    Frames(70);
    engine::Input::KeyDown("c");
    Frame();
    engine::Input::KeyUp("c");
    // The crawl offset is compared after 60 frames, when it must have reached the configured
    // value.
    Frames(60);
    EXPECT_TRUE(controls->IsCrawlPressed());
    EXPECT_FALSE(JumpShown());
    EXPECT_NEAR(input->CrawlOffset(), ControlSettings::Load().CrawlOffset, 1e-4f);
}

TEST_F(PlayerTest, WhileCrawlingNoEffectBringsTheJumpButtonBackAndShowAfterAnEffectDoes) {
    Build();
    ControlUI::OnCrawlButtonClick.Invoke(false);
    EXPECT_TRUE(controls->IsCrawlPressed());
    EXPECT_FALSE(JumpShown());
    // The end of a jump effect may not show the button here, because crawling hides it for its own
    // reason.
    JumpChanger::OnEnableJump.Invoke();
    EXPECT_FALSE(JumpShown());
    ControlUI::OnCrawlButtonClick.Invoke(true);
    EXPECT_TRUE(JumpShown());

    // The reverse case: the effect hides the button while standing, and closing the inventory
    // shows the controls again, the button included.
    JumpChanger::OnDisableJump.Invoke();
    EXPECT_FALSE(JumpShown());
    InventoryView::OnOpenInventory.Invoke();
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_TRUE(JumpShown());
}

// Runs the same checks in each scene listed below, where the jump button is hidden from the start.
class NoJumpScenes : public PlayerTest, public ::testing::WithParamInterface<SceneNames> {};

TEST_P(NoJumpScenes, TheJumpButtonStaysHiddenWhateverHappens) {
    Build(GetParam());
    EXPECT_FALSE(JumpShown());
    controls->Show();
    JumpChanger::OnEnableJump.Invoke();
    ControlUI::OnCrawlButtonClick.Invoke(false);
    ControlUI::OnCrawlButtonClick.Invoke(true);
    // Longer than the recovery lock of a jump, so a delayed return of the button would also be
    // noticed.
    Frames(70);
    EXPECT_FALSE(JumpShown());
}

INSTANTIATE_TEST_SUITE_P(Scenes, NoJumpScenes,
                         ::testing::Values(SceneNames::SCENE_02, SceneNames::SCENE_04, SceneNames::SCENE_07));

TEST_F(PlayerTest, SticksFollowScreensTransitionsAndTheTutorial) {
    Build();
    // Both sticks must be visible for this to hold; where the tutorial hides one of them, the
    // objects are checked separately.
    auto sticksShown = [&] { return moveStick->gameObject()->activeSelf() && touchField->gameObject()->activeSelf(); };
    ASSERT_TRUE(controller->IsActive());

    InventoryView::OnOpenInventory.Invoke();
    EXPECT_FALSE(controller->IsActive());
    EXPECT_FALSE(sticksShown());
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_TRUE(controller->IsActive());
    EXPECT_TRUE(sticksShown());

    Shop::OnOpenShop.Invoke();
    EXPECT_FALSE(controller->IsActive());
    Shop::OnCloseShop.Invoke();
    EXPECT_TRUE(controller->IsActive());

    TutorialUI::OnStartTutorial.Invoke();
    EXPECT_FALSE(controller->IsActive());
    TutorialStateSetting step;
    // Blocking movement hides the move stick alone. The controller stays active as long as looking
    // around is still allowed, and stops when rotation is blocked as well.
    step.Block.Movement = true;
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    EXPECT_TRUE(controller->IsActive());
    EXPECT_FALSE(moveStick->gameObject()->activeSelf());
    EXPECT_TRUE(touchField->gameObject()->activeSelf());
    step.Block.Rotation = true;
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    EXPECT_FALSE(controller->IsActive());
    TutorialUI::OnFinishTutorial.Invoke();
    EXPECT_TRUE(moveStick->gameObject()->activeSelf());
    // The end of the tutorial shows the sticks again; the controller is checked after an explicit
    // resume.
    controller->Resume();
    EXPECT_TRUE(controller->IsActive());

    SceneTransitor::OnStartTransite.Invoke(SceneNames::SCENE_02);
    EXPECT_FALSE(controller->IsActive());
    EXPECT_FALSE(sticksShown());
}

TEST_F(PlayerTest, TheBannerCloseButtonShowsOnlyWithABanner) {
    Build();
    // Started after the frames of the build, so its own banner has not loaded yet.
    kvtest::StartAdsSystem();
    engine::GameObject* close = world->FindByPath("PlayerControls/CloseBannerButton");
    ASSERT_NE(close, nullptr);
    SaveData data;
    // The save data is initialized before the load event passes it to the listeners.
    data.EnsureInitialized();
    SaveSystem::OnLoadSave.Invoke(data);
    EXPECT_FALSE(close->activeSelf()) << "no banner, nothing to close";
    AdsSystem::OnShowBanner.Invoke();
    EXPECT_TRUE(close->activeSelf());
    AdsSystem::OnHideBanner.Invoke();
    EXPECT_FALSE(close->activeSelf());
}

TEST_F(PlayerTest, TheStaminaBarIsHiddenOverTheCutsceneAndTheLessonsAndBackAfterThem) {
    Build();
    engine::GameObject* bar = world->FindByPath("PlayerControls/StaminaBar");
    ASSERT_TRUE(bar && bar->activeSelf());
    CutsceneController::OnStartCutscene.Invoke();
    EXPECT_FALSE(bar->activeSelf());
    TutorialUI::OnStartTutorial.Invoke();
    EXPECT_FALSE(bar->activeSelf());
    // The cutscene and the lessons both hide the bar, yet one finish event shows it again: the
    // hides are not counted.
    TutorialUI::OnFinishTutorial.Invoke();
    EXPECT_TRUE(bar->activeSelf());
}

TEST_F(PlayerTest, LeavingAVehicleBecauseThePlayerDiedShowsNeitherControlsNorSticks) {
    Build();
    VehicleDriverMode* car = kvtest::MakeTestVehicle(*world);
    ASSERT_TRUE(car->TryEnterVehicle());
    EXPECT_FALSE(controller->IsActive());
    EXPECT_FALSE(JumpShown());
    // While driving, a request for the sticks must not make the controller active, or the player
    // would walk and drive at once.
    controller->ShowJoysticks();  // ignored while driving
    EXPECT_FALSE(controller->IsActive());
    // Death also takes the player out of the vehicle. A normal exit would bring the controls back,
    // so they are checked to stay hidden.
    HealthController::OnDie.Invoke(DamageType{});
    EXPECT_FALSE(controller->IsActive());
    EXPECT_FALSE(moveStick->gameObject()->activeSelf());
    EXPECT_FALSE(JumpShown());
}

TEST_F(PlayerTest, TheHubNarrowsVisionWhileAimingAndWidensTheObstacleDuringAnAttack) {
    Build();
    auto* obstacle = player->GetComponent<engine::NavMeshObstacle>();
    EXPECT_FLOAT_EQ(obstacle->radius(), 0.5f);
    // The attack widens the obstacle even with a null attacker; the event itself is what counts.
    PlayerDamageSenseTargetSupplier::OnSetAttacker.Invoke(nullptr);
    EXPECT_FLOAT_EQ(obstacle->radius(), manager->ObstacleAttackRadius());
    EXPECT_GT(manager->ObstacleAttackRadius(), 0.5f);
    PlayerDamageSenseTargetSupplier::OnClearAttacker.Invoke();
    EXPECT_FLOAT_EQ(obstacle->radius(), 0.5f);

    Vision* vision = manager->Vision();
    // Aiming switches off the collectable and interactable kinds of vision and keeps the default
    // one; releasing the aim restores them.
    ShootPanelUI::OnStartAimPressed.Invoke();
    EXPECT_TRUE(vision->IsVisionActive(VisionTypes::Default));
    EXPECT_FALSE(vision->IsVisionActive(VisionTypes::Collectable));
    EXPECT_FALSE(vision->IsVisionActive(VisionTypes::Interactable));
    ShootPanelUI::OnFinishAimPressed.Invoke();
    EXPECT_TRUE(vision->IsVisionActive(VisionTypes::Interactable));
    EXPECT_EQ(manager->CameraPoint(), world->FindByPath("Player/Head/CameraParent/PlayerCamera")->transform());
}

TEST_F(PlayerTest, TheHubReadsTheLoadAndAnswersZeroWithoutAnInventory) {
    Build();
    weight->UpdateWeight(weight->MaxWeight() * 0.75f);
    EXPECT_FLOAT_EQ(manager->WeightLoad(), 0.75f);
    // From here the hub must answer with zero, null or false instead of reaching into an inventory
    // that is gone.
    manager->SetInventory(nullptr);
    EXPECT_EQ(manager->WeightLoad(), 0.0f);
    EXPECT_EQ(manager->ActiveItem(), nullptr);
    EXPECT_FALSE(manager->IsUnderAttack());
    EXPECT_FALSE(manager->OnApproveBuilding());  // no building mode: nothing is crafted
}

TEST_F(PlayerTest, FinishingATimeSkipWhileTheInventoryIsOpenLeavesTheCursorAlone) {
    Build();
    TimeSkipUI::OnStartSkip.Invoke();
    EXPECT_TRUE(engine::Cursor::visible);
    TimeSkipUI::OnFinishSkip.Invoke();
    EXPECT_FALSE(engine::Cursor::visible);

    TimeSkipUI::OnStartSkip.Invoke();
    // The inventory opens during the skip and needs the cursor too, so the end of the skip may not
    // hide it. In the first round nothing else needed it and it was hidden.
    InventoryView::OnOpenInventory.Invoke();
    TimeSkipUI::OnFinishSkip.Invoke();
    EXPECT_TRUE(engine::Cursor::visible);
}

// What a script may `place` the player at: over the location's ground and within a kilometre of
// it; a scene without terrain has nothing to measure against.
class MobileControllerBoundsTest : public kvtest::WorldTest {};

TEST_F(MobileControllerBoundsTest, TheSceneEndsBesideItsGroundAndAKilometreOverOrUnderIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Must run before the terrain below is created, since the result depends on there being none.
    EXPECT_TRUE(MobileController::IsWithinSceneBounds({5, 1.0e6f, 5})) << "no terrain, no bounds";
    auto* ground = engine::GameObject::Create("Ground")->AddComponent<engine::TerrainCollider>();
    // Four samples of height 2 in a 2 by 2 grid make flat ground of 100 by 100.
    ground->SetHeights(std::vector<float>(4, 2.0f), 2, 2, 100, 100);
    // The ground lies at 2, so heights from -998 to 1002 are inside: 900 and -997 pass, 1003 and
    // -1003 do not. An x of 500 is beside the ground, and a height that is not a number counts as
    // outside.
    struct Case {
        engine::Vector3 at;
        bool inside;
    } cases[] = {
        {{5, 2, 5}, true},      {{5, 900, 5}, true},    {{5, 1003, 5}, false}, {{5, -997, 5}, true},
        {{5, -1003, 5}, false}, {{500, 2, 5}, false},   {{5, nan, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MobileController::IsWithinSceneBounds(c.at), c.inside) << c.at.x << " " << c.at.y << " " << c.at.z;
}

}  // namespace
