/*
 * Checks how a Rigidbody stores what it is asked to do before a physics step runs. No frame is
 * simulated here: each test calls setters on one body and at once reads back its accumulated
 * forces, pending position or sleep state. The last test covers how colliders find their body and
 * what a capsule does with a bad axis.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class RigidbodyTest : public kvtest::WorldTest {
protected:
    Rigidbody* body = GameObject::Create("Crate")->AddComponent<Rigidbody>();
};

TEST_F(RigidbodyTest, ForceModesAccumulateAsForcesOrImpulsesByMass) {
    body->SetMass(2.0f);
    body->AddForce({1, 0, 0}, ForceMode::Force);
    body->AddForce({1, 0, 0}, ForceMode::Acceleration);
    body->AddForce({0, 1, 0}, ForceMode::Impulse);
    body->AddForce({0, 1, 0}, ForceMode::VelocityChange);
    body->AddTorque({0, 0, 3}, ForceMode::Impulse);
    // The mass of 2 scales the two modes that ignore mass: force is 1 + 1 * 2 = 3, and impulse is
    // likewise 1 + 1 * 2 = 3.
    EXPECT_EQ(body->accumulatedForce(), Vector3(3, 0, 0));
    EXPECT_EQ(body->accumulatedImpulse(), Vector3(0, 3, 0));
    EXPECT_EQ(body->accumulatedAngularImpulse(), Vector3(0, 0, 3));
    EXPECT_EQ(body->velocity(), Vector3::zero()) << "forces act at the physics step";
    body->ClearPendingCommands();
    EXPECT_EQ(body->accumulatedForce(), Vector3::zero());
}

TEST_F(RigidbodyTest, RelativeForcesTurnWithTheBody) {
    body->transform()->SetEulerAngles({0, 90, 0});
    // A quarter turn about Y carries the body's local +Z onto world +X, so the impulse is stored
    // in world axes.
    body->AddRelativeForce({0, 0, 1}, ForceMode::Impulse);
    EXPECT_NEAR(body->accumulatedImpulse().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body->accumulatedImpulse().z, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndSwitchingDropsPendingOnes) {
    body->AddForce({5, 0, 0});
    // The switch clears the force added while the body was still dynamic; later forces are dropped
    // on arrival.
    body->SetIsKinematic(true);
    EXPECT_EQ(body->accumulatedForce(), Vector3::zero());
    body->AddForce({5, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->accumulatedImpulse(), Vector3::zero());
    body->MovePosition({1, 2, 3});
    EXPECT_TRUE(body->hasPendingPosition());
    EXPECT_EQ(body->pendingPosition(), Vector3(1, 2, 3));
}

TEST_F(RigidbodyTest, SleepStopsTheBodyAndMotionWakesIt) {
    body->SetVelocity({1, 0, 0});
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->velocity(), Vector3::zero());
    body->SetVelocity({0, 0, 0});
    EXPECT_TRUE(body->IsSleeping()) << "a zero velocity is no motion";
    body->AddForce({0, 1, 0});
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidbodyTest, ColliderFindsTheBodyOnItselfOrAnAncestor) {
    auto* child = GameObject::Create("Lid");
    child->transform()->SetParent(body->transform());
    auto* lid = child->AddComponent<BoxCollider>();
    // The lid has no Rigidbody of its own, so the search climbs to its parent.
    EXPECT_EQ(lid->attachedRigidbody(), body);
    auto* loose = GameObject::Create("Rock")->AddComponent<SphereCollider>();
    EXPECT_EQ(loose->attachedRigidbody(), nullptr);
    auto* capsule = GameObject::Create("Pole")->AddComponent<CapsuleCollider>();
    capsule->SetDirection(7);
    EXPECT_EQ(capsule->direction(), 1) << "an axis out of range falls back to Y";
}

}  // namespace
