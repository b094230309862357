/*
 * Checks how a VehicleInputBridge turns pedal, steering and handbrake calls into the values it
 * writes to an IVehicleDriveInputs. The fixture puts a FakeDrive behind the bridge; a test sets
 * the speed that drive reports, presses inputs, runs frames and reads what was written last.
 * Pedals and steering ramp over frames of 1/60 s, while handbrakes, disabling and attaching a
 * drive take effect within the call. The speed decides whether a pedal drives or brakes, so it
 * belongs to the input of a test as much as the pedals do.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "support/TestWorld.h"

namespace {

// The vehicle physics component as the bridge sees it: what was written last, and a speed the
// test sets.
struct FakeDrive : IVehicleDriveInputs {
    float steer = 0, throttle = 0, brake = 0, handbrake = 0, speed = 0;
    int writes = 0;
    void SetSteer(float v) override { steer = v; }
    void SetThrottle(float v) override {
        throttle = v;
        ++writes;
    }
    void SetBrake(float v) override { brake = v; }
    void SetHandbrake(float v) override { handbrake = v; }
    float ForwardSpeed() const override { return speed; }
};

class VehicleInputBridgeTest : public kvtest::WorldTest {
protected:
    // A new bridge has its system handbrake on and its input off, so both are switched here;
    // otherwise the pedal tests would read zeros and the handbrake test could not reach 0.
    VehicleInputBridgeTest() {
        bridge = engine::GameObject::Create("Bridge")->AddComponent<VehicleInputBridge>();
        bridge->SetDriveInputs(&drive);
        bridge->SetHandbrake(false);
        bridge->SetInputEnabled(true);
    }
    // The drive is a member of this fixture and dies before the base class does, so the bridge is
    // detached first and keeps no pointer to it.
    ~VehicleInputBridgeTest() override { bridge->SetDriveInputs(nullptr); }
    FakeDrive drive;
    VehicleInputBridge* bridge = nullptr;
};

TEST_F(VehicleInputBridgeTest, StartsWithTheSystemHandbrakeOnAndNoInput) {
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<VehicleInputBridge>();
    FakeDrive other;
    fresh->SetDriveInputs(&other);
    EXPECT_TRUE(fresh->IsHandbrakeApplied());
    EXPECT_FALSE(fresh->IsInputEnabled());
    // No frame has run since SetDriveInputs and the field starts at 0, so attaching a drive must
    // itself write the handbrake.
    EXPECT_EQ(other.handbrake, 1.0f);
    fresh->SetThrottlePressed(true);
    Frames(30);
    EXPECT_EQ(other.throttle, 0.0f) << "input stays off until the driver mode hands it over";
    // The drive is a local of this test, so the bridge must let go of it before it leaves scope.
    fresh->SetDriveInputs(nullptr);
}

// The pedal table: what the vehicle is told after a second of each pedal at each speed.
TEST_F(VehicleInputBridgeTest, PedalsBecomeDriveReverseOrBrakeByTheSpeed) {
    // wantThrottle is signed, -1 being full reverse. The empty flag takes away drive in both
    // directions but leaves the brake working.
    struct Case {
        const char* what;
        bool throttle, brake, empty;
        float speed;
        float wantThrottle, wantBrake;
    } cases[] = {
        {"both pedals", true, true, false, 0, 0, 0},
        {"throttle standing", true, false, false, 0, 1, 0},
        {"brake standing backs up", false, true, false, 0, -1, 0},
        {"brake rolling forwards brakes", false, true, false, 3, 0, 1},
        {"throttle rolling backwards brakes", true, false, false, -3, 0, 1},
        {"throttle within the threshold drives", true, false, false, -0.05f, 1, 0},
        {"empty tank: throttle gives nothing", true, false, true, 0, 0, 0},
        {"empty tank: no reverse", false, true, true, 0, 0, 0},
        {"empty tank: braking still works", false, true, true, 3, 0, 1},
    };
    for (const Case& c : cases) {
        // One bridge serves all rows, so ramps and pedals left by the row before are dropped and
        // each row climbs from 0.
        bridge->ClearInputImmediate();
        drive.speed = c.speed;
        bridge->SetDriveInputBlockedByFuel(c.empty);
        bridge->SetThrottlePressed(c.throttle);
        bridge->SetBrakePressed(c.brake);
        // 61 frames are a little over the 1 s rise, which leaves one frame to absorb rounding
        // before the exact comparison with 1.
        Frames(61);
        EXPECT_FLOAT_EQ(drive.throttle, c.wantThrottle) << c.what;
        EXPECT_FLOAT_EQ(drive.brake, c.wantBrake) << c.what;
    }
}

TEST_F(VehicleInputBridgeTest, RampsRiseOverTheirDurationAndDisablingDropsThemAtOnce) {
    bridge->SetThrottlePressed(true);
    Frames(30);
    EXPECT_NEAR(drive.throttle, 0.5f, 0.02f) << "half of the 1 s rise";
    bridge->SetInputEnabled(false);
    // Read without a frame in between: disabling writes the zeros itself. It also forgets the held
    // pedal, which is why the throttle is pressed again after enabling.
    EXPECT_EQ(drive.throttle, 0.0f);
    EXPECT_EQ(drive.brake, 0.0f);
    EXPECT_FALSE(bridge->IsThrottlePressed());
    bridge->SetInputEnabled(true);
    bridge->SetThrottlePressed(true);
    Frame();
    EXPECT_NEAR(drive.throttle, 1.0f / 60.0f, 1e-4f) << "re-enabled, the ramp starts from 0";

    bridge->ClearInputImmediate();
    bridge->SetThrottleRiseDuration(0);
    bridge->SetThrottlePressed(true);
    // A frame of 1/60 s would already outlast the 0.01 s minimum, so a shorter one is used to see
    // the middle of the ramp: 0.005 / 0.01 = 0.5.
    Frame(0.005f);
    EXPECT_NEAR(drive.throttle, 0.5f, 1e-4f) << "a rise of 0 still takes 0.01 s";
    Frame(0.005f);
    EXPECT_FLOAT_EQ(drive.throttle, 1.0f);
}

TEST_F(VehicleInputBridgeTest, SteeringMovesAtItsSpeedAndReturnsWhenReleased) {
    bridge->SetSteeringInput(5);
    EXPECT_EQ(bridge->SteeringTarget(), 1.0f) << "clamped";
    // 10 frames are 1/6 s, and at 3 per second that moves the wheel by 0.5. The way back towards 0
    // runs at the same rate.
    Frames(10);
    EXPECT_NEAR(drive.steer, 0.5f, 1e-4f) << "3 per second";
    Frames(10);
    EXPECT_FLOAT_EQ(drive.steer, 1.0f);
    bridge->SetSteeringInput(0);
    Frames(10);
    EXPECT_NEAR(drive.steer, 0.5f, 1e-4f);
    bridge->SetSteeringSensitivity(0.5f);
    bridge->SetSteeringInput(-1);
    EXPECT_EQ(bridge->SteeringTarget(), -0.5f);
}

TEST_F(VehicleInputBridgeTest, HandbrakesAddUpAndStateEventsComeOnChangesOnly) {
    bridge->SetUserHandbrake(true);
    EXPECT_EQ(drive.handbrake, 1.0f);
    // User and gallery handbrakes are separate flags. Releasing one while the other is set leaves
    // the output at 1, and it falls to 0 when the last is cleared.
    bridge->SetSkinGalleryHandbrake(true);
    bridge->SetUserHandbrake(false);
    EXPECT_EQ(drive.handbrake, 1.0f);
    bridge->SetSkinGalleryHandbrake(false);
    EXPECT_EQ(drive.handbrake, 0.0f);

    std::vector<bool> brake, reverse, forwardBrake;
    bridge->OnBrakeInputStateChanged.Add([&](bool on) { brake.push_back(on); });
    bridge->OnReverseDriveInputStateChanged.Add([&](bool on) { reverse.push_back(on); });
    bridge->OnForwardBrakeRequestedStateChanged.Add([&](bool on) { forwardBrake.push_back(on); });
    int positive = 0;
    // This event is static and outlives the fixture, while its listener writes to a local, so the
    // token has to be removed before the test ends.
    const int token = VehicleInputBridge::OnPositiveThrottleApplied.Add([&] { ++positive; });

    drive.speed = 3;
    bridge->SetBrakePressed(true);
    Frames(20);
    drive.speed = 0;
    Frames(20);  // standing: the brake pedal now backs up
    bridge->SetBrakePressed(false);
    Frames(60);
    // One press gives one true and one false here, although the pedal changes from braking to
    // reversing halfway through. Reverse throttle does not count as positive.
    EXPECT_EQ(brake, (std::vector<bool>{true, false}));
    EXPECT_EQ(reverse, (std::vector<bool>{true, false}));
    EXPECT_EQ(forwardBrake, (std::vector<bool>{true, false}));
    EXPECT_EQ(positive, 0);

    bridge->SetThrottlePressed(true);
    Frames(10);
    bridge->SetUserHandbrake(true);  // another write in the same frame
    bridge->SetUserHandbrake(false);
    EXPECT_EQ(positive, 10) << "once per frame of forward throttle";
    EXPECT_TRUE(bridge->HasDriveInputRequested());
    // No frame follows: the request is worked out from the current speed at the time of the call,
    // not from the last tick.
    drive.speed = -1;
    EXPECT_FALSE(bridge->HasDriveInputRequested()) << "rolling back, the throttle brakes";
    VehicleInputBridge::OnPositiveThrottleApplied.Remove(token);
}

}  // namespace
