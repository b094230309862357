/*
 * Runs pick-ups in a simulated world: dropped loot that falls and comes to rest, the outline
 * trigger around the player, and a caught fish; a separate test covers the rarity colour table.
 * Drop builds a pick-up with its item, collider and outline, and a body where the type has one.
 * Loot stays kinematic until EnablePhysicState lets it fall, and settling, being carried or being
 * collected makes it kinematic again. The loot and trigger tests step frames, because the fall,
 * the settling delay and the trigger's late start need time to pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/text/Localization.h"
#include "game/inventory/CollectablePrefabs.h"
#include "game/inventory/CollectableRarityColorsSO.h"
#include "game/inventory/FishCollectable.h"
#include "game/inventory/Misc.h"
#include "game/inventory/OutlineCollectableHandler.h"
#include "game/inventory/PhysicalCollectable.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

// Pick-ups in a world with ground: falling, settling, and the player's outline trigger.
class CollectableWorldTest : public kvtest::InventoryTest {
protected:
    CollectableWorldTest() {
        meat = Make<Misc>("Meat");
        // A box 1 high centred at y = -0.5 has its top at 0, so loot 0.2 high comes to rest with
        // its centre near 0.1.
        auto* ground = engine::GameObject::Create("Ground");
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({50.0f, 1.0f, 50.0f});
    }
    ~CollectableWorldTest() override {
        engine::Physics::ResetSettings();
        Collectable::OnCollectItem.Clear();
        Collectable::OnCollectSound.Clear();
        FishCollectable::OnSpawnFish.Clear();
    }

    // Types not derived from PhysicalCollectable skip the body block at compile time, so T need
    // not have SetRigidbody.
    template <class T = PhysicalCollectable>
    T* Drop(engine::Vector3 at) {
        auto* go = engine::GameObject::Create("Loot");
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<T>();
        c->CollectableItem = meat;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({0.4f, 0.2f, 0.4f});
        c->SetCollider(box);
        c->SetOutline(go->AddComponent<engine::Outline>());
        c->GetOutline()->SetEnabled(false);
        if constexpr (std::is_base_of_v<PhysicalCollectable, T>) {
            auto* body = go->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            c->SetRigidbody(body);
        }
        return c;
    }

    const Misc* meat = nullptr;
};

TEST_F(CollectableWorldTest, DroppedLootFallsAndRestsKinematicOnceStillAfterTheDelay) {
    PhysicalCollectable* loot = Drop({0.0f, 2.0f, 0.0f});
    engine::Rigidbody* body = loot->GetRigidbody();
    Frames(30);
    EXPECT_EQ(loot->transform()->position().y, 2.0f) << "a placed pick-up stays where it is put";

    loot->EnablePhysicState();
    Frames(60);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_LT(loot->transform()->position().y, 1.0f) << "falling";
    // 60 + 180 = 240 frames end inside the delay although the loot already lies still; 150 more
    // pass it, so both stillness and time are needed.
    Frames(180);
    EXPECT_FALSE(body->isKinematic()) << "lying still, but the 5 s have not passed";
    EXPECT_TRUE(loot->IsSettling());
    Frames(150);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(loot->IsSettling());
    EXPECT_NEAR(loot->transform()->position().y, 0.1f, 0.03f);

    // Carried by the dog it is held; put down, it falls again.
    auto* mouth = engine::GameObject::Create("Mouth");
    mouth->transform()->SetPosition({0.0f, 0.6f, 1.0f});
    loot->EnablePhysicState();
    loot->AttachToCarrier(mouth->transform());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(loot->IsSettling());
    loot->PlaceInWorld({2.0f, 1.0f, 0.0f}, {});
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    loot->Collect();
    EXPECT_TRUE(body->isKinematic()) << "a collected one no longer falls";
    EXPECT_FALSE(loot->IsSettling());
}

TEST_F(CollectableWorldTest, ThePlayersTriggerOutlinesPickUpsWithinReachFromASecondAfterTheStart) {
    auto* player = engine::GameObject::Create("Player");
    AddCollectableOutline(player, 2.5f);
    auto* handler = player->GetComponentInChildren<OutlineCollectableHandler>();
    ASSERT_NE(handler, nullptr);
    // With a reach of 2.5 around the origin, near is about 1.4 away and far is 8. Once the player
    // stands at x = 7, near is about 6.1 away and far 1.
    Collectable* near = Drop<Collectable>({1.0f, 0.1f, 1.0f});
    Collectable* far = Drop<Collectable>({8.0f, 0.1f, 0.0f});
    Collectable* gone = Drop<Collectable>({0.0f, 0.1f, -1.0f});
    // It lies 1 away, well within reach, so it is its being collected that keeps the outline off.
    gone->Collect();
    Frames(30);
    EXPECT_FALSE(near->GetOutline()->enabled()) << "the trigger waits a second";
    Frames(45);
    EXPECT_TRUE(near->GetOutline()->enabled());
    EXPECT_FALSE(far->GetOutline()->enabled());
    EXPECT_FALSE(gone->GetOutline()->enabled());
    EXPECT_EQ(handler->OutlineList().size(), 1u);

    player->transform()->SetPosition({7.0f, 0.0f, 0.0f});
    Frames(5);
    EXPECT_FALSE(near->GetOutline()->enabled());
    EXPECT_TRUE(far->GetOutline()->enabled());
    // The player does not move here: collecting alone takes the pick-up off the handler's list.
    far->Collect();
    Frames(5);
    EXPECT_FALSE(far->GetOutline()->enabled());
    EXPECT_TRUE(handler->OutlineList().empty());
}

TEST_F(CollectableWorldTest, ACaughtFishFlapsUntilTakenAndGoesWhole) {
    auto* fish = Drop<FishCollectable>({0.0f, 0.1f, 0.0f});
    auto* animator = fish->gameObject()->AddComponent<engine::Animator>();
    fish->SetAnimator(animator);
    Collectable* announced = nullptr;
    FishCollectable::OnSpawnFish.Add([&](Collectable* c) { announced = c; });
    fish->Create();
    EXPECT_EQ(announced, fish);
    EXPECT_TRUE(animator->GetBool("Catch"));

    fish->InitializeData(std::make_shared<CollectableObjectData>());
    EXPECT_FALSE(animator->enabled()) << "a fish re-created at a load lies still";
    fish->Collect();
    // The whole object is switched off, where a plain pick-up hides its model and stays active for
    // the handler.
    EXPECT_FALSE(fish->gameObject()->activeSelf());
}

TEST(CollectableRarityColorsTest, ColoursHexAndNamesByRarity) {
    engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
    CollectableRarityColorsSO table;
    // Epic is listed twice to show that the first entry wins.
    table.RarityColors = {{WheelRarity::Rare, {0.0f, 0.5f, 1.0f, 1.0f}},
                          {WheelRarity::Epic, {0.6f, 0.2f, 0.8f, 0.5f}},
                          {WheelRarity::Epic, {1.0f, 0.0f, 0.0f, 1.0f}}};
    // Channels go from 0..1 to two hex digits in the order red, green, blue, alpha: 0.5 * 255 =
    // 127.5 rounds up to 128, hex 80, and 0.6 * 255 = 153, hex 99. A rarity missing from the table
    // falls back to opaque white and the key Default.
    struct Case {
        WheelRarity rarity;
        const char* hex;
        const char* name;
    } cases[] = {
        {WheelRarity::Rare, "0080FFFF", "Rarity_Name_Rare"},
        {WheelRarity::Epic, "9933CC80", "Rarity_Name_Epic"},
        {WheelRarity::Legendary, "FFFFFFFF", "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(table.GetHEXColor(c.rarity), c.hex);
        EXPECT_EQ(table.GetLocalizedName(c.rarity), c.name) << "a key without text reads as the key";
    }
    EXPECT_EQ(table.GetColor(WheelRarity::Default), engine::Color::white());
    // For the loaded table the length of the text is checked, not the colour, so its colours can
    // change without touching this test.
    EXPECT_EQ(CollectableRarityColorsSO::Load().GetHEXColor(WheelRarity::Default).size(), 8u);
}

}  // namespace
