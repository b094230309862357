/*
 * Checks that look drags turn a camera pivot within limits and that the view swings back to the
 * middle after a pause. The controller keeps a horizontal and a vertical angle and writes them to
 * the pivot on top of the rotation it started with; the virtual camera copies the pivot.
 * Recentring depends on two things from outside: the speed reported by RollingDrive and the
 * steering held by the bridge. A test therefore sets these first, then drags, then lets frames
 * pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/vehicles/VehicleInputBridge.h"
#include "game/vehicles/VehicleOrbitCameraController.h"
#include "support/TestWorld.h"

namespace {

// Throws away what the bridge writes; the speed is the one value these tests need from it.
class RollingDrive : public IVehicleDriveInputs {
public:
    void SetSteer(float) override {}
    void SetThrottle(float) override {}
    void SetBrake(float) override {}
    void SetHandbrake(float) override {}
    float ForwardSpeed() const override { return speed; }
    float speed = 0;
};

// The controller on a machine's driver object, its pivot and camera beside it, input on.
class VehicleOrbitCameraTest : public kvtest::WorldTest {
protected:
    VehicleOrbitCameraTest() {
        auto* root = engine::GameObject::Create("Machine", *world);
        pivot = engine::GameObject::Create("CameraPivot", *world)->transform();
        pivot->SetParent(root->transform(), false);
        // The pivot starts turned by 10 degrees, so a controller that replaced this rotation
        // instead of adding to it would show up in PivotError.
        pivot->SetLocalRotation(engine::Quaternion::Euler(0, 10, 0));
        camera = engine::GameObject::Create("DrivingCamera", *world)->AddComponent<engine::VirtualCamera>();
        auto* driver = engine::GameObject::Create("Driver", *world);
        driver->transform()->SetParent(root->transform(), false);
        bridge = driver->AddComponent<VehicleInputBridge>();
        bridge->SetDriveInputs(&drive);
        bridge->SetInputEnabled(true);
        world->BeginConstruction();
        orbit = driver->AddComponent<VehicleOrbitCameraController>();
        // The parts are handed over while construction is still open, so the controller has them
        // by the time EndConstruction runs.
        orbit->SetParts(camera, pivot, bridge);
        world->EndConstruction();
        orbit->SetInputEnabled(true);
    }
    // Degrees between the pivot's turn and the one the angles ask for.
    float PivotError() const {
        // The starting turn comes first and the orbit is applied within it; swapped, the two would
        // differ once the vertical angle is not 0. A positive vertical angle is a negative pitch.
        const engine::Quaternion want = engine::Quaternion::Euler(0, 10, 0) *
                                        engine::Quaternion::Euler(-orbit->CurrentVerticalAngle(), orbit->CurrentHorizontalAngle(), 0);
        return engine::Quaternion::Angle(pivot->localRotation(), want);
    }
    void Steer(float value) {
        bridge->SetSteeringInput(value);
        // Ticked directly with a whole second, so the steering value reaches its target now
        // instead of ramping through the frames that follow.
        bridge->Tick(1.0f);
    }

    engine::Transform* pivot = nullptr;
    engine::VirtualCamera* camera = nullptr;
    VehicleInputBridge* bridge = nullptr;
    VehicleOrbitCameraController* orbit = nullptr;
    RollingDrive drive;
};

TEST_F(VehicleOrbitCameraTest, TheCameraIsLockedToThePivotAndADragStopsAtTheLimits) {
    EXPECT_EQ(camera->follow(), pivot);
    // The aim is taken from the follow target, so there is no separate object to look at.
    EXPECT_EQ(camera->lookAt(), nullptr);
    EXPECT_EQ(camera->body(), engine::CameraBody::HardLockToTarget);
    EXPECT_EQ(camera->aim(), engine::CameraAim::SameAsFollowTarget);
    struct Case {
        float dx, dy;
        float horizontal, vertical;
    };
    // 0.02 degrees a pixel.
    const Case cases[] = {{500, 0, 10, 0},    {4000, 0, 70, 0},   {-8000, 0, -70, 0},
                          {0, 2000, 0, 35},   {0, -2000, 0, -25}, {-1000, 250, -20, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // Drags add to the current angles, so each row starts again from 0. Then 4000 pixels ask
        // for 80 degrees and stop at 70, and -2000 vertical ones ask for -40 and stop at -25.
        orbit->ResetToDefaultPoseImmediate();
        orbit->SetLookInput(c.dx, c.dy);
        EXPECT_NEAR(orbit->CurrentHorizontalAngle(), c.horizontal, 1e-3f);
        EXPECT_NEAR(orbit->CurrentVerticalAngle(), c.vertical, 1e-3f);
        EXPECT_LT(PivotError(), 0.01f);
    }
    // The last row left the horizontal angle at -20; 500 more pixels would have brought it to -10.
    orbit->SetInputEnabled(false);
    orbit->SetLookInput(500, 0);
    EXPECT_NEAR(orbit->CurrentHorizontalAngle(), -20, 1e-3f) << "input off turns nothing";
}

TEST_F(VehicleOrbitCameraTest, ATremorIsNoLookAndDoesNotHoldOffTheRecentring) {
    // Moves the clock on, so that a newly stamped look time can be told from the earlier one.
    Frames(30);
    const float before = orbit->LastLookInputTime();
    orbit->SetLookInput(0.01f, 0);  // squared 1e-4
    orbit->SetLookInput(0.005f, -0.005f);
    EXPECT_EQ(orbit->CurrentHorizontalAngle(), 0);
    EXPECT_EQ(orbit->CurrentVerticalAngle(), 0);
    EXPECT_EQ(orbit->LastLookInputTime(), before);
    // Squared this is 1.21e-4, just past the 1e-4 that still counted as a tremor. The pair above
    // came to 5e-5.
    orbit->SetLookInput(0.011f, 0);
    EXPECT_GT(orbit->LastLookInputTime(), before);
    EXPECT_NE(orbit->CurrentHorizontalAngle(), 0);
}

TEST_F(VehicleOrbitCameraTest, RecentringWaitsThenSwingsBackFromALimitInAboutTwoSeconds) {
    drive.speed = 5;
    orbit->SetLookInput(4000, 2000);
    // Both angles start at their limits, 70 and 35. After 1.1 s the 1.2 s wait is not yet over, so
    // the angle is compared exactly.
    Frames(66);  // 1.1 s
    EXPECT_EQ(orbit->CurrentHorizontalAngle(), 70);
    Frames(6 + 60);  // 1.2 s, then one of the two seconds
    EXPECT_NEAR(orbit->CurrentHorizontalAngle(), 35, 1.5f);
    EXPECT_NEAR(orbit->CurrentVerticalAngle(), 17.5f, 1.0f) << "the vertical limits swing in the same time";
    // The second before this took off half the angle, 70 to 35. Another 1.05 s finishes the swing,
    // which must stop at exactly 0 and not run past it.
    Frames(63);
    EXPECT_EQ(orbit->CurrentHorizontalAngle(), 0);
    EXPECT_EQ(orbit->CurrentVerticalAngle(), 0);
    EXPECT_LT(PivotError(), 0.01f);
}

TEST_F(VehicleOrbitCameraTest, StandingStillOrSteeringHardNeverRecentres) {
    struct Case {
        const char* name;
        // Speed and steering are tried with both signs, since a slow reverse and a small turn to
        // the left must hold the view as well.
        float speed, steering;
    } cases[] = {{"standing", 0.5f, 0}, {"reversing slowly", -0.9f, 0}, {"steering hard", 8, 0.5f}, {"steering left", 8, -0.09f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive.speed = c.speed;
        Steer(c.steering);
        orbit->ResetToDefaultPoseImmediate();
        orbit->SetLookInput(-2000, 0);
        // 5 s, well past the 1.2 s wait and the 2 s swing, so an angle still at -40 (2000 pixels
        // at 0.02) means that recentring never began.
        Frames(300);
        EXPECT_EQ(orbit->CurrentHorizontalAngle(), -40);
    }
}

TEST_F(VehicleOrbitCameraTest, AMinimumAboveItsMaximumRaisesTheMaximum) {
    orbit->SetHorizontalLimits(30, 10);
    orbit->SetVerticalLimits(-5, -20);
    EXPECT_EQ(orbit->MaxHorizontalAngle(), 30);
    EXPECT_EQ(orbit->MaxVerticalAngle(), -5);
    // With the maximum raised to the minimum, each range is a single angle, so a drag in any
    // direction ends on 30 and -5.
    orbit->SetLookInput(-4000, 100);
    EXPECT_EQ(orbit->CurrentHorizontalAngle(), 30);
    EXPECT_EQ(orbit->CurrentVerticalAngle(), -5);
}

}  // namespace
