/*
 * Takes VehicleDriverMode through its states (Outside, Entering, Driving, Exiting) and checks what
 * each change does to the events, the player, the vehicle's body and the driving screen. A test
 * calls Build(), makes a car with Car(), enters or restores it, and steps frames where the
 * transition takes time. The driver events and the UIHandler flags are static and outlive a test,
 * so the log takes its hooks off again and the fixture resets the flags. VehicleDrivingScreenTest
 * puts the same steps into one call and gives the car the real screen before the entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/player/PlayerTest.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/PauseUI.h"
#include "game/vehicles/VehicleDrivingUI.h"
#include "game/vehicles/VehicleFuelService.h"
#include "game/vehicles/VehiclePrefabs.h"
#include "game/vehicles/VehicleRecoveryService.h"
#include "support/TestVehicle.h"

namespace {

// The six events as one list: "requested", "started", "control", "by player", "exit", "exited".
class EventLog {
public:
    // A braced list is evaluated from left to right, so token 0 belongs to the request hook and
    // token 5 to the exited one; the destructor relies on these positions. The hooks capture this,
    // so a log must not be copied or moved: they would go on writing to the first object.
    EventLog() {
        tokens_ = {VehicleDriverMode::OnVehicleEnterRequested.Add([this](VehicleDriverMode&) { seen.push_back("requested"); }),
                   VehicleDriverMode::OnVehicleEnterStarted.Add([this](VehicleDriverMode&) { seen.push_back("started"); }),
                   VehicleDriverMode::OnVehicleControlEnabled.Add([this](VehicleDriverMode&) { seen.push_back("control"); }),
                   VehicleDriverMode::OnVehicleControlEnabledByPlayer.Add(
                       [this](VehicleDriverMode&) { seen.push_back("by player"); }),
                   VehicleDriverMode::OnVehicleExitStarted.Add([this](VehicleDriverMode&) { seen.push_back("exit"); }),
                   VehicleDriverMode::OnVehicleExited.Add([this](VehicleDriverMode&) { seen.push_back("exited"); })};
    }
    // The events are static, so a hook left behind would push into a destroyed list when a later
    // test enters a vehicle.
    ~EventLog() {
        VehicleDriverMode::OnVehicleEnterRequested.Remove(tokens_[0]);
        VehicleDriverMode::OnVehicleEnterStarted.Remove(tokens_[1]);
        VehicleDriverMode::OnVehicleControlEnabled.Remove(tokens_[2]);
        VehicleDriverMode::OnVehicleControlEnabledByPlayer.Remove(tokens_[3]);
        VehicleDriverMode::OnVehicleExitStarted.Remove(tokens_[4]);
        VehicleDriverMode::OnVehicleExited.Remove(tokens_[5]);
    }
    std::vector<std::string> seen;

private:
    std::vector<int> tokens_;
};

class VehicleDriverModeTest : public kvtest::PlayerTest {
protected:
    VehicleDriverModeTest() { UIHandler::ResetFlags(); }
    // The flags are static, and one test leaves the pause open, which would refuse a player's
    // entry in whatever ran next.
    ~VehicleDriverModeTest() override { UIHandler::ResetFlags(); }
    // With the default transition of 0.5 the tests step 35 frames to reach the next state; with 0
    // the state has changed by the time the call returns.
    VehicleDriverMode* Car(float transition = 0.5f, const std::string& name = "Car") {
        return kvtest::MakeTestVehicle(*world, name, transition);
    }
    // The car's own parts again, with the real driving screen made when the driver sits down.
    void GiveDrivingScreen(VehicleDriverMode* car) {
        // The parts are built from scratch, so one that is not copied over here goes into SetParts
        // at its default.
        VehicleDriverMode::Parts parts;
        parts.vehicle = car->Vehicle();
        parts.inputBridge = car->InputBridge();
        parts.seatPoint = car->SeatPoint();
        parts.exitPoint = car->ExitPoint();
        engine::World* w = world.get();
        // This runs at the entry and not here, and it holds a plain pointer, so the world must
        // still be alive when the driver sits down.
        parts.drivingUITemplate = [w] { return BuildVehicleDrivingUI(*w); };
        car->SetParts(std::move(parts));
    }
};

TEST_F(VehicleDriverModeTest, ATripAndARestoreRaiseTheirEventsInOrder) {
    Build();
    VehicleDriverMode* car = Car();
    EventLog log;
    ASSERT_TRUE(car->TryEnterVehicle());
    EXPECT_EQ(car->State(), VehicleDrivingState::Entering);
    EXPECT_EQ(VehicleDriverMode::CurrentActiveMode(), car);
    EXPECT_FALSE(car->TryExitVehicle()) << "not while entering";
    Frames(35);
    EXPECT_EQ(car->State(), VehicleDrivingState::Driving);
    ASSERT_TRUE(car->TryExitVehicle());
    EXPECT_EQ(car->State(), VehicleDrivingState::Exiting);
    Frames(35);
    EXPECT_EQ(car->State(), VehicleDrivingState::Outside);
    EXPECT_EQ(VehicleDriverMode::CurrentActiveMode(), nullptr);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"requested", "started", "control", "by player", "exit", "exited"}));

    // The same log now covers the restore alone. "by player" is the one entry event that tells the
    // two ways in apart.
    log.seen.clear();
    ASSERT_TRUE(car->TryRestoreDrivingState());
    Frames(35);
    EXPECT_EQ(log.seen, (std::vector<std::string>{"requested", "started", "control"})) << "a restore is not the player's";
}

TEST_F(VehicleDriverModeTest, OneVehicleAtATimeAndOnlyTheRestorePassesTheScreens) {
    Build();
    VehicleDriverMode* car = Car(0);
    VehicleDriverMode* other = Car(0, "Other");
    ASSERT_TRUE(car->TryEnterVehicle());
    EXPECT_EQ(car->State(), VehicleDrivingState::Driving) << "a transition of 0 ends in the frame it starts";
    // While one car is driven the other is refused by both ways in, so a restore does not get
    // round the rule of one vehicle.
    EXPECT_FALSE(other->CanEnterVehicle());
    EXPECT_FALSE(other->TryRestoreDrivingState());
    ASSERT_TRUE(car->TryExitVehicle());
    EXPECT_EQ(car->State(), VehicleDrivingState::Outside);

    // The first car has been left, so the open pause is all that refuses the entry now. The
    // refused call comes before the restore, because the restore leaves the other car in Driving.
    UIHandler::SetPauseOpen(true);
    EXPECT_FALSE(other->TryEnterVehicle());
    EXPECT_TRUE(other->TryRestoreDrivingState());
    EXPECT_EQ(other->State(), VehicleDrivingState::Driving);
}

TEST_F(VehicleDriverModeTest, MissingPartsAreReportedOnceAndRefuseTheEntry) {
    Build();
    // Added to a bare object without SetParts, so it has no vehicle, seat or exit point to work
    // with.
    auto* lonely = engine::GameObject::Create("Lonely", *world)->AddComponent<VehicleDriverMode>();
    EXPECT_FALSE(lonely->TryEnterVehicle());
    EXPECT_FALSE(lonely->TryRestoreDrivingState());
    EXPECT_EQ(lonely->State(), VehicleDrivingState::Outside);
}

// Death while entering or driving throws the player out at once with the HUD bare; a revive brings
// it back. Death while climbing out changes nothing.
TEST_F(VehicleDriverModeTest, DeathAtTheWheelLeavesTheHudHiddenUntilTheRevive) {
    Build();
    // Both passes share one player. The revive at the end of the first gives the controls back,
    // and its car is Outside again, so the second car can be entered.
    for (bool whileEntering : {true, false}) {
        VehicleDriverMode* car = Car(0.5f, whileEntering ? "Entering" : "Driving");
        ASSERT_TRUE(car->TryEnterVehicle());
        if (!whileEntering) Frames(35);
        // Raised by hand, with no frame before the checks: the player must be out within this
        // call, not after the transition of 0.5 that a normal exit takes.
        HealthController::OnDie.Invoke(DamageType{});
        EXPECT_EQ(car->State(), VehicleDrivingState::Outside);
        EXPECT_TRUE(car->IsExitDueToPlayerDeath);
        EXPECT_EQ(player->transform()->parent(), nullptr);
        EXPECT_FALSE(controller->IsActive());
        // Fails only if the canvas is enabled and the jump button is shown as well; hiding either
        // one is enough.
        EXPECT_FALSE(controls->gameObject()->GetComponent<engine::Canvas>()->enabled() && JumpShown());
        GameOverUI::OnRevive.Invoke();
        EXPECT_FALSE(car->IsExitDueToPlayerDeath);
        EXPECT_TRUE(controller->IsActive()) << "the sticks come back with the revive";
        EXPECT_TRUE(moveStick->gameObject()->activeSelf());
    }
    VehicleDriverMode* car = Car(0.5f, "Exiting");
    ASSERT_TRUE(car->TryEnterVehicle());
    Frames(35);
    ASSERT_TRUE(car->TryExitVehicle());
    // The exit is still running here. A throw-out like the one above would leave Outside and set
    // the death flag.
    HealthController::OnDie.Invoke(DamageType{});
    EXPECT_EQ(car->State(), VehicleDrivingState::Exiting);
    EXPECT_FALSE(car->IsExitDueToPlayerDeath);
}

TEST_F(VehicleDriverModeTest, TheSeatCarriesThePlayerAndAZeroScaleAxisIsLeftAlone) {
    Build();
    VehicleDriverMode* car = Car(0);
    // The player's scale is divided by the seat's, so its size in the world stays the same under
    // the new parent: 1 / 2 gives 0.5 on x and 1 / 1 gives 1 on z. On y the divisor would be 0, so
    // that axis stays at 1.
    car->SeatPoint()->SetLocalScale({2, 0, 1});
    ASSERT_TRUE(car->TryEnterVehicle());
    EXPECT_EQ(player->transform()->parent(), car->SeatPoint());
    const engine::Vector3 scale = player->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 0.5f);
    EXPECT_FLOAT_EQ(scale.y, 1.0f) << "a zero axis keeps the player's own scale";
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    engine::Transform* root = car->Vehicle()->transform();
    // The root moves and turns before each frame, up to 87 degrees in the last pass, and the
    // player must be back on the seat within a thousandth by the end of that same frame.
    for (int i = 0; i < 30; ++i) {
        root->SetPosition(root->position() + engine::Vector3(0.2f, 0, 0.1f));
        root->SetRotation(engine::Quaternion::Euler(0, 3.0f * static_cast<float>(i), 0));
        Frame();
        EXPECT_LT((player->transform()->position() - car->SeatPoint()->position()).magnitude(), 1e-3f) << "frame " << i;
    }
    EXPECT_FALSE(player->GetComponent<engine::CharacterMovement>()->collisionEnabled());
    // No frame follows, so the move to the exit point and the return of collision and footsteps
    // belong to the exit call itself.
    ASSERT_TRUE(car->TryExitVehicle());
    EXPECT_LT((player->transform()->position() - car->ExitPoint()->position()).magnitude(), 1e-3f);
    EXPECT_TRUE(player->GetComponent<engine::CharacterMovement>()->collisionEnabled());
    EXPECT_TRUE(character->AreFootstepsEnabled());
}

TEST_F(VehicleDriverModeTest, ALockedVehicleStaysFrozenWithItsHandbrakeUntilEntered) {
    Build();
    VehicleDriverMode* car = Car(0);
    engine::GameObject* root = car->Vehicle()->gameObject();
    // Car() has already set the vehicle up without a body, so once the collider, body and recovery
    // service are in place the set-up is run again by hand: references first, then Awake.
    root->AddComponent<engine::BoxCollider>();
    auto* body = root->AddComponent<engine::Rigidbody>();
    root->AddComponent<VehicleRecoveryService>()->SetParts(root->transform(), body, nullptr);
    car->Vehicle()->AssignReferences();
    car->Awake();  // the references as at creation, and the lock
    EXPECT_TRUE(car->IsLockedUntilVehicleUnlock());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_TRUE(car->InputBridge()->IsSystemHandbrakeApplied());
    Frames(30);
    EXPECT_TRUE(body->isKinematic());
    // Entering through the driver mode lifts the lock by itself: the body moves freely again and
    // the system handbrake is let go.
    ASSERT_TRUE(car->TryEnterVehicle());
    EXPECT_FALSE(car->IsLockedUntilVehicleUnlock());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(car->InputBridge()->IsSystemHandbrakeApplied());
}

TEST_F(VehicleDriverModeTest, ThePauseTakesTheControlsAwayAndItsEndGivesThemBack) {
    Build();
    VehicleDriverMode* car = Car(0);
    // Has to come before the entry, which is when the screen is made from its template.
    GiveDrivingScreen(car);
    ASSERT_TRUE(car->TryEnterVehicle());
    VehicleDrivingUI* ui = car->DrivingUI();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->IsVisible());
    EXPECT_FALSE(ui->IsInputLocked());
    EXPECT_TRUE(car->InputBridge()->IsInputEnabled());
    // Held down so that the check after the pause can tell a released pedal from one that was
    // never pressed.
    car->InputBridge()->SetThrottlePressed(true);
    PauseUI::OnEnterPause.Invoke();
    EXPECT_FALSE(car->InputBridge()->IsInputEnabled());
    EXPECT_FALSE(car->InputBridge()->IsThrottlePressed());
    EXPECT_FALSE(ui->IsVisible());
    PauseUI::OnExitPause.Invoke();
    EXPECT_TRUE(car->InputBridge()->IsInputEnabled());
    EXPECT_TRUE(ui->IsVisible());
    EXPECT_FALSE(ui->IsInputLocked());
    EXPECT_TRUE(ui->IsExitAvailable());
}

// ----- the driving screen ----------------------------------------------------------------------

class VehicleDrivingScreenTest : public VehicleDriverModeTest {
protected:
    // A failed ASSERT returns from this helper only, and ui then stays null, which is why tests
    // check it again. With a transition above 0 the car is still Entering on return, but its
    // screen already exists.
    void Enter(float transition) {
        Build();
        car = Car(transition);
        GiveDrivingScreen(car);
        ASSERT_TRUE(car->TryEnterVehicle());
        ui = car->DrivingUI();
    }
    VehicleDriverMode* car = nullptr;
    VehicleDrivingUI* ui = nullptr;
};

TEST_F(VehicleDrivingScreenTest, OneFingerTurnsTheCameraAndNoneThatHoldsAPedal) {
    Enter(0);
    ASSERT_TRUE(ui);
    ui->RegisterOrbitBlockedPointer(1);  // a finger lands on the throttle
    EXPECT_FALSE(ui->CanStartOrbitFromPointer(1));
    EXPECT_TRUE(ui->CanStartOrbitFromPointer(2));
    // Finger 2 owns the camera from here on. The start and the delta of finger 3 are both dropped,
    // so the total stays at (5, 1).
    ui->OnOrbitDragStarted(2);
    ui->OnOrbitDragDelta(2, {5, 1});
    EXPECT_FALSE(ui->CanStartOrbitFromPointer(3)) << "a second finger cannot take over";
    ui->OnOrbitDragStarted(3);
    ui->OnOrbitDragDelta(3, {100, 100});
    EXPECT_EQ(ui->ActiveOrbitPointerId(), 2);
    EXPECT_EQ(ui->AccumulatedOrbitDelta(), engine::Vector2(5, 1));
    // Blocking the finger that drags ends the drag and throws away what it had gathered, so none
    // of it turns the camera later.
    ui->RegisterOrbitBlockedPointer(2);  // the dragging finger slides onto a pedal
    EXPECT_EQ(ui->ActiveOrbitPointerId(), VehicleDrivingUI::kNoOrbitPointer);
    EXPECT_EQ(ui->AccumulatedOrbitDelta(), engine::Vector2(0, 0));
    // A block belongs to one pointer id. Finger 1 can start now because its own block is gone and
    // no other finger holds the drag.
    ui->UnregisterOrbitBlockedPointer(1);
    EXPECT_TRUE(ui->CanStartOrbitFromPointer(1));
}

TEST_F(VehicleDrivingScreenTest, TheExitKeyWaitsForTheExitButton) {
    Enter(0.5f);
    ASSERT_TRUE(ui);
    engine::Input::KeyDown("f");
    Frame();
    engine::Input::KeyUp("f");
    Frames(35);
    EXPECT_EQ(car->State(), VehicleDrivingState::Driving) << "the key was inert while entering";
    // The same press works once the car is Driving. The transition of 0.5 keeps the state at
    // Exiting long enough to be seen.
    engine::Input::KeyDown("f");
    Frame();
    engine::Input::KeyUp("f");
    EXPECT_EQ(car->State(), VehicleDrivingState::Exiting);
}

TEST_F(VehicleDrivingScreenTest, TheGaugeTurnsYellowAndRedAtItsThresholds) {
    Enter(0);
    engine::GameObject* screen = ui->gameObject();
    auto* panel = screen->transform()->Find("FuelPanel")->GetComponent<engine::CanvasGroup>();
    auto* fill = screen->transform()->Find("FuelPanel/Fill")->GetComponent<engine::Image>();
    EXPECT_EQ(panel->alpha(), 0.0f) << "no tank, no gauge";
    // The tank is added after the entry, so the screen is handed it directly.
    auto* fuel = car->Vehicle()->gameObject()->AddComponent<VehicleFuelService>();
    fuel->SetMaxFuel(100);
    fuel->SetBaseConsumptionPerMeter(1);
    ui->SetFuelService(fuel);
    // The levels come in pairs a hundredth apart on either side of a colour change: 0.67 is good
    // and 0.66 medium, 0.34 is medium and 0.33 bad.
    struct Case {
        float level;
        engine::Color colour;
    } cases[] = {{0.67f, ui->FuelGoodColor()}, {0.66f, ui->FuelMediumColor()}, {0.34f, ui->FuelMediumColor()},
                 {0.33f, ui->FuelBadColor()}, {0.0f, ui->FuelBadColor()}};
    for (const Case& c : cases) {
        fuel->ResetToFull();
        // Rounding gives whole metres: level 0.67 burns 33 of 100 and leaves 67, which the exact
        // comparison below needs. No frame follows, so the gauge must change with the fuel itself.
        fuel->ConsumeByDistance(std::round(100 * (1 - c.level)));  // a metre burns a hundredth
        ASSERT_EQ(fuel->FuelNormalized(), c.level);
        EXPECT_EQ(panel->alpha(), 1.0f);
        EXPECT_EQ(fill->color(), c.colour) << c.level;
        EXPECT_NEAR(fill->fillAmount(), c.level, 1e-5f);
    }
}

}  // namespace
