/*
 * Steps a simulated world frame by frame and checks where a character ends up, how fast it moves
 * and which movement mode it reports. The fixture places box colliders, spawns a character with
 * its feet at a given point and feeds it a direction before each frame, while a recording subclass
 * keeps the sequence of mode changes. Tests that loop over cases build a new world at the top of
 * each pass, so everything else in the pass has to be created after that, and pointers from the
 * previous pass must not be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The hook is handed only the mode being left, so the new one is read from movementMode(). The
// expected sequences therefore rely on the mode being already switched when the hook runs.
class RecordingCharacter : public Character {
public:
    std::vector<std::pair<MovementMode, MovementMode>> changes;  // previous, new

protected:
    void OnMovementModeChanged(MovementMode previous) override { changes.push_back({previous, movementMode()}); }
};

class CharacterTest : public kvtest::WorldTest {
protected:
    // The position is the centre of the box and the size is its full extent, so the top face lies
    // at center.y + size.y / 2 when the box is not rotated.
    GameObject* Box(Vector3 center, Vector3 size, Vector3 euler = {}) {
        auto* go = GameObject::Create("Box");
        go->transform()->SetPosition(center);
        go->transform()->SetEulerAngles(euler);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // Centre -0.5 and thickness 1 put the top face at y = 0, which is why resting heights are
    // compared with 0.
    void Floor() { Box({0, -0.5f, 0}, {200, 1, 200}); }
    // The character's position is at its feet: one standing on the floor reads y = 0.
    RecordingCharacter* Spawn(Vector3 at) {
        auto* go = GameObject::Create("Player");
        go->transform()->SetPosition(at);
        return go->AddComponent<RecordingCharacter>();
    }
    Vector3 Pos(Character* c) { return c->transform()->position(); }
    // Walks along a world direction for that many seconds at the frame rate given.
    void Walk(Character* c, Vector3 direction, float seconds, float fps = 60) {
        // Rounded, not truncated, so a product that comes out just below a whole number does not
        // lose a frame.
        int frames = static_cast<int>(std::lround(seconds * fps));
        for (int i = 0; i < frames; ++i) {
            c->SetMovementDirection(direction);
            Frame(1.0f / fps);
        }
    }
};

TEST_F(CharacterTest, FallsWithGravityAndLandsWalkingOnABox) {
    Floor();
    auto* c = Spawn({0, 3, 0});
    // A fall of 3 m at 9.81 m/s2 takes about 0.78 s, or 47 frames at 60 fps; the rest of the run
    // would show a bounce or a slide back into falling.
    Frames(120);
    EXPECT_NEAR(Pos(c).y, 0.0f, 0.03f);
    EXPECT_EQ(c->movementMode(), MovementMode::Walking);
    using M = MovementMode;
    // A new character starts out Walking even in mid-air, so the first change is to Falling. The
    // comparison is exact: one flicker of the mode on landing would add pairs and fail.
    std::vector<std::pair<M, M>> expected{{M::Walking, M::Falling}, {M::Falling, M::Walking}};
    EXPECT_EQ(c->changes, expected);
}

// A fall from 30 m reaches about 24 m/s, more than a frame's worth of the ground's thickness at a
// low frame rate: it ends standing on the ground, on rolling terrain and on the hut's floor (a
// board 0.9 m thick), whatever the frame rate.
TEST_F(CharacterTest, FallOfThirtyMetresEndsStandingOnTerrainAndOnTheHutFloor) {
    struct Case {
        const char* ground;
        float fps;
    };
    for (Case k : {Case{"terrain", 60}, Case{"terrain", 15}, Case{"hut floor", 60}, Case{"hut floor", 15}}) {
        world = std::make_unique<World>();
        const bool terrain = std::string(k.ground) == "terrain";
        // The top of the hut floor built below: centre -0.25 plus half of 0.9 is 0.2. The terrain
        // case overwrites it with a sampled height.
        float surface = 0.2f;
        // A point inside both grounds: the hut floor reaches 2 m in x and 2.5 m in z from the
        // origin, and on the terrain, with samples 1.5 m apart, the point falls inside a cell and
        // not on a sample.
        const Vector3 over{1.3f, 0, 2.1f};
        if (terrain) {
            constexpr int n = 33;
            std::vector<float> h(n * n);
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x) h[z * n + x] = 1.5f * std::sin(x * 0.4f) * std::cos(z * 0.3f);
            auto* go = GameObject::Create("Terrain");
            go->transform()->SetPosition({-24, 0, -24});
            auto* field = go->AddComponent<TerrainCollider>();
            field->SetHeights(h, n, n, 48, 48);
            // SampleHeight takes coordinates measured from the terrain's corner, which sits at
            // -24, hence the added 24.
            surface = field->SampleHeight(over.x + 24, over.z + 24);
        } else {
            auto* floor = Box({0, -0.25f, 0}, {1, 1, 1});
            // The 0.9 m thickness comes from the transform's scale on a unit box, set after the
            // collider was added, so the collider has to follow a later change of scale.
            floor->transform()->SetLocalScale({4, 0.9f, 5});
        }
        auto* c = Spawn({over.x, surface + 30, over.z});
        // The 30 m fall takes about 2.5 s, half of the run. At 15 fps the last frames cover about
        // 1.6 m each, more than the 0.9 m board.
        Frames(static_cast<int>(5 * k.fps), 1.0f / k.fps);
        EXPECT_NEAR(Pos(c).y, surface, 0.05f) << k.ground << " at " << k.fps << " fps";
        EXPECT_EQ(c->movementMode(), MovementMode::Walking) << k.ground << " at " << k.fps << " fps";
    }
}

TEST_F(CharacterTest, JumpGoesWalkingFallingWalkingAndRisesByTheImpulse) {
    Floor();
    auto* c = Spawn({0, 0.2f, 0});
    Frames(30);
    ASSERT_EQ(c->movementMode(), MovementMode::Walking);
    // Drops the changes from settling out of the 0.2 m spawn height, so that only the jump is
    // compared.
    c->changes.clear();
    c->Jump();
    float top = 0;
    for (int i = 0; i < 120; ++i) {
        Frame();
        // The height is sampled once a frame and can miss the true peak by a little, which the 0.1
        // tolerance below allows for.
        top = std::max(top, Pos(c).y);
    }
    const float v = c->jumpImpulse();
    // The impulse acts as a launch speed, and the rise is v squared over 2g: a speed of 5, for
    // example, would give 25 / 19.62, about 1.27 m. The feet start near 0, so the top is the rise
    // itself.
    EXPECT_NEAR(top, v * v / (2 * 9.81f), 0.1f);
    using M = MovementMode;
    std::vector<std::pair<M, M>> expected{{M::Walking, M::Falling}, {M::Falling, M::Walking}};
    EXPECT_EQ(c->changes, expected);
    EXPECT_NEAR(Pos(c).y, 0.0f, 0.03f);
    c->changes.clear();
    Frames(60);
    EXPECT_TRUE(c->changes.empty()) << "one request gives one jump";
}

TEST_F(CharacterTest, WalksAtMaxSpeedAndStopsWhenTheDirectionIsCleared) {
    Floor();
    auto* c = Spawn({0, 0, 0});
    c->SetMaxWalkSpeed(3);
    Walk(c, {1, 0, 0}, 2);
    EXPECT_NEAR(c->speed(), 3.0f, 0.01f);
    // Reaching 3 m/s at 20 m/s2 takes 0.15 s and covers 0.225 m instead of 0.45 m, so the distance
    // is 6 - 0.225 = 5.775 m.
    EXPECT_NEAR(Pos(c).x, 3.0f * 2 - 3.0f * 3.0f / (2 * 20.0f), 0.1f) << "accelerating at 20 m/s2, then full speed";
    c->SetMovementDirection({});
    Frames(60);
    // Compared exactly: braking has to end at zero and leave no residual creep.
    EXPECT_EQ(c->speed(), 0.0f);
    EXPECT_NEAR(Pos(c).y, 0.0f, 0.03f);
}

TEST_F(CharacterTest, StepsOntoALowLedgeButNotOntoAHighOne) {
    struct Case {
        float ledge;
        bool climbs;
    };
    // The step limit lies somewhere between these two heights; a change that moves it past either
    // one fails here.
    for (Case k : {Case{0.3f, true}, Case{0.5f, false}}) {
        world = std::make_unique<World>();
        Floor();
        // Centring the box at half its height makes it rest on the floor, with its top at exactly
        // the ledge height.
        Box({0, k.ledge * 0.5f, 13}, {4, k.ledge, 20});  // its near face at z = 3
        auto* c = Spawn({0, 0, 0});
        Walk(c, {0, 0, 1}, 2.5f);
        if (k.climbs) {
            EXPECT_NEAR(Pos(c).y, k.ledge, 0.03f) << k.ledge;
            EXPECT_GT(Pos(c).z, 4.0f) << k.ledge;
        } else {
            EXPECT_NEAR(Pos(c).y, 0.0f, 0.03f) << k.ledge;
            // The position is the character's axis, held 0.35 short of the face, so it stops at z
            // = 2.65.
            EXPECT_NEAR(Pos(c).z, 3.0f - 0.35f, 0.05f) << "stopped by the face: " << k.ledge;
        }
        EXPECT_EQ(c->movementMode(), MovementMode::Walking) << k.ledge;
    }
}

TEST_F(CharacterTest, WalksUpAGentleSlopeAndIsStoppedByASteepOne) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (Case k : {Case{20, true}, Case{60, false}}) {
        world = std::make_unique<World>();
        Floor();
        // A ramp rising towards +z from z = 2; its top at height 3.
        const float rad = k.degrees * Mathf::Deg2Rad;
        // Length along the slope that gives a rise of 3: about 8.77 at 20 degrees and 3.46 at 60.
        const float len = 3.0f / std::sin(rad);
        // The middle of the top surface is at height 1.5 and 1.5 / tan beyond z = 2; the centre
        // lies half the 0.1 thickness below it along the surface normal, hence the cos and sin
        // terms. At 20 degrees that gives y = 1.453 and z = 6.138. Without the offset the foot of
        // the ramp would not meet the floor at z = 2.
        Box({0, 1.5f - 0.05f * std::cos(rad), 2 + 1.5f / std::tan(rad) + 0.05f * std::sin(rad)}, {4, 0.1f, len},
            {-k.degrees, 0, 0});
        auto* c = Spawn({0, 0, 0});
        Walk(c, {0, 0, 1}, 2);
        if (k.climbs) {
            EXPECT_GT(Pos(c).y, 2.0f) << k.degrees;
        } else {
            // Some contact with the foot of the ramp is allowed, but no climb: at z = 2.3 the
            // surface is already about 0.52 high.
            EXPECT_LT(Pos(c).y, 0.4f) << k.degrees;
            EXPECT_LT(Pos(c).z, 2.3f) << k.degrees;
        }
    }
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
    Floor();
    Box({0, 1.5f, 3}, {40, 3, 1});  // a wall across the way, its face at z = 2.5
    auto* c = Spawn({0, 0, 0});
    // Only the z part of the diagonal is blocked. The wall reaches 20 m to either side, so the
    // character cannot simply walk round its end.
    Walk(c, Vector3{1, 0, 1}.normalized(), 3);
    EXPECT_NEAR(Pos(c).z, 2.5f - 0.35f, 0.05f) << "held at the wall";
    EXPECT_GT(Pos(c).x, 4.0f) << "sliding along it";
    EXPECT_NEAR(Pos(c).y, 0.0f, 0.03f);
}

// A rolling height grid with slopes well under the walkable limit.
TerrainCollider* Hills(float size, int res) {
    auto* go = GameObject::Create("Ground");
    // Centres the grid on the origin. World coordinates therefore need size / 2 added before they
    // are passed to SampleHeight.
    go->transform()->SetPosition({-size / 2, 0, -size / 2});
    std::vector<float> h(static_cast<size_t>(res) * res);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) {
            // Dividing by res - 1 puts the last sample on the far edge, so res must be at least 2.
            // A size of 120 with 61 samples spaces them 2 m apart.
            float wx = size * x / (res - 1), wz = size * z / (res - 1);
            // The steepest slope is 1.5 * 0.15 = 0.225, about 13 degrees.
            h[static_cast<size_t>(z) * res + x] = 1.5f * std::sin(wx * 0.15f) * std::cos(wz * 0.12f);
        }
    auto* t = go->AddComponent<TerrainCollider>();
    t->SetHeights(std::move(h), res, res, size, size);
    return t;
}

TEST_F(CharacterTest, StaysOnRollingTerrainOverTenThousandFramesAtLowAndHighFrameRates) {
    for (float fps : {30.0f, 144.0f}) {
        world = std::make_unique<World>();
        // Both passes start from the same clock, whatever time the pass before it ran up.
        Time::Reset();
        TerrainCollider* ground = Hills(120, 61);
        auto* c = Spawn({0, 3, 0});
        float worst = 0;
        int airborne = 0;
        for (int i = 0; i < 10000; ++i) {
            // Round and round a circle of 20 m, so every slope is met going up and down.
            float a = static_cast<float>(i) / fps * 0.2f;
            // The heading turns by 0.2 radians per second of simulated time, not per frame, so the
            // circle has the same size at both rates. A lap takes about 31 s: some ten laps at 30
            // fps and two at 144.
            c->SetMovementDirection({std::cos(a), 0, -std::sin(a)});
            Frame(1.0f / fps);
            // 200 frames are 1.4 s at 144 fps, longer than the roughly 0.8 s a 3 m fall takes.
            if (i < 200) continue;  // the first landing
            Vector3 p = Pos(c);
            float surface = ground->SampleHeight(p.x + 60, p.z + 60);
            worst = std::max(worst, std::fabs(p.y - surface));
            // A single frame off the ground counts, so going over a crest or downhill must not
            // switch to Falling even briefly.
            if (c->movementMode() != MovementMode::Walking) ++airborne;
        }
        EXPECT_LT(worst, 0.1f) << fps << " fps";
        EXPECT_EQ(airborne, 0) << fps << " fps";
    }
}

TEST_F(CharacterTest, PauseHoldsTheCharacterAndClearsItsState) {
    Floor();
    auto* c = Spawn({0, 0, 0});
    Walk(c, {1, 0, 0}, 1);
    // No frame runs between the jump and the pause, so the request is still pending and Pause has
    // to discard it.
    c->Jump();
    c->Pause();
    EXPECT_TRUE(c->isPaused());
    EXPECT_EQ(c->speed(), 0.0f);
    EXPECT_EQ(c->movementDirection(), Vector3::zero());
    EXPECT_FALSE(c->movement()->jumpRequested());
    Vector3 before = Pos(c);
    // A direction given while paused neither moves the character nor survives Unpause.
    c->SetMovementDirection({1, 0, 0});
    Frames(30);
    EXPECT_EQ(Pos(c), before);
    c->Unpause();
    EXPECT_EQ(c->movementDirection(), Vector3::zero()) << "resuming clears too";
    Frames(30);
    // The height is compared too, so a jump request kept through the pause would show here.
    EXPECT_EQ(Pos(c), before);
}

TEST_F(CharacterTest, SetPositionWithoutRegroundingKeepsTheModeAndHeightForAFrame) {
    Floor();
    auto* c = Spawn({0, 0, 0});
    Frames(5);
    c->changes.clear();
    c->SetPosition({2, 1.0f, 0});  // a seat above the floor
    Frame();
    // Exact equality: neither gravity nor the search for ground may touch the position in this
    // frame.
    EXPECT_EQ(Pos(c), Vector3(2, 1.0f, 0));
    EXPECT_TRUE(c->changes.empty());
    c->SetPosition({2, 1.0f, 0}, true);
    Frames(60);
    EXPECT_NEAR(Pos(c).y, 0.0f, 0.03f) << "with re-grounding it finds the floor";
}

TEST_F(CharacterTest, YawTurnsTheForwardAndRightVectorsAndTurnTowardsIsLimited) {
    auto* c = Spawn({0, 0, 0});
    EXPECT_EQ(c->forwardVector(), Vector3::forward());
    EXPECT_EQ(c->rightVector(), Vector3::right());
    // No frame runs in this test, so the missing floor does not matter. A positive yaw turns +z
    // towards +x, which takes the right vector from +x to -z.
    c->AddYawInput(90);
    EXPECT_NEAR(c->forwardVector().x, 1.0f, 1e-5f);
    EXPECT_NEAR(c->rightVector().z, -1.0f, 1e-5f);
    // The return value tells whether the target was reached: 90 degrees remain, the first call
    // turns 45 and reports false, the second turns the other 45 and reports true.
    EXPECT_FALSE(c->movement()->TurnTowards({0, 0, 1}, 45));
    EXPECT_NEAR(Vector3::Angle(c->forwardVector(), Vector3{1, 0, 1}.normalized()), 0.0f, 0.05f);
    EXPECT_TRUE(c->movement()->TurnTowards({0, 0, 1}, 45));
    c->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_NEAR(c->forwardVector().z, -1.0f, 1e-5f);
}

TEST_F(CharacterTest, ClampAngleKeepsPitchInItsRange) {
    struct Case {
        float angle, min, max, expected;
    };
    // The angle is wrapped into -180..180 before it is clamped: 370 becomes 10, 200 becomes -160
    // and clamps to -80, and -181 becomes 179 and clamps to 80. Clamping alone would turn 200 into
    // 80.
    for (Case k : {Case{10, -80, 80, 10}, Case{95, -80, 80, 80}, Case{-100, -80, 80, -80}, Case{370, -80, 80, 10},
                   Case{200, -80, 80, -80}, Case{179, -80, 80, 80}, Case{-181, -80, 80, 80}}) {
        EXPECT_NEAR(Character::ClampAngle(k.angle, k.min, k.max), k.expected, 1e-4f) << k.angle;
    }
}

TEST_F(CharacterTest, WithoutCollisionItPassesThroughWallsAndIsNotHit) {
    Floor();
    Box({0, 1.5f, 3}, {40, 3, 1});
    auto* c = Spawn({0, 0, 0});
    Frames(5);
    c->movement()->SetCollisionEnabled(false);
    Walk(c, {0, 0, 1}, 2);
    EXPECT_GT(Pos(c).z, 4.0f);
    RaycastHit hit;
    // The ray starts 3 m behind the character and ends at its axis, so a capsule still present
    // would be hit after about 2.65 m.
    EXPECT_FALSE(Physics::Raycast(Pos(c) + Vector3{0, 1, -3}, {0, 0, 1}, hit, 3.0f)) << "the capsule is gone";
}

TEST_F(CharacterTest, NonFiniteInputIsRefused) {
    Floor();
    auto* c = Spawn({0, 0, 0});
    // Refused as a whole, not clamped: the earlier values stay. A NaN let in here would spread
    // through every later position.
    c->SetMovementDirection({NAN, 0, 0});
    c->SetPosition({INFINITY, 0, 0});
    Frames(10);
    EXPECT_EQ(Pos(c).x, 0.0f);
    EXPECT_NEAR(Pos(c).y, 0.0f, 0.03f);
    EXPECT_EQ(c->movementDirection(), Vector3::zero());
}

}  // namespace

namespace {

// A deck moved through the physics steps as a cage is: up at 1 m/s for 4 s, then down for 4 s.
class Lift : public Behaviour {
public:
    // Must be set before the first fixed step, since FixedUpdate uses it unchecked.
    Rigidbody* body = nullptr;
    float elapsed = 0.0f;
    void FixedUpdate() override {
        const float dt = Time::fixedDeltaTime();
        elapsed += dt;
        const float way = elapsed <= 4.0f ? 1.0f : -1.0f;
        body->MovePosition(body->transform()->position() + Vector3{0, way * dt, 0});
    }
};

}  // namespace

// Standing on a kinematic deck that travels up and down, the character rides it: its feet stay on
// the deck's floor all the way, at either frame rate, and it is neither left behind going down
// nor pushed through going up.
TEST_F(CharacterTest, RidesAKinematicDeckUpAndDownWithinTwoCentimetresOfItsFloor) {
    for (float fps : {60.0f, 45.0f}) {
        world = std::make_unique<World>();
        Floor();
        auto* deck = Box({0, 1.0f, 0}, {2.6f, 0.12f, 2.6f});
        auto* body = deck->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* c = Spawn({0, 1.2f, 0});
        Frames(60);
        // The deck's top is its centre at 1.0 plus half of the 0.12 thickness.
        ASSERT_NEAR(Pos(c).y, 1.06f, 0.02f) << "standing on the deck first";
        // Added only once the character has settled, so the ride starts from contact and the error
        // below measures following, not landing.
        deck->AddComponent<Lift>()->body = body;
        float worst = 0.0f;
        // Covers the 4 s up and the 4 s down, so the deck should end where it began.
        const int frames = static_cast<int>(8.0f * fps);
        for (int i = 0; i < frames; ++i) {
            Frame(1.0f / fps);
            // Read after the frame, like the character's position, so both belong to the same
            // moment.
            const float floorTop = deck->transform()->position().y + 0.06f;
            worst = std::max(worst, std::fabs(Pos(c).y - floorTop));
        }
        EXPECT_LT(worst, 0.02f) << "at " << fps << " frames a second";
        EXPECT_NEAR(deck->transform()->position().y, 1.0f, 0.05f) << "the deck came back down";
        EXPECT_EQ(c->movement()->platform(), body);
        EXPECT_EQ(c->movementMode(), MovementMode::Walking);
    }
}
