#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/anim/AnimationPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerTest.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BreakablePrefabs.h"
#include "game/world/DestroyableCrate.h"
#include "game/world/FallingTree.h"
#include "game/world/Rock.h"
#include "game/world/Tree.h"
#include "game/world/TreeCatcher.h"

namespace {

using engine::Vector3;

class BreakableObjectTest : public kvtest::PlayerTest {
protected:
    BreakableObjectTest() {
        if (!engine::PrefabRegistry::Has("Model")) engine::RegisterAnimationPrefabs();
        if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
        if (!engine::PrefabRegistry::Has("Pine")) RegisterBreakablePrefabs();
        clock = engine::GameObject::Create("TimeSystem", *world)->AddComponent<TimeSystem>();
        Settings::Current().Sound = true;
    }
    ~BreakableObjectTest() override {
        Settings::Current().Sound = true;
        Tree::OnBreakTree.Clear();
    }

    template <class T>
    T* Make(const char* prefab, Vector3 at) {
        return engine::Instantiate(prefab, at)->GetComponent<T>();
    }
    void AtHour(int hour) { clock->SetTime(hour * 60); }
    static void Strike(BreakableObject* target, float damage, Vector3 at = {}) {
        HitData hit(nullptr, at, damage);
        target->Hit(hit);
    }
    // A tuning of its own: 100 health, back after 24 hours, whatever the difficulty.
    static std::shared_ptr<BreakableObjectSettings> Tuning() {
        auto s = std::make_shared<BreakableObjectSettings>();
        s->ObjectName = "Object_Pine";
        s->Health = {{Difficulties::Easy, 100}};
        s->RestoreHours = {{Difficulties::Easy, 24}};
        return s;
    }
    Tree* Pine(Vector3 at = {5, 0, 5}) {
        Tree* tree = Make<Tree>("Pine", at);
        tree->SetHitSettings(Tuning());
        tree->InitializeData(std::make_shared<BreakableObjectData>(100.0f, 100.0f));
        return tree;
    }

    TimeSystem* clock = nullptr;
};

// Broken at hour 30 with 24 restore hours: still broken at 53, whole at 54 (the elapsed hours
// equal to the limit restore), and whole again it breaks again, with the hour of the new blow.
TEST_F(BreakableObjectTest, ComesBackOnceTheRestoreHoursHavePassedAndBreaksAgain) {
    struct Case {
        int checkHour;
        bool whole;
    };
    for (const Case c : {Case{31, false}, Case{53, false}, Case{54, true}, Case{200, true}}) {
        SCOPED_TRACE(c.checkHour);
        Tree* tree = Pine();
        AtHour(30);
        Strike(tree, 100.0f);
        ASSERT_FALSE(tree->IsAlive());
        EXPECT_EQ(tree->Data()->DestroyHour, 30);
        AtHour(c.checkHour);
        tree->CheckToRestore();
        EXPECT_EQ(tree->IsAlive(), c.whole);
        EXPECT_EQ(tree->RaycastCollider()->enabled(), c.whole);
        if (!c.whole) continue;
        EXPECT_EQ(tree->Data()->Health, 100.0f);
        EXPECT_EQ(tree->Data()->DestroyHour, 30);  // kept until the next break
        Strike(tree, 60.0f);
        EXPECT_TRUE(tree->IsAlive());
        Strike(tree, 60.0f);
        EXPECT_FALSE(tree->IsAlive());
        EXPECT_EQ(tree->Data()->DestroyHour, c.checkHour);
    }
}

// A blow far beyond the health breaks once, stamped with that blow's hour; later blows on the
// broken object change nothing.
TEST_F(BreakableObjectTest, AnOverkillBlowBreaksOnceWithItsHour) {
    Tree* tree = Pine();
    int felled = 0;
    Tree::OnBreakTree.Add([&] { ++felled; });
    AtHour(41);
    Strike(tree, 1e6f);
    AtHour(42);
    Strike(tree, 1e6f);
    EXPECT_EQ(felled, 1);
    EXPECT_EQ(tree->Data()->Health, 0.0f);
    EXPECT_EQ(tree->Data()->DestroyHour, 41);
}

// The order inside one lethal blow: the hit listeners, then the break (which already knows where
// the blow landed), then the record and the bar's update with nothing left.
TEST_F(BreakableObjectTest, OneBlowRunsItsStepsInOrder) {
    Tree* tree = Pine();
    std::vector<std::string> steps;
    tree->OnHit.Add([&](HitData&) { steps.push_back("hit:" + std::to_string(tree->Data()->Health)); });
    auto disable = BreakableObject::OnDisableHealthView.Add([&] {
        steps.push_back("break at " + std::to_string(tree->LastForcePosition().y));
    });
    auto update = BreakableObject::OnUpdateHealth.Add([&](float v) {
        steps.push_back("bar:" + std::to_string(v) + " record:" + std::to_string(tree->Data()->Health));
    });
    Strike(tree, 40.0f, {5, 1, 5});
    Strike(tree, 70.0f, {5, 2, 5});
    BreakableObject::OnDisableHealthView.Remove(disable);
    BreakableObject::OnUpdateHealth.Remove(update);
    EXPECT_EQ(steps, (std::vector<std::string>{"hit:100.000000", "bar:0.600000 record:60.000000", "hit:60.000000",
                                               "break at 2.000000", "bar:0.000000 record:0.000000"}));
}

// The bar shows the name and the health while the player looks; looking away hides it only
// from a whole object, since a broken one hid it as it broke.
TEST_F(BreakableObjectTest, LookingAwayHidesTheBarOfAWholeObjectOnly) {
    Tree* tree = Pine();
    std::vector<std::string> bar;
    auto shown = BreakableObject::OnInitializeHealthView.Add(
        [&](const std::string& name, float v) { bar.push_back("show " + name + " " + std::to_string(v)); });
    auto hidden = BreakableObject::OnDisableHealthView.Add([&] { bar.push_back("hide"); });
    tree->InitFocus();
    tree->LostFocus();
    Strike(tree, 100.0f);
    tree->LostFocus();
    BreakableObject::OnInitializeHealthView.Remove(shown);
    BreakableObject::OnDisableHealthView.Remove(hidden);
    // The last hide is the break's own.
    EXPECT_EQ(bar, (std::vector<std::string>{"show " + tree->GetName() + " 1.000000", "hide", "hide"}));
}

// With the sound option off a blow still throws its chips, but plays no clip.
TEST_F(BreakableObjectTest, WithSoundOffBlowsShowParticlesButPlayNoClips) {
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound);
        Settings::Current().Sound = sound;
        Rock* rock = Make<Rock>("Boulder", {sound ? 10.0f : -10.0f, 0, 10});
        auto* source = rock->GetComponent<engine::AudioSource>();
        auto* fx = rock->GetComponentInChildren<engine::ParticleSystem>();
        Strike(rock, 1.0f);
        Strike(rock, 100.0f);
        EXPECT_TRUE(fx->isPlaying());
        EXPECT_EQ(source->oneShotCount(), sound ? 3 : 0);  // two hits and the break
    }
}

// The push over is 18000 x up x d: a tree felled by a player standing north of it falls south;
// felled from the trunk's own place it gets no push at all.
TEST_F(BreakableObjectTest, ATreeFallsAwayFromThePlayer) {
    EXPECT_EQ(Tree::BreakTorque({0, 0, 5}, {0, 0, 0}), Vector3(-18000.0f, 0, 0));
    EXPECT_EQ(Tree::BreakTorque({3, 1, -2}, {3, 7, -2}), Vector3(0, 0, 0));

    Build();
    Tree* tree = Pine({0, 0, 0});
    player->transform()->SetPosition({0, 0, 3});
    Frames(2);
    Strike(tree, 100.0f);
    Frames(180);
    engine::Transform* trunk = tree->Trunk()->transform();
    EXPECT_LT(trunk->up().z, -0.5f) << "its top points south";
    EXPECT_LT(trunk->up().y, 0.6f) << "and it lies low";
}

// A blow knocks off the damage's share of the boards, rounded up, nearest first (the earlier on a
// tie); once none are left a blow knocks off nothing.
TEST_F(BreakableObjectTest, ACrateLosesBoardsInProportionToTheDamageNearestFirst) {
    EXPECT_EQ(DestroyableCrate::PiecesForDamage(25.0f, 100.0f, 12), 3);
    EXPECT_EQ(DestroyableCrate::PiecesForDamage(30.0f, 100.0f, 12), 4);
    EXPECT_EQ(DestroyableCrate::PiecesForDamage(0.0f, 100.0f, 12), 0);
    EXPECT_EQ(DestroyableCrate::PiecesForDamage(1e9f, 100.0f, 12), 12);

    auto* crate = Make<DestroyableCrate>("LootCrate", {0, 0, 0});
    crate->SetHitSettings(Tuning());
    crate->InitializeData(std::make_shared<BreakableObjectData>(1200.0f, 1200.0f));
    std::vector<engine::Rigidbody*> boards = crate->AttachedPieces();
    ASSERT_EQ(boards.size(), 12u);
    // Boards 0 and 3 are the lowest of the front and the back: a blow between them is a tie.
    Strike(crate, 100.0f, {0, boards[0]->transform()->position().y, 0});
    std::vector<engine::Rigidbody*> left = crate->AttachedPieces();
    ASSERT_EQ(left.size(), 11u);
    EXPECT_EQ(std::count(left.begin(), left.end(), boards[0]), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), boards[3]), 1);
    EXPECT_FALSE(boards[0]->isKinematic());
    // Straight at the front's top board: it goes first of three.
    Strike(crate, 300.0f, boards[2]->transform()->position());
    left = crate->AttachedPieces();
    EXPECT_EQ(left.size(), 8u);
    EXPECT_EQ(std::count(left.begin(), left.end(), boards[2]), 0);
    Strike(crate, 900.0f, {});
    EXPECT_TRUE(crate->AttachedPieces().empty());
    Strike(crate, 50.0f, {});
    EXPECT_TRUE(crate->AttachedPieces().empty());
}

// A crate that breaks while its scene is loaded, and comes back at the start of a later time
// skip, is whole to look at again: its boards are made anew where they were, its loot closed.
TEST_F(BreakableObjectTest, ACrateRestoredDuringASkipIsSeenAgain) {
    auto* crate = Make<DestroyableCrate>("LootCrate", {0, 0, 0});
    crate->SetHitSettings(Tuning());
    engine::Transform* whole = crate->transform()->Find("Whole");
    const Vector3 firstBoard = crate->AttachedPieces()[0]->transform()->localPosition();
    AtHour(10);
    for (int i = 0; i < 3 && crate->IsAlive(); ++i) Strike(crate, 2.0f, crate->transform()->position());
    ASSERT_FALSE(crate->IsAlive());
    EXPECT_FALSE(whole->gameObject()->activeSelf());
    Frames(21 * 60, 1.0f / 60.0f);  // the boards that flew off are gone
    AtHour(200);
    crate->CheckToRestore();
    EXPECT_TRUE(crate->IsAlive());
    EXPECT_TRUE(whole->gameObject()->activeSelf());
    ASSERT_EQ(crate->AttachedPieces().size(), 12u);
    EXPECT_EQ(crate->AttachedPieces()[0]->transform()->localPosition(), firstBoard);
    EXPECT_TRUE(crate->RaycastCollider()->enabled());
    for (int i = 0; i < 3 && crate->IsAlive(); ++i) Strike(crate, 2.0f, crate->transform()->position());
    EXPECT_FALSE(crate->IsAlive()) << "and it breaks again";
}

// A felled trunk falling on a standing pine fells it, and the player gets that pine's yield
// (its Easy health over the number of yields, per item) when the weight allows it; with a full
// grid nothing is stored and he is told why.
TEST_F(BreakableObjectTest, ATrunkFellsTheTreeItFallsOnAndThePlayerGetsItsYield) {
    Build();
    InventoryManager* inventory = manager->Inventory();
    const ItemsContent& items = ItemsContent::Game();
    const Item* wood = items.Find("Wood");
    const Item* branch = items.Find("Branch");
    const Item* knife = items.Find("Knife");
    for (bool fullGrid : {true, false}) {
        SCOPED_TRACE(fullGrid);
        if (fullGrid)
            while (inventory->Add(knife, 1, 100.0f)) {
            }
        else
            inventory->Remove(knife, inventory->GetItemCount(knife), false);
        const int woodBefore = inventory->GetItemCount(wood);
        std::vector<std::string> thoughts;
        auto token = InventoryManager::OnCallThought.Add([&](const std::string& t) { thoughts.push_back(t); });
        Tree* felled = Make<Tree>("Pine", {fullGrid ? 20.0f : -20.0f, 0, 20});
        Tree* standing = Make<Tree>("Pine", {fullGrid ? 22.0f : -22.0f, 0, 20});
        Strike(felled, 1000.0f);
        standing->GetComponent<TreeCatcher>()->Catch(felled->Trunk()->gameObject());
        InventoryManager::OnCallThought.Remove(token);
        EXPECT_FALSE(standing->IsAlive());
        // 10 health, wood and branches: five of each.
        EXPECT_EQ(inventory->GetItemCount(wood) - woodBefore, fullGrid ? 0 : 5);
        if (!fullGrid) {
            EXPECT_EQ(inventory->GetItemCount(branch), 5);
        }
        EXPECT_EQ(thoughts.empty(), !fullGrid);
        // A standing trunk, or one of a tree already down, fells nothing.
        Tree* third = Make<Tree>("Pine", {fullGrid ? 24.0f : -24.0f, 0, 20});
        third->GetComponent<TreeCatcher>()->Catch(Make<Tree>("Pine", {0, 0, 40})->Trunk()->gameObject());
        EXPECT_TRUE(third->IsAlive());
    }
}

// A broken record loaded into a whole-looking rock or crate shows the broken look within a second:
// nothing to see, nothing the look ray finds.
TEST_F(BreakableObjectTest, ABrokenRecordLoadsAsTheBrokenLook) {
    AtHour(100);
    auto broken = [] {
        auto record = std::make_shared<BreakableObjectData>(0.0f, 12.0f);
        record->DestroyHour = 99;
        return record;
    };
    Rock* rock = Make<Rock>("Boulder", {0, 0, 0});
    auto* crate = Make<DestroyableCrate>("LootCrate", {3, 0, 0});
    rock->InitializeData(broken());
    crate->InitializeData(broken());
    Frames(70);
    EXPECT_FALSE(rock->transform()->Find("Model")->gameObject()->activeSelf());
    EXPECT_FALSE(rock->RaycastCollider()->enabled());
    EXPECT_FALSE(crate->transform()->Find("Whole")->gameObject()->activeSelf());
    EXPECT_FALSE(crate->RaycastCollider()->enabled());
}

// The rock's pieces fly from the last blow, faster the farther they were from it.
TEST_F(BreakableObjectTest, RockPiecesFlyFromTheLastBlow) {
    EXPECT_EQ(Rock::PieceVelocity({2, 0, 0}, {0, 0, 0}), Vector3(1.2f, 0, 0));  // 1 x 4 x 0.3
    EXPECT_EQ(Rock::PieceVelocity({0, 0, 0}, {0, 0, 0}), Vector3(0, 0, 0));
    Rock* rock = Make<Rock>("Boulder", {0, 0, 0});
    Strike(rock, 100.0f, {3, 0.5f, 0});
    for (const auto& piece : rock->Pieces()) {
        const Vector3 away = piece.Get()->transform()->position() - Vector3(3, 0.5f, 0);
        EXPECT_GT(Vector3::Dot(piece.Get()->velocity(), away), 0.0f);
    }
    EXPECT_TRUE(rock->transform()->Find("Pieces")->gameObject()->activeSelf());
}

}  // namespace
