/*
 * Checks two parts of animal movement: birds flying along an arc to a destination, and walkers
 * tilting to match the ground. For the flights, a test sets the speed, then the destination, and
 * reads the duration and arc at once or runs frames to follow the path. For the tilt, a walker
 * stands on a sloping box and its mover's speed decides how far it leans. The number of ground
 * rays is watched as well, because standing still or being far from the player must cost none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/wildlife/AIGroundNormalHandler.h"
#include "game/wildlife/TransformMovementComponent.h"
#include "support/TestWorld.h"

using engine::Vector3;

namespace {

class AnimalFlightTest : public kvtest::WorldTest {
protected:
    // Places the bird before the component is added, so a flight starts from `at`.
    TransformMovementComponent* Bird(Vector3 at = {}) {
        auto* go = engine::GameObject::Create("Owl", *world);
        go->transform()->SetPosition(at);
        return go->AddComponent<TransformMovementComponent>();
    }
};

// The expected values fit a duration of distance / (25 x speed) and an arc of a fifth of the
// distance: 10 m at 2 gives 10 / 50 = 0.2 s and 2 m. For 0.5 m these would be 0.01 s and 0.1 m, so
// the floors of 0.08 s and 0.15 m apply, and for 40 m an arc of 8 m is held to 2.5.
TEST_F(AnimalFlightTest, AFlightLastsItsLengthOverItsSpeedAndRisesWithItsLengthWithinBounds) {
    struct Case {
        float distance;
        float speed;
        float duration;
        float arc;
    };
    const std::vector<Case> cases = {
        {10.0f, 2.0f, 0.2f, 2.0f},
        {0.5f, 2.0f, 0.08f, 0.15f},   // both lower bounds
        {40.0f, 2.0f, 0.8f, 2.5f},    // the upper bound of the arc
        {10.0f, 0.0f, 40.0f, 2.0f},   // no speed counts as 0.01 m/s
    };
    for (const Case& c : cases) {
        TransformMovementComponent* bird = Bird();
        // The speed comes before the destination because the duration is read straight afterwards,
        // with no frame between them.
        bird->SetSpeed(c.speed);
        bird->SetDestination({c.distance, 0, 0});
        const std::string what = std::to_string(c.distance) + " m at " + std::to_string(c.speed);
        EXPECT_TRUE(bird->IsMoving()) << what;
        EXPECT_NEAR(bird->TravelDuration(), c.duration, 1e-4f) << what;
        EXPECT_NEAR(bird->ArcHeight(), c.arc, 1e-4f) << what;
    }
}

TEST_F(AnimalFlightTest, ABirdRisesToItsArcAtMidFlightAndLandsExactlyOnItsDestination) {
    TransformMovementComponent* bird = Bird();
    // Noise and the smooth start would both move the bird off the plain arc, and the halfway
    // position could then not be predicted.
    bird->SetUseTrajectoryNoise(false);
    bird->SetUseSmoothStart(false);
    bird->SetSpeed(2.0f);
    bird->SetDestination({10, 0, 0});  // 0.2 s, 2 m high at its middle
    Frames(6, 1.0f / 60.0f);           // 0.1 s
    EXPECT_NEAR(bird->transform()->position().y, 2.0f, 0.05f);
    EXPECT_NEAR(bird->transform()->position().x, 5.0f, 0.05f);
    // This makes 0.3 s in all against a flight of 0.2 s, so the bird overshoots its time and must
    // be set exactly on the destination, not merely near it.
    Frames(12, 1.0f / 60.0f);
    EXPECT_FALSE(bird->IsMoving());
    EXPECT_EQ(bird->transform()->position(), (Vector3{10, 0, 0}));
    EXPECT_TRUE(bird->ShouldUpdatePath());
}

TEST_F(AnimalFlightTest, ABirdSentToWhereItIsDoesNotTakeOffAndAPausedFlightResumesWhereItFroze) {
    TransformMovementComponent* bird = Bird({1, 2, 3});
    bird->SetSpeed(1.0f);
    // A path of no length counts as finished at once, with full progress, so nothing has to divide
    // by its length.
    bird->SetDestination({1, 2, 3});
    EXPECT_FALSE(bird->IsMoving());
    EXPECT_FLOAT_EQ(bird->PathProgress(), 1.0f);

    bird->SetDestination({11, 2, 3});  // 0.4 s
    Frames(6);
    const Vector3 frozenAt = bird->transform()->position();
    const float progress = bird->PathProgress();
    bird->Pause();
    // About as many frames as bring the bird to its destination after Resume, so a flight that
    // went on in secret would show here.
    Frames(30);
    EXPECT_EQ(bird->transform()->position(), frozenAt);
    EXPECT_FLOAT_EQ(bird->PathProgress(), progress);
    bird->Resume();
    Frame();
    EXPECT_GT(bird->PathProgress(), progress);
    Frames(30);
    EXPECT_EQ(bird->transform()->position(), (Vector3{11, 2, 3}));
}

// A slope of about 20 degrees under a walker (its ground ray hits a tilted box) and a flat floor.
class GroundTiltTest : public kvtest::WorldTest {
protected:
    // Hands the mover out through the reference because the tests steer the tilt by its speed. The
    // ray starts half a metre above the root, clear of the slope's surface.
    AIGroundNormalHandler* Walker(TransformMovementComponent*& mover) {
        auto* root = engine::GameObject::Create("Wolf", *world);
        auto* model = engine::GameObject::Create("Model", *world);
        model->transform()->SetParent(root->transform(), false);
        auto* ray = engine::GameObject::Create("GroundRay", *world);
        ray->transform()->SetParent(root->transform(), false);
        ray->transform()->SetLocalPosition({0, 0.5f, 0});
        mover = root->AddComponent<TransformMovementComponent>();
        auto* tilt = root->AddComponent<AIGroundNormalHandler>();
        tilt->SetParts(model->transform(), ray->transform(), nullptr, mover);
        return tilt;
    }
    void Slope() {
        auto* ground = engine::GameObject::Create("Slope", *world);
        // The box is 0.2 thick, so at the walker its tilted top lies at about -0.2 + 0.1 / cos 20
        // = -0.09, just below the feet and within reach of the ray.
        ground->transform()->SetPosition({0, -0.2f, 0});
        ground->transform()->SetEulerAngles({20, 0, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({20, 0.2f, 20});
    }
};

TEST_F(GroundTiltTest, AMovingWalkerTiltsByItsSpeedsShareOfTheSlopeUpToTheLimitAndLevelsOutWhenStill) {
    Slope();
    TransformMovementComponent* mover = nullptr;
    AIGroundNormalHandler* tilt = Walker(mover);
    struct Case {
        float speed;
        float tiltX;
    };
    // 20 degrees of slope; 3.5 m/s gives it all but the limit holds it to 12; half of that speed
    // gives half of the slope, 10.
    for (const Case& c : std::vector<Case>{{3.5f, 12.0f}, {1.75f, 10.0f}}) {
        mover->SetSpeed(c.speed);
        // The tilt is read after 120 frames, when it has had time to settle on its new value.
        Frames(120);
        // The size alone is compared, since the sign depends on which way the slope faces. The box
        // turns about X only, so the Z tilt must stay near zero.
        EXPECT_NEAR(std::abs(tilt->CurrentTiltX()), c.tiltX, 0.3f) << c.speed;
        EXPECT_NEAR(tilt->CurrentTiltZ(), 0.0f, 0.3f) << c.speed;
    }
    // Counted before the speed drops to zero, so a single ray cast while levelling out would break
    // the equality below.
    const int rays = tilt->RaycastCount();
    mover->SetSpeed(0.0f);
    Frames(60);
    EXPECT_NEAR(tilt->CurrentTiltX(), 0.0f, 0.01f) << "levelled out standing still";
    EXPECT_EQ(tilt->RaycastCount(), rays) << "no ground rays while standing";
}

// The same walker is tried with the player 60 m away and then 40 m away, on either side of the 50
// m limit. In the slope test no player is set and the walker tilts all the same, so a missing
// player does not switch the rays off.
TEST_F(GroundTiltTest, AWalkerFarFromThePlayerCastsNoGroundRays) {
    Slope();
    auto* player = engine::GameObject::Create("Player", *world);
    player->transform()->SetPosition({0, 0, 60});
    TransformMovementComponent* mover = nullptr;
    AIGroundNormalHandler* tilt = Walker(mover);
    tilt->SetPlayer(player->transform());
    mover->SetSpeed(3.0f);
    Frames(60);
    EXPECT_EQ(tilt->RaycastCount(), 0);
    player->transform()->SetPosition({0, 0, 40});
    Frames(60);
    EXPECT_GE(tilt->RaycastCount(), 5) << "one every 0.1 s within 50 m";
}

}  // namespace
