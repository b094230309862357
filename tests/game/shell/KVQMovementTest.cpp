// Moves and turns.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KVQTestSupport.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Screen.h"

using namespace engine;
using kvqtest::KVQTest;
using kvqtest::Near;

namespace {

// Runs the movement and rotation routines for a counted number of steps, compares positions and
// angles with the expected curve, then lets them finish and checks where they end. The curve for
// eased moves is computed here. The moving object sits under a shifted parent, so a routine that
// writes in the wrong space misses its target; the turning tests use an object of their own. Run
// takes the first step at once, so looking at step n means stepping n - 1 more frames. Some
// routines land exactly and others stop short by a known amount, which the tolerances tell apart.
float Ease(float x) {
    // The smoothstep polynomial is applied twice, which flattens both ends. A quarter of the time
    // gives s(0.25) = 0.156 and then s(0.156) = 0.066, so about 6.6 % of the way; 0.5 stays 0.5.
    auto s = [](float v) { return 3 * v * v - 2 * v * v * v; };
    return s(s(x));
}

class KVQMoveTest : public KVQTest {
protected:
    // The mover sits under a shifted parent, so local and world positions differ by (10, 0, 0).
    KVQMoveTest() {
        parent = Make("Parent");
        parent->transform()->SetPosition({10, 0, 0});
        mover = Make("Mover", parent)->transform();
    }
    GameObject* parent;
    Transform* mover;
};

TEST_F(KVQMoveTest, TimedMovesFollowTheirCurveInTheirSpaceAndLand) {
    enum class Shape { Linear, Eased };
    struct Case {
        const char* name;
        // Chooses which position is compared, the local or the world one; a move in the wrong
        // space would be off by 10 in x.
        bool local;
        Shape shape;
        float delay;
        // Wraps the differing argument orders: LocalSmoothMovementWithDelay takes its delay first,
        // the other delayed moves take it last.
        std::function<Routine(Transform*, Vector3)> make;
    };
    const float T = 1.0f;
    const std::vector<Case> cases = {
        {"LocalSmoothMovement", true, Shape::Eased, 0,
         [&](Transform* t, Vector3 to) { return KVQLibrary::LocalSmoothMovement(t, to, T); }},
        {"LocalSmoothMovementWithDelay", true, Shape::Eased, 0.5f,
         [&](Transform* t, Vector3 to) { return KVQLibrary::LocalSmoothMovementWithDelay(0.5f, t, to, T); }},
        {"SmoothMovement", false, Shape::Eased, 0,
         [&](Transform* t, Vector3 to) { return KVQLibrary::SmoothMovement(t, to, T); }},
        {"SmoothMovementDelay", false, Shape::Eased, 0.5f,
         [&](Transform* t, Vector3 to) { return KVQLibrary::SmoothMovementDelay(t, to, T, 0.5f); }},
        {"LocalLinearMovement", true, Shape::Linear, 0,
         [&](Transform* t, Vector3 to) { return KVQLibrary::LocalLinearMovement(t, to, T); }},
        {"LocalLinearMovement with accuracy", true, Shape::Linear, 0,
         [&](Transform* t, Vector3 to) { return KVQLibrary::LocalLinearMovement(t, to, T, 0.5f); }},
        {"LocalLinearMovementWithDelay", true, Shape::Linear, 0.5f,
         [&](Transform* t, Vector3 to) { return KVQLibrary::LocalLinearMovementWithDelay(t, to, T, 0.5f); }},
        {"LinearMovement", false, Shape::Linear, 0,
         [&](Transform* t, Vector3 to) { return KVQLibrary::LinearMovement(t, to, T); }},
        {"LinearMovementWithDelay", false, Shape::Linear, 0.5f,
         [&](Transform* t, Vector3 to) { return KVQLibrary::LinearMovementWithDelay(t, to, T, 0.5f); }},
        {"DOLocalMove", true, Shape::Linear, 0,
         [&](Transform* t, Vector3 to) { return KVQLibrary::DOLocalMove(t, to, T); }},
        {"Throw", false, Shape::Linear, 0, [&](Transform* t, Vector3 to) { return KVQLibrary::Throw(t, to, T); }},
        {"lerpByTimeNotLocal", false, Shape::Linear, 0,
         [&](Transform* t, Vector3 to) { return KVQLibrary::lerpByTimeNotLocal(t, to, T, 1e-5f); }},
    };
    // In a world move, x = 0.3 is held as a local value near -9.7, and adding the parent's 10 back
    // need not give the same float.
    const Vector3 to{0.3f, 4.7f, -2.9f};  // not a round trip in floats
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one mover, so each starts again from local (1, 1, 1), which is (11, 1,
        // 1) in the world.
        mover->SetLocalPosition({1, 1, 1});
        auto position = [&] { return c.local ? mover->localPosition() : mover->position(); };
        const Vector3 start = position();
        auto handle = Run(c.make(mover, to));
        if (c.delay > 0) {
            // A delay of 0.5 s is 30 frames: after 29 the object must not have moved at all, and
            // the 30th takes the first moving step.
            Frames(static_cast<int>(std::lround(c.delay * 60)) - 1);
            EXPECT_TRUE(Near(position(), start, 0)) << "still during the wait";
            Frame();  // the wait is over: the first step
        }
        // A quarter of the way in time: 15 steps.
        Frames(14);
        const float f = c.shape == Shape::Eased ? Ease(0.25f) : 0.25f;
        EXPECT_TRUE(Near(position(), start + (to - start) * f, 2e-3f));
        // 45 of the 60 steps remain; the two extra frames leave room for landing and for the step
        // that ends the routine.
        EXPECT_LE(FramesUntilDone(handle, 100), 47);
        if (c.local) {
            EXPECT_EQ(position(), to) << "lands exactly";
        } else {
            EXPECT_TRUE(Near(position(), to, 1e-5f)) << "lands, up to the parent's float round trip";
        }
    }
}

TEST_F(KVQMoveTest, EasedMoveIsHalfWayAtHalfTime) {
    mover->SetLocalPosition({0, 0, 0});
    RunSteps(KVQLibrary::LocalSmoothMovement(mover, {0, 8, 0}, 1.0f), 30);
    EXPECT_NEAR(mover->localPosition().y, 4.0f, 1e-3f);
    // This makes 45 of 60 steps: s(0.75) = 0.844 and s(0.844) = 0.934.
    Frames(15);
    EXPECT_NEAR(mover->localPosition().y / 8.0f, 0.934f, 1e-3f);
}

TEST_F(KVQMoveTest, MovedObjectDestroyedHalfwayEndsQuietlyExceptDOLocalMoveWhichWarns) {
    struct Case {
        const char* name;
        std::function<Routine(Transform*)> make;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"LocalSmoothMovement", [](Transform* t) { return KVQLibrary::LocalSmoothMovement(t, {5, 0, 0}, 1); }, false},
        {"LinearMovement", [](Transform* t) { return KVQLibrary::LinearMovement(t, {5, 0, 0}, 1); }, false},
        {"smoothMove", [](Transform* t) { return KVQLibrary::smoothMove(t, {5, 0, 0}, 0.1f, 0.01f); }, false},
        {"LocalPressAndMove",
         [](Transform* t) { return KVQLibrary::LocalPressAndMove(t, {5, 0, 0}, 1, 0.3f, true, 0.8f); }, false},
        {"DOLocalMove", [](Transform* t) { return KVQLibrary::DOLocalMove(t, {5, 0, 0}, 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name has to match the one in the warning text below.
        auto* go = Make("Crate");
        // Made anew for each case, so a warning from one move cannot count for the next.
        LogCapture log;
        auto handle = Run(c.make(go->transform()));
        Frames(10);
        Destroy(go);
        // A result of -1 would mean that the routine still runs 120 frames after its object went.
        EXPECT_GE(FramesUntilDone(handle, 120), 0);
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        // Comparing with the flag works both ways: DOLocalMove has to log this message and the
        // other four must not.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Ошибка корутины DOLocalMove: потеряна ссылка на Crate"), c.warns);
    }
}

TEST_F(KVQMoveTest, SmoothMoveByTimeStopsShortByItsLastFrame) {
    mover->SetLocalPosition({0, 0, 0});
    auto handle = Run(KVQLibrary::smoothMoveByTime(mover, {6, 0, 0}, 0.5f));
    EXPECT_EQ(mover->localPosition(), Vector3::zero()) << "the first step applies fraction 0";
    FramesUntilDone(handle);
    const float x = mover->localPosition().x;
    EXPECT_LT(x, 6.0f);
    // The time is added after the position is set, so the last fraction applied is one frame short
    // of 1: 29/30 of 6 gives 5.8.
    EXPECT_NEAR(x, 6.0f - 6.0f * kvqtest::kDt / 0.5f, 1e-3f);
}

TEST_F(KVQMoveTest, SmoothMoveApproachesByAFractionUntilWithinAccuracy) {
    mover->SetLocalPosition({0, 0, 0});
    // The speed is a fraction per step, not per second: the remaining distance halves with each
    // step, whatever the frame time. After seven steps 1/128 = 0.0078 is left, the first value
    // within 0.01.
    auto values = Trace(Run(KVQLibrary::smoothMove(mover, {1, 0, 0}, 0.5f, 0.01f)),
                        [&] { return mover->localPosition().x; });
    EXPECT_FLOAT_EQ(values[0], 0.5f);
    EXPECT_FLOAT_EQ(values[1], 0.75f);
    EXPECT_GE(values.back(), 0.99f);
    EXPECT_LT(values.back(), 1.0f) << "no final snap";

    // Speed 1 reaches the point at once and ends on the next step.
    auto handle = Run(KVQLibrary::smoothMove(mover, {-3, 0, 0}, 1.0f, 0.0f));
    EXPECT_EQ(mover->localPosition(), Vector3(-3, 0, 0));
    // With accuracy 0 the distance has to be exactly zero. The first step covers all of it, and
    // the next one finds nothing left and ends.
    EXPECT_EQ(FramesUntilDone(handle), 1);
}

TEST_F(KVQMoveTest, MovesTowardsAMovingTargetFollowIt) {
    auto* goal = Make("Goal")->transform();
    goal->SetPosition({0, 0, 20});
    mover->SetPosition({0, 0, 0});
    auto eased = Run(KVQLibrary::SmoothMovementUpdated(mover, goal, 1.0f));
    auto* second = Make("Second")->transform();
    // The offset is added to the goal's position, so this object has to end one unit above it.
    auto linear = Run(KVQLibrary::LinearMovementUpdated(second, goal, {0, 1, 0}, 1.0f));
    Frames(30);
    // The goal jumps to the other side about half way. Ending at z = -20 shows that the end point
    // is read again during the move and not kept from the start.
    goal->SetPosition({0, 0, -20});
    FramesUntilDone(eased);
    // Both routines share one owner and advance together, so the wait above has already moved this
    // one along too.
    FramesUntilDone(linear);
    EXPECT_TRUE(Near(mover->position(), {0, 0, -20}));
    EXPECT_TRUE(Near(second->position(), {0, 1, -20}));
}

TEST_F(KVQMoveTest, LookAtUpdatedKeepsFacingTheTarget) {
    auto* goal = Make("Goal")->transform();
    goal->SetPosition({0, 0, 5});
    auto* looker = Make("Looker")->transform();
    auto handle = Run(KVQLibrary::LookAtUpdated(looker, goal, {5, 0, -5}, 0.5f));
    // The point looked at is goal plus offset: (0, 0, 5) + (5, 0, -5) = (5, 0, 0), straight along
    // +x from the origin.
    EXPECT_TRUE(Near(looker->forward(), Vector3{1, 0, 0}));
    goal->SetPosition({0, 0, 10});
    // A single frame is enough to follow the goal: the point is now (5, 0, 5), so the view turns
    // to the diagonal at once.
    Frame();
    EXPECT_TRUE(Near(looker->forward(), Vector3{5, 0, 5}.normalized()));
    // It has to be still running here, as two steps are far less than 0.5 s, and it has to end by
    // itself.
    EXPECT_GE(FramesUntilDone(handle), 1);
}

TEST_F(KVQMoveTest, PressAndMovePressesPausesThenSlides) {
    struct Case {
        float press;  // delayTime
        bool local;
    };
    for (Case c : {Case{0.0f, false}, Case{0.3f, false}, Case{0.3f, true}}) {
        SCOPED_TRACE(testing::Message() << c.press << (c.local ? " local" : " world"));
        mover->SetLocalPosition({0, 0, 0});
        // The routine leaves the object at its pressed scale, so the next case would otherwise
        // start from 0.8.
        mover->SetLocalScale({1, 1, 1});
        const Vector3 to{0, 3, 0};
        auto position = [&] { return c.local ? mover->localPosition() : mover->position(); };
        const Vector3 start = position();
        auto handle = Run(c.local ? KVQLibrary::LocalPressAndMove(mover, to, 0.8f, c.press, true, 0.8f)
                                  : KVQLibrary::PressAndMove(mover, to, 0.8f, c.press, true, 0.8f));
        if (c.press == 0.0f) {
            EXPECT_EQ(mover->localScale(), Vector3::one() * 0.8f) << "pressed at once";
        }
        const int pressFrames = static_cast<int>(std::lround(c.press * 60));
        // A press of 0.3 s is 18 frames. The pause that follows lasts 12, so 11 more frames are
        // still inside it and the position must be untouched.
        Frames(pressFrames);
        EXPECT_TRUE(Near(mover->localScale(), Vector3::one() * 0.8f));
        Frames(11);  // inside the 0.2 s pause
        EXPECT_EQ(position(), start);
        FramesUntilDone(handle);
        EXPECT_TRUE(Near(position(), to, 1e-5f));
        // The scale is not given back after the slide: it rests at 0.8.
        EXPECT_TRUE(Near(mover->localScale(), Vector3::one() * 0.8f));
    }
}

TEST_F(KVQMoveTest, PressAndMoveWhoseTargetGoesDuringThePressStillPausesThenEnds) {
    auto* go = Make("Finger");
    auto handle = Run(KVQLibrary::PressAndMove(go->transform(), {0, 5, 0}, 0.8f, 0.4f, true, 0.8f));
    Frames(5);
    Destroy(go);
    // The press ends, the 0.2 s pause runs (12 frames), the move is skipped.
    const int frames = FramesUntilDone(handle);
    // The rest of the 0.4 s press would take about 19 more frames and the 0.8 s move 48, so a
    // count of 12 to 15 has room for the pause alone.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 15);
}

TEST_F(KVQMoveTest, HideDetailSwitchesPhysicsOffAndSinks) {
    auto* detail = Make("Detail");
    detail->transform()->SetPosition({2, 3, 4});
    auto* collider = detail->AddComponent<BoxCollider>();
    auto* body = detail->AddComponent<Rigidbody>();
    body->SetUseGravity(false);  // bodies are simulated: it would fall during the delay
    auto handle = Run(KVQLibrary::HideDetailWithDelay(detail, -2.0f, 0.5f, 0.25f));
    // The delay of 0.25 s is 15 frames: after 14 the collider is still on, and the 15th switches
    // it off.
    Frames(14);
    EXPECT_TRUE(collider->enabled());
    Frame();
    EXPECT_FALSE(collider->enabled());
    // A kinematic body is not moved by forces, so nothing disturbs the height while the routine
    // sinks it.
    EXPECT_TRUE(body->isKinematic());
    FramesUntilDone(handle);
    // The -2 is added to the starting height: 3 - 2 = 1, with x and z kept.
    EXPECT_EQ(detail->transform()->position(), Vector3(2, 1, 4));
}

TEST_F(KVQMoveTest, ScreenRelativeMoveUsesWholePixelsOfHalfTheHeight) {
    Screen::SetSize(1280, 1081);
    mover->SetLocalPosition({7, -50, 3});
    FramesUntilDone(Run(KVQLibrary::SmoothMovementRelativeToScreenResolution(mover, 0.5f, 0.1f, 0.75f)));
    // Half of 1081 is cut to 540 pixels before the factor: 540 x 0.5 + 0.75 = 270.75, where 540.5
    // would give 271. The starting y of -50 plays no part; x and z stay.
    EXPECT_EQ(mover->localPosition(), Vector3(7, 270.75f, 3));
    // The screen size is global, so it has to be put back for the tests that run later.
    Screen::Reset();
}

class KVQTurnTest : public KVQTest {
protected:
    Transform* t = Make("Dial")->transform();
};

TEST_F(KVQTurnTest, ShortWayRotationTurnsAtMostHalfAWay) {
    struct Case {
        float from, to, turn;
    };
    // The turn is the difference wrapped into the range above -180 up to 180: 191 - 10 = 181
    // becomes -179, while exactly 180 stays positive.
    for (Case c : {Case{350, 10, 20}, Case{10, 190, 180}, Case{10, 191, -179}, Case{0, 270, -90}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        t->SetLocalEulerAngles({0, 0, c.from});
        auto handle = RunSteps(KVQLibrary::RotateLocalEuler(t, {0, 0, c.to}, 1.0f), 30);
        // DeltaAngle treats 0 and 360 as equal, which matters for 350 -> 10, whose half-way angle
        // is 350 + 10 = 360.
        EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().z, c.from + c.turn * 0.5f), 0.0f, 0.05f);
        FramesUntilDone(handle);
        EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().z, c.to), 0.0f, 1e-3f);
    }
}

TEST_F(KVQTurnTest, WorldAndDelayedShortWayRotations) {
    auto* parent = Make("Base")->transform();
    parent->SetEulerAngles({0, 90, 0});
    t->SetParent(parent, false);
    t->SetLocalEulerAngles({0, 0, 0});
    auto handle = Run(KVQLibrary::RotateEulerDelay(t, {0, 100, 0}, 0.5f, 0.25f));
    // Ten frames are still within the wait of 0.25 s, which is 15 frames.
    Frames(10);
    EXPECT_NEAR(t->eulerAngles().y, 90.0f, 1e-3f);
    FramesUntilDone(handle);
    EXPECT_NEAR(t->eulerAngles().y, 100.0f, 1e-3f);
    // The goal is a world angle: under a parent turned by 90 degrees, 100 in the world is 10
    // locally. A routine writing the local angle would leave 100 here.
    EXPECT_NEAR(t->localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(KVQTurnTest, LinearRotationTakesTheLongWayAndStopsEarly) {
    t->SetLocalEulerAngles({0, 0, 350});
    auto handle = RunSteps(KVQLibrary::rotateLocalEulerByTime(t, {0, 0, 10}, 1.0f, 0.01f), 30);
    EXPECT_NEAR(t->localEulerAngles().z, 180.0f, 0.1f) << "350 -> 10 through 180, no wrapping";
    const int frames = FramesUntilDone(handle);
    EXPECT_LE(frames, 31);
    // It stops once p reaches 0.999, before the last fraction: short of 10 by under a frame's turn.
    const float z = t->localEulerAngles().z;
    // The angle falls from 350, so stopping early leaves it above 10, by at most 340 / 60 = 5.67
    // degrees.
    EXPECT_GE(z, 10.0f - 1e-3f);
    EXPECT_LE(z, 10.0f + 340.0f / 60.0f + 1e-3f);
}

TEST_F(KVQTurnTest, SpinsRunForTheirTimeThenSetStartPlusSpeed) {
    t->SetLocalEulerAngles({0, 0, 10});
    auto handle = RunSteps(KVQLibrary::RotateAroundZ(t, 90.0f, 2.0f), 60);
    EXPECT_NEAR(t->localEulerAngles().z, 10.0f + 90.0f, 0.05f);
    Frames(59);  // 119 steps: about 180 degrees turned
    // 119 steps turn 90 x 119 / 60 = 178.5 degrees, so the angle is about 188.5 just before the
    // end.
    EXPECT_NEAR(t->localEulerAngles().z, 10.0f + 90.0f * 119.0f / 60.0f, 0.05f);
    FramesUntilDone(handle);
    EXPECT_NEAR(t->localEulerAngles().z, 100.0f, 1e-3f) << "start + speed, not start + speed x time";

    t->SetLocalEulerAngles({0, 20, 0});
    // Half a second at 360 degrees a second turns 180, but the end sets 20 + 360, which is the
    // starting angle again.
    FramesUntilDone(Run(KVQLibrary::RotateAroundY(t, 360.0f, 0.5f)));
    EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().y, 20.0f), 0.0f, 1e-3f) << "a whole turn";
}

TEST_F(KVQTurnTest, RotateTurnsTheXAngleOnceAroundThroughTheVertical) {
    t->SetEulerAngles({0, 30, 0});
    const Quaternion start = t->rotation();
    auto handle = RunSteps(KVQLibrary::Rotate(t, 1.0f), 15);
    // A quarter turn: pitched straight down, heading kept.
    EXPECT_TRUE(Near(t->forward(), Quaternion::Euler(90, 30, 0) * Vector3::forward(), 1e-3f));
    Frames(15);
    EXPECT_TRUE(Near(t->forward(), Quaternion::Euler(180, 30, 0) * Vector3::forward(), 1e-3f));
    FramesUntilDone(handle);
    EXPECT_TRUE(Near(t->forward(), start * Vector3::forward(), 1e-3f));
}

TEST_F(KVQTurnTest, RotateAroundObjectMakesAboutHalfATurn) {
    auto* center = Make("Center")->transform();
    center->SetPosition({1, 0, 1});
    // The offset from the centre is (0, 2, -10): a circle of radius 10, two units above it.
    t->SetPosition({1, 2, -9});
    FramesUntilDone(Run(KVQLibrary::RotateAroundObject(t, center, 1.0f)));
    // 61 steps of 3 degrees: 183 degrees about the up axis around the centre.
    const Vector3 offset = t->position() - center->position();
    EXPECT_NEAR(offset.y, 2.0f, 1e-4f);
    const Vector3 expected = Quaternion::AngleAxis(183.0f, Vector3::up()) * Vector3{0, 0, -10};
    // A step of 3 degrees moves the object by about 0.52 at radius 10, so a tolerance of 0.05
    // notices one step too many or too few.
    EXPECT_TRUE(Near({offset.x, 0, offset.z}, expected, 0.05f));
}

TEST_F(KVQTurnTest, RotateAroundObjectInNoTimeMakesTheHalfTurnInOneStep) {
    auto* center = Make("Center")->transform();
    t->SetPosition({0, 1, -4});
    auto handle = Run(KVQLibrary::RotateAroundObject(t, center, 0));
    EXPECT_TRUE(Near(t->position(), {0, 1, 4}, 1e-4f));
    // The second step just ends the routine: another half turn would bring z back to -4, which the
    // last check rules out.
    EXPECT_EQ(FramesUntilDone(handle), 1);
    EXPECT_TRUE(Near(t->position(), {0, 1, 4}, 1e-4f));
}

}  // namespace
