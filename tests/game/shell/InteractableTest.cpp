/*
 * Exercises the base behaviour of interactables and hittables through two subclasses that add
 * nothing of their own. A test puts one on a new game object, calls it directly and reads the
 * result back, without advancing a frame. Hits are followed from Hit through the OnHit listeners,
 * which run inside the call, receive the caller's own record and may change it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shell/Hittable.h"
#include "game/shell/Interactable.h"
#include "support/TestWorld.h"

namespace {

class PlainInteractable : public Interactable {};
class PlainHittable : public Hittable {};

class InteractableTest : public kvtest::WorldTest {};

TEST_F(InteractableTest, PlainInteractableHasNoNameAndIgnoresCalls) {
    auto* go = engine::GameObject::Create("Prop");
    auto* it = go->AddComponent<PlainInteractable>();
    it->SetType(InteractableTypes::Door);
    it->SetInteractionType(InteractionTypes::Open);

    EXPECT_EQ(it->GetName(), "");
    it->InitFocus();
    it->LostFocus();
    it->Interact();
    EXPECT_EQ(it->Type(), InteractableTypes::Door);
    EXPECT_EQ(it->InteractionType(), InteractionTypes::Open);
    EXPECT_EQ(it->GetOutline(), nullptr);
}

TEST_F(InteractableTest, HitWithoutListenersDoesNothing) {
    engine::LogCapture log;
    auto* target = engine::GameObject::Create("Stone")->AddComponent<PlainHittable>();
    // With no listener a hit has to be silent as well as harmless, so the log is captured before
    // the target is even created.
    EXPECT_FALSE(target->HasHitListeners());
    HitData hit(nullptr, {1, 2, 3}, 10.0f);
    target->Hit(hit);
    EXPECT_TRUE(target->IsAlive());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(InteractableTest, HitReachesEveryListenerWithTheSameMessage) {
    auto* attacker = engine::GameObject::Create("Wolf");
    auto* target = engine::GameObject::Create("Tree")->AddComponent<PlainHittable>();
    // Addresses are stored instead of copies, so the comparison with &hit shows that both
    // listeners got the very same record.
    std::vector<const HitData*> seen;
    auto a = target->OnHit.Add([&](const HitData& h) { seen.push_back(&h); });
    target->OnHit.Add([&](const HitData& h) { seen.push_back(&h); });
    EXPECT_TRUE(target->HasHitListeners());

    HitData hit(attacker, {0, 1, 0}, 7.5f);
    target->Hit(hit);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], &hit);
    EXPECT_EQ(seen[1], &hit);
    EXPECT_EQ(seen[0]->Attacker.Get(), attacker);

    target->OnHit.Remove(a);
    target->Hit(hit);
    // One listener is left after the removal, so the second hit adds one entry: 2 + 1 = 3.
    EXPECT_EQ(seen.size(), 3u);
}

// A receiver may scale the damage in place (an animal's hit zone does), and whoever handles the
// record after it sees the scaled value.
TEST_F(InteractableTest, AListenerMayScaleTheDamageForTheOnesAfterIt) {
    auto* target = engine::GameObject::Create("Wolf")->AddComponent<PlainHittable>();
    target->OnHit.Add([](HitData& h) { h.Damage *= 2.0f; });
    float seenAfter = 0.0f;
    // Relies on listeners running in the order they were added: the first doubles 7.5 to 15, and
    // this one then reads 15.
    target->OnHit.Add([&](HitData& h) { seenAfter = h.Damage; });
    HitData hit(nullptr, {}, 7.5f);
    target->Hit(hit);
    EXPECT_FLOAT_EQ(seenAfter, 15.0f);
    EXPECT_FLOAT_EQ(hit.Damage, 15.0f);
}

TEST_F(InteractableTest, HittableNamesItselfFromItsSettings) {
    auto* target = engine::GameObject::Create("Tree")->AddComponent<PlainHittable>();
    EXPECT_EQ(target->Type(), InteractableTypes::Hittable);
    EXPECT_EQ(target->GetName(), "");
    auto settings = std::make_shared<BreakableObjectSettings>();
    settings->ObjectName = "Object_PineTree";
    target->SetHitSettings(settings);
    // A key the table lacks reads as itself.
    EXPECT_EQ(target->GetName(), "Object_PineTree");
    // The component hands back the same settings object it was given, not a copy.
    EXPECT_EQ(target->HitSettings(), settings.get());
}

}  // namespace
