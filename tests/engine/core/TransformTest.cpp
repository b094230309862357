/*
 * Exercises transforms in a hierarchy: conversion between local and world space, reparenting,
 * child order and lookup, turning, and the stamp that marks pose changes. Each test builds its own
 * small tree of objects on the world fixture and reads the results back through the public
 * accessors. Parents are posed before the children are measured, because a child's world values
 * follow from its parent's.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public kvtest::WorldTest {};

TEST_F(TransformTest, WorldAndLocalThroughARotatedScaledParent) {
    auto* p = GameObject::Create("P")->transform();
    auto* c = GameObject::Create("C")->transform();
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    c->SetParent(p, false);
    c->SetLocalPosition({0, 0, 1});
    // The parent's scale makes (0,0,1) into (0,0,2), its 90 degree yaw turns that into (2,0,0),
    // and its position adds 10, giving 12.
    ExpectNear(c->position(), {12, 0, 0});
    ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
    ExpectNear(c->forward(), {1, 0, 0});
    // Directions take the rotation but not the scale: the result has length 1 although the parent
    // is scaled by 2.
    ExpectNear(p->TransformDirection(Vector3::forward()), {1, 0, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    auto* p = GameObject::Create("P")->transform();
    p->SetPosition({5, 0, 0});
    auto* a = GameObject::Create("A")->transform();
    a->SetPosition({1, 2, 3});
    // With true the world position stays and the local one is recomputed: x is 1 - 5 = -4.
    a->SetParent(p, true);
    ExpectNear(a->position(), {1, 2, 3});
    ExpectNear(a->localPosition(), {-4, 2, 3});
    auto* b = GameObject::Create("B")->transform();
    b->SetPosition({1, 2, 3});
    // With false the local numbers stay and the world position moves: x is 5 + 1 = 6.
    b->SetParent(p, false);
    ExpectNear(b->localPosition(), {1, 2, 3});
    ExpectNear(b->position(), {6, 2, 3});
    // Without a second argument the world pose is kept, so detaching leaves x at 6.
    b->SetParent(nullptr);
    ExpectNear(b->position(), {6, 2, 3});
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    auto* p = GameObject::Create("P")->transform();
    auto* a = GameObject::Create("A")->transform();
    auto* b = GameObject::Create("B")->transform();
    auto* c = GameObject::Create("C")->transform();
    for (auto* t : {a, b, c}) t->SetParent(p);
    // Moving C to the front shifts the others along: the order is now C, A, B.
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // A leaves the middle and the gap closes, giving C, B, A, so A is at index 2.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(p->Find("B"), b) << "inactive children are found";
    // With true, the lower-case name still matches the child called C.
    EXPECT_EQ(p->FindDeep("c", true), c);
    EXPECT_EQ(p->Find("Missing"), nullptr);
}

TEST_F(TransformTest, LookAtRotateAndRotateAround) {
    auto* t = GameObject::Create("T")->transform();
    t->LookAt(Vector3{0, 0, -5});
    ExpectNear(t->forward(), {0, 0, -1});
    EXPECT_NEAR(t->eulerAngles().y, 180.0f, 1e-3f);
    // Start again from no rotation, so that the next turn is not added to the 180 degrees from
    // LookAt.
    t->SetRotation(Quaternion::identity());
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->SetPosition({1, 0, 0});
    // The position swings about the origin as well: a quarter turn of yaw carries (1,0,0) to
    // (0,0,-1).
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t->position(), {0, 0, -1});
}

}  // namespace

namespace {

// Writing the pose a transform already holds is no change: its stamp (which every cache of world
// matrices and bounds compares) stays, while a write of another value raises it; world writes
// under a parent too.
TEST_F(TransformTest, AWriteOfTheHeldPoseKeepsTheStampAndAChangeRaisesIt) {
    auto* p = GameObject::Create("P")->transform();
    auto* t = GameObject::Create("T")->transform();
    p->SetPosition({3, 0, 0});
    t->SetParent(p, false);
    const Quaternion turned = Quaternion::Euler(0, 40, 0), tilted = Quaternion::Euler(10, 0, 0);
    // Each entry writes one value when given true and a different one when given false, so one
    // loop can test both repeat and change for all five setters.
    const std::vector<std::pair<std::string, std::function<void(bool)>>> writes = {
        {"local position", [&](bool again) { t->SetLocalPosition(again ? Vector3{1, 2, 3} : Vector3{1, 2, 4}); }},
        {"local rotation", [&](bool again) { t->SetLocalRotation(again ? turned : tilted); }},
        {"local scale", [&](bool again) { t->SetLocalScale(again ? Vector3{2, 2, 2} : Vector3{1, 1, 1}); }},
        {"position", [&](bool again) { t->SetPosition(again ? Vector3{5, 1, 0} : Vector3{9, 9, 9}); }},
        {"rotation", [&](bool again) { t->SetRotation(again ? tilted : turned); }},
    };
    for (const auto& [what, write] : writes) {
        // This write only puts the value in place and may raise the stamp, so the stamp is read
        // after it.
        write(true);
        const unsigned long long before = t->poseStamp();
        write(true);
        EXPECT_EQ(t->poseStamp(), before) << what;
        write(false);
        // The stamp must grow, not merely differ, so a cache can tell newer from older.
        EXPECT_GT(t->poseStamp(), before) << what;
    }
}

}  // namespace
