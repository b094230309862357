/*
 * Drives a simulated four-wheeled machine and checks its speed, braking, steering, repeatability,
 * pausing and input checks from the outside. Build lays the floor, assembles chassis, body and
 * wheels, and runs some frames so that tests start with the suspension settled. Tests then set
 * inputs, advance frames and read back pose and speed. Inputs stay in force until changed, so a
 * test that wants no drive has to set the throttle to zero. Some tests swap in a new World, after
 * which pointers from the earlier one must not be used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A small four-wheeled machine on a wide flat floor (top at y = 0), or on one tilted about X.
class VehicleControllerTest : public kvtest::WorldTest {
protected:
    VehicleController* Build(float slopeDegrees = 0, float handbrake = 0) {
        auto* floor = GameObject::Create("Floor")->AddComponent<BoxCollider>();
        floor->SetSize({400, 1, 400});
        floor->transform()->SetRotation(Quaternion::Euler(slopeDegrees, 0, 0));
        // The box is 1 thick, so moving its centre half a unit down along its own tilted normal
        // keeps the top surface passing through the world origin at any slope.
        floor->transform()->SetPosition(floor->transform()->rotation() * Vector3(0, -0.5f, 0));
        GameObject* chassis = GameObject::Create("Machine");
        // On the flat floor the wheel objects sit at 0.75 - 0.2 = 0.55, which equals the rest
        // length 0.3 plus the radius 0.25.
        chassis->transform()->SetPosition({0, 0.75f, 0});
        chassis->transform()->SetRotation(Quaternion::Euler(slopeDegrees, 0, 0));
        chassis->AddComponent<BoxCollider>()->SetSize({1.1f, 0.5f, 2.6f});
        auto* body = chassis->AddComponent<Rigidbody>();
        body->SetMass(300);
        // The rear wheel comes first on each side, so wheels().front() is a rear one. The front
        // pair steers; the rear pair drives and takes the handbrake.
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.9f, 0.9f}) {
                GameObject* w = GameObject::Create(z > 0 ? "Front" : "Rear");
                w->transform()->SetParent(chassis->transform(), false);
                w->transform()->SetLocalPosition({x, -0.2f, z});
                auto* wheel = w->AddComponent<VehicleWheel>();
                wheel->SetRadius(0.25f);
                wheel->SetSuspensionRestLength(0.3f);
                wheel->SetSteers(z > 0);
                wheel->SetDrives(z < 0);
                wheel->SetHandbrake(z < 0);
                GameObject* visual = GameObject::Create("visual");
                visual->transform()->SetParent(w->transform(), false);
            }
        auto* c = chassis->AddComponent<VehicleController>();
        // Set before the settling frames; otherwise a machine meant to be held on a slope would
        // already be rolling when the test starts.
        c->SetHandbrakeInput(handbrake);
        Frames(60);  // settled on its springs
        return c;
    }
    Vector3 Where(VehicleController* c) { return c->transform()->position(); }
};

TEST_F(VehicleControllerTest, ThrottleDrivesForwardsAndBackwardsWithinItsSpeeds) {
    VehicleController* c = Build();
    ASSERT_TRUE(c->isBuilt());
    for (VehicleWheel* w : c->wheels()) EXPECT_TRUE(w->isGrounded());
    const Vector3 start = Where(c);
    c->SetThrottleInput(1);
    Frames(180);
    EXPECT_GT(c->ForwardSpeed(), 2.0f);
    EXPECT_GT(Where(c).z - start.z, 3.0f) << "forward is the chassis' +Z";
    EXPECT_NEAR(Where(c).x, start.x, 0.3f);
    EXPECT_GE(c->Gear(), 1);
    EXPECT_GT(c->EngineRpm(), VehicleController::kIdleRpm);
    c->SetThrottleInput(-1);
    // At 60 frames a second this is 15 s: the machine must lose its forward speed before it can
    // gather speed in reverse.
    Frames(900);
    EXPECT_LT(c->ForwardSpeed(), -1.0f) << "a negative throttle backs up";
    EXPECT_GT(c->ForwardSpeed(), -c->maxReverseSpeed() - 0.3f);
    EXPECT_EQ(c->Gear(), -1);
}

TEST_F(VehicleControllerTest, BrakeStopsAndHandbrakeHoldsOnASlope) {
    VehicleController* c = Build();
    c->SetThrottleInput(1);
    Frames(180);
    c->SetThrottleInput(0);
    c->SetBrakeInput(1);
    Frames(180);
    EXPECT_NEAR(c->ForwardSpeed(), 0.0f, 0.05f);

    for (bool held : {false, true}) {
        // Each case gets a fresh World, so no floor or machine is left from the one before. The
        // pointer c belongs to the first World and is not used again.
        world = std::make_unique<World>();
        VehicleController* parked = Build(8, held ? 1.0f : 0.0f);
        // With rolling resistance gone, the handbrake is what separates the two cases on the 8
        // degree slope.
        parked->SetRollingResistance(0);
        const Vector3 start = Where(parked);
        Frames(180);
        const float moved = (Where(parked) - start).magnitude();
        if (held) EXPECT_LT(moved, 0.05f) << "the handbrake holds it";
        else EXPECT_GT(moved, 0.5f) << "without it, it rolls down";
    }
}

TEST_F(VehicleControllerTest, SteeringShrinksWithSpeedAndStaysWithinItsAngles) {
    VehicleController* c = Build();
    c->SetSteerInput(1);
    Frames(2);
    EXPECT_NEAR(c->SteeringAngle(), c->maxSteerAngle(), 0.2f);
    c->SetSteerInput(-5);
    EXPECT_EQ(c->steerInput(), -1.0f);
    c->SetThrottleInput(1);
    float smallest = 1e9f;
    for (int i = 0; i < 400; ++i) {
        Frame();
        EXPECT_LE(std::fabs(c->SteeringAngle()), c->maxSteerAngle() + 1e-3f);
        // The lower bound is checked from the first frame on, so the angle has to flip from right
        // to left without lingering near zero.
        EXPECT_GE(std::fabs(c->SteeringAngle()), c->highSpeedSteerAngle() - 1e-3f);
        smallest = std::min(smallest, std::fabs(c->SteeringAngle()));
    }
    EXPECT_LT(smallest, c->maxSteerAngle() - 3.0f) << "at speed it steers less";
    EXPECT_LT(Where(c).x, -1.0f) << "a negative steer turns to the left";
}

// The same drive in fresh Worlds lands on the same pose; at 30, 60 and 144 frames a second it ends
// within 0.3 m, as only the fixed steps move it.
TEST_F(VehicleControllerTest, DrivesRepeatAndDoNotDependOnTheFrameRate) {
    auto drive = [this](float fps) {
        world = std::make_unique<World>();
        Time::Reset();
        VehicleController* c = Build();
        c->SetThrottleInput(1);
        c->SetSteerInput(0.4f);
        // Five seconds at any rate: 150 frames at 30, 300 at 60, 720 at 144. Build settles at the
        // default rate in each drive, so the runs share the same start.
        Frames(static_cast<int>(std::lround(5 * fps)), 1.0f / fps);
        return std::pair(Where(c), c->transform()->rotation());
    };
    const auto a = drive(60), b = drive(60);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    for (float fps : {30.0f, 144.0f}) {
        const auto other = drive(fps);
        EXPECT_LT((other.first - a.first).magnitude(), 0.3f) << fps << " frames a second";
    }
}

TEST_F(VehicleControllerTest, PausedVehicleStaysAndDisabledWheelCastsNoRay) {
    VehicleController* c = Build();
    // Pausing makes the body kinematic and takes the built vehicle down, but a throttle set
    // meanwhile is kept.
    c->SetPaused(true);
    EXPECT_TRUE(c->body()->isKinematic());
    const Vector3 start = Where(c);
    c->SetThrottleInput(1);
    Frames(120);
    EXPECT_EQ(Where(c), start);
    EXPECT_FALSE(c->isBuilt());
    c->SetPaused(false);
    EXPECT_FALSE(c->body()->isKinematic());
    Frames(60);
    EXPECT_TRUE(c->isBuilt());
    EXPECT_GT((Where(c) - start).magnitude(), 0.2f) << "resumed, the held throttle drives again";

    c->SetThrottleInput(0);
    VehicleWheel* off = c->wheels().front();
    off->SetEnabled(false);
    // Read after the wheel is switched off, so its earlier rays are not counted. Eight steps then
    // give 24 rays and nine give 27.
    const long long before = c->rayCasts();
    Frames(10);  // 10 frames of 1/60 s: 8 or 9 fixed steps
    const long long cast = c->rayCasts() - before;
    EXPECT_EQ(cast % 3, 0) << "three wheels a step cast rays";
    EXPECT_GE(cast, 3 * 8);
    EXPECT_FALSE(off->isGrounded());
    off->SetEnabled(true);
    c->SetEnabled(false);
    EXPECT_FALSE(c->isBuilt());
    c->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(c->isBuilt()) << "enabling rebuilds the vehicle";
}

TEST_F(VehicleControllerTest, BadInputsAndSizesAreRefusedWithAWarning) {
    std::vector<std::string> warnings;
    const int sink = Log::AddSink([&](const LogEntry& e) {
        if (e.level == LogLevel::Warning) warnings.push_back(e.message);
    });
    // Build runs with the sink in place, so the count of five below also requires that building
    // logs no warning.
    VehicleController* c = Build();
    c->SetThrottleInput(0.5f);
    c->SetThrottleInput(NAN);
    c->SetSteerInput(INFINITY);
    EXPECT_EQ(c->throttleInput(), 0.5f) << "the last input stays";
    EXPECT_EQ(c->steerInput(), 0.0f);
    VehicleWheel* w = c->wheels().front();
    w->SetRadius(-1);
    w->SetSuspensionRestLength(NAN);
    w->SetStiffness(0);
    // Removed before the ASSERT, which can leave the test early: the sink refers to the local
    // vector and must not outlive it.
    Log::RemoveSink(sink);
    EXPECT_EQ(w->radius(), 0.001f);
    EXPECT_EQ(w->suspensionRestLength(), 0.001f);
    EXPECT_EQ(w->stiffness(), VehicleWheel::kDefaultStiffness);
    // One warning for each refused call, in call order: throttle, steer, radius, rest length,
    // stiffness. Index 2 is therefore the radius, and its text names the wheel by its path.
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings[2].find("Machine/Rear"), std::string::npos) << warnings[2];
}

}  // namespace
