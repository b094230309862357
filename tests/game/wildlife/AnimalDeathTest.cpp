/*
 * Kills hares on a simulated clock and checks what follows: loot after a delay, then sinking, then
 * the corpse being handed back. The fixture subscribes to two static events, so dropped items end
 * up in `drops` and finished corpses in `handedBack`, and the tests compare those lists after
 * advancing time. A test builds an animal with Hare, kills it with Kill and runs frames with
 * Seconds. When a dog is to fetch the prey, the reservation has to come before the kill, because a
 * dead animal refuses it, and the loot and sinking then wait for the dog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CollectablePrefabs.h"
#include "game/inventory/Item.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/AnimalDeathHandler.h"
#include "game/wildlife/BloodSplat.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "support/TestWorld.h"

namespace {

// Raises the loot factor to 1.5 once it is added to the world, which makes odd quantities land on
// a half and so exercises the rounding.
class Butcher : public SkillSystem {
public:
    float LootCoef() const override { return 1.5f; }
};

// An empty behaviour is enough to hold a reservation, since the tests only need something that can
// be destroyed or switched off.
class Dog : public engine::Behaviour {};

// A copy by value of what the event reported, so the checks do not depend on what later happens to
// the pickup itself.
struct Drop {
    std::string item;
    int quantity;
    engine::Vector3 position;
};

class AnimalDeathTest : public kvtest::WorldTest {
protected:
    // A hare that drops its loot 2 s after death and starts to sink 3 s after that.
    AnimalDeathTest() {
        // The prefab registry is shared between tests, so each set is registered only if one of
        // its names is still absent.
        if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
        if (!engine::PrefabRegistry::Has("Pickup_RawMeat")) RegisterCollectablePrefabs();
        if (!engine::PrefabRegistry::Has("BloodDrop")) RegisterWildlifePrefabs();
        config.Name = "Hare";
        config.Health = {{Difficulties::Normal, 10}};
        config.DeathSettings.TimeToDropLoot = 2.0f;
        config.DeathSettings.TimeToDisappear = 3.0f;
        config.DeathSettings.LootSettingsList = {{"RawMeat", 1, 1.0f, "Pickup_RawMeat"}, {"SkinRabbit", 3, 0.2f, "Pickup_SkinRabbit"}};
        config.Blood.Amount = 0;
        dropToken = AnimalDeathHandler::OnDropLoot.Add([this](Collectable* c) {
            // A pickup without an item is recorded under an empty name, which fails the name check
            // instead of dereferencing null.
            drops.push_back({c->CollectableItem ? c->CollectableItem->name : "", c->Quantity, c->transform()->position()});
        });
        hiddenToken = AnimalDeathHandler::OnDeathDeactivate.Add([this](AIController* a) { handedBack.push_back(a); });
    }
    ~AnimalDeathTest() override {
        // The events are static and outlive the fixture, while the lambdas hold `this`. They are
        // removed before the world goes, so nothing can call into a dying fixture.
        AnimalDeathHandler::OnDropLoot.Remove(dropToken);
        AnimalDeathHandler::OnDeathDeactivate.Remove(hiddenToken);
        world.reset();
        SingletonInstances::ClearAll();
    }

    // Each call points `handler` at the new hare, so a test that builds a second one loses its way
    // to the first one's handler. The parts are connected before Create runs.
    AIController* Hare(engine::Vector3 at = {4, 0, 4}) {
        auto* root = engine::GameObject::Create("Hare", *world);
        root->transform()->SetPosition(at);
        auto* controller = root->AddComponent<AIController>();
        controller->SetConfig(&config);
        auto* health = root->AddComponent<AIHealthHandler>();
        health->SetController(controller);
        controller->SetParts(health, nullptr, nullptr);
        auto* body = engine::CreatePrimitive(engine::PrimitiveType::Box, "Body");
        body->transform()->SetParent(root->transform(), false);
        body->AddComponent<engine::BoxCollider>();
        handler = root->AddComponent<AnimalDeathHandler>();
        handler->SetController(controller);
        controller->Create();
        return controller;
    }
    // Takes 1000 from a hare of 10 points directly at the health, without going through hit data
    // or an attacker.
    void Kill(AIController* animal) { animal->Health()->GetHealth().DecreaseHealth(1000.0f); }
    // Runs steps of 0.1 s; adding 0.5 rounds to the nearest count where a plain cast would cut
    // off. For 1.9 s this gives 19.5, so 19 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }
    bool BodyShown(AIController* animal) const {
        return animal->GetComponentInChildren<engine::MeshRenderer>(true)->enabled();
    }

    // The controllers are given the address of this member. It stays valid for them because the
    // destructor resets the world before the members are destroyed.
    AnimalConfig config;
    AnimalDeathHandler* handler = nullptr;
    std::vector<Drop> drops;
    std::vector<AIController*> handedBack;
    int dropToken = 0;
    int hiddenToken = 0;
};

// A half goes to the even neighbour: 1 x 1.5 = 1.5 gives 2, 3 x 1.5 = 4.5 gives 4 and not 5, and 5
// x 1.5 = 7.5 gives 8. A factor of 1 changes nothing and zero stays zero.
TEST_F(AnimalDeathTest, TheButchersFactorRoundsHalvesToTheEvenCount) {
    struct Case {
        int quantity;
        float coef;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{1, 1.5f, 2}, {3, 1.5f, 4}, {5, 1.5f, 8}, {3, 1.0f, 3}, {0, 1.5f, 0}})
        EXPECT_EQ(AnimalDeathHandler::LootQuantity(c.quantity, c.coef), c.expected) << c.quantity << " x " << c.coef;
}

// On the clock since death, the loot is absent at 1.9 s and present at 2.1 s, sinking has begun by
// 5.2 s, the corpse lies 2 m down at 10.3 s but is still kept, and by 11.3 s it has been handed
// back.
TEST_F(AnimalDeathTest, EveryLootRowDropsAboveTheCorpseThenItSinksAndIsHandedBack) {
    engine::GameObject::Create("Skills", *world)->AddComponent<Butcher>();
    AIController* hare = Hare();
    Kill(hare);
    Seconds(1.9f);
    EXPECT_TRUE(drops.empty());
    Seconds(0.2f);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].item, "RawMeat");
    // The rows of 1 and 3 become 1.5 and 4.5 under the Butcher's factor, hence 2 and 4.
    EXPECT_EQ(drops[0].quantity, 2);
    EXPECT_EQ(drops[1].item, "SkinRabbit");
    EXPECT_EQ(drops[1].quantity, 4);
    for (const Drop& d : drops) {
        // The check allows a metre of scatter around the corpse on each horizontal axis.
        EXPECT_NEAR(d.position.x, 4.0f, 1.0f);
        EXPECT_NEAR(d.position.z, 4.0f, 1.0f);
    }
    EXPECT_FALSE(handler->IsSinking());
    Seconds(3.1f);
    EXPECT_TRUE(handler->IsSinking());
    Seconds(5.1f);
    EXPECT_NEAR(hare->transform()->position().y, -2.0f, 1e-4f);
    EXPECT_TRUE(handedBack.empty());
    Seconds(1.0f);
    EXPECT_EQ(handedBack, std::vector<AIController*>{hare});
    EXPECT_EQ(drops.size(), 2u);
}

// The 11.1 s are the loot delay, the wait before sinking and the sinking itself, so an empty loot
// list must not stop the sequence halfway.
TEST_F(AnimalDeathTest, WithoutLootOrBloodTheCorpseStillSinksAndIsHandedBack) {
    config.DeathSettings.LootSettingsList.clear();
    AIController* hare = Hare();
    Kill(hare);
    EXPECT_TRUE(engine::FindObjectsOfType<BloodSplat>().empty());
    Seconds(2.0f + 3.0f + 6.1f);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(handedBack, std::vector<AIController*>{hare});
}

TEST_F(AnimalDeathTest, TheDogsPreyWaitsForTheDogAndDropsItsLootOnce) {
    AIController* hare = Hare();
    EXPECT_TRUE(handler->TryReserveForDog());
    EXPECT_FALSE(handler->TryReserveForDog()) << "already reserved";
    Kill(hare);
    // Without a transform to carry it, the corpse is hidden where it lies until the dog is done.
    handler->EnableDeferredDogLootDrop(nullptr);
    EXPECT_FALSE(BodyShown(hare));
    // Far longer than the 11 s or so after which an unreserved corpse would be gone, so the empty
    // lists show that the timers are really held.
    Seconds(30.0f);
    EXPECT_TRUE(drops.empty());
    EXPECT_FALSE(handler->IsSinking());
    EXPECT_TRUE(handedBack.empty());

    // The first completion drops the loot and ends the reservation. The repeated call and the
    // forced drop both return false, so the loot cannot come out twice.
    EXPECT_TRUE(handler->CompleteDeferredDogLootDrop({1, 0, 1}));
    EXPECT_FALSE(handler->CompleteDeferredDogLootDrop({1, 0, 1}));
    EXPECT_FALSE(handler->ForceDropDeferredLootAt({1, 0, 1}));
    ASSERT_EQ(drops.size(), 2u);
    // The hare died at x = 4, so a drop within 1 m of x = 1 can only come from the position passed
    // in.
    EXPECT_NEAR(drops[0].position.x, 1.0f, 1.0f);
    EXPECT_FALSE(handler->IsReservedByDog());
    // The wait before sinking counts from the late drop and not from the death.
    Seconds(3.0f + 6.1f);
    EXPECT_EQ(handedBack, std::vector<AIController*>{hare});
    EXPECT_EQ(drops.size(), 2u);

    AIController* dead = Hare();
    Kill(dead);
    EXPECT_FALSE(handler->TryReserveForDog()) << "a dead animal is no prey";
}

// A live dog that keeps its prey keeps the wait; a dog that is destroyed or switched off before it
// puts the prey down no longer holds it: the loot drops where the corpse is, and it sinks.
TEST_F(AnimalDeathTest, ADogThatGoesAwayEndsTheWaitForItsPrey) {
    struct Case {
        const char* what;
        bool carried;
        int ending;  // 0 keeps the dog, 1 destroys it, 2 switches it off
        bool dropped;
    };
    const std::vector<Case> cases = {
        {"kept", true, 0, false},
        {"destroyed, carrying it", true, 1, true},
        {"destroyed, the corpse hidden", false, 1, true},
        {"switched off", false, 2, true},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so what the previous case recorded is cleared first.
        SCOPED_TRACE(c.what);
        drops.clear();
        handedBack.clear();
        auto* dogObject = engine::GameObject::Create("Dog", *world);
        dogObject->transform()->SetPosition({8, 0, 8});
        auto* dog = dogObject->AddComponent<Dog>();
        auto* anchor = engine::GameObject::Create("Mouth", *world);
        anchor->transform()->SetParent(dogObject->transform(), false);
        AIController* hare = Hare();
        ASSERT_TRUE(handler->TryReserveForDog(dog));
        Kill(hare);
        handler->EnableDeferredDogLootDrop(c.carried ? anchor->transform() : nullptr);
        // The corpse hangs below the dog's mouth only when a transform was passed.
        EXPECT_EQ(hare->transform()->parent() == anchor->transform(), c.carried);
        Seconds(3.0f);
        if (c.ending == 1) world->Destroy(dogObject);
        if (c.ending == 2) dog->SetEnabled(false);
        // Two frames are enough for the handler to notice that its dog is gone.
        Seconds(0.2f);
        EXPECT_EQ(drops.size(), c.dropped ? 2u : 0u);
        // A carried corpse is a descendant of the dog, so it survives only if it is taken off
        // before the dog's children are destroyed.
        EXPECT_FALSE(hare->IsDestroyed()) << "the corpse does not go with the dog";
        Seconds(3.0f + 6.1f);
        EXPECT_EQ(handedBack.size(), c.dropped ? 1u : 0u);
        // Put down from the dog's mouth it shows again; a corpse hidden for the dog stays hidden.
        if (c.dropped) {
            EXPECT_EQ(BodyShown(hare), c.carried);
        }
        world->Destroy(hare->gameObject());
        // In the destroyed cases the dog is already gone and must not be destroyed a second time.
        if (c.ending != 1) world->Destroy(dogObject);
        Frames(1);
    }
}

}  // namespace
