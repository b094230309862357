/*
 * Tests a single pick-up outside a location: collecting, coming back with time, reservation and
 * carrying by the dog, and the record it saves. The fixture makes a clock, two listed items and
 * one pick-up, and keeps what OnCollectItem announces in collected. Where time matters, a test
 * sets the clock before Collect, which stamps the hour, and then moves it forward for
 * CheckToRestore to compare. A pick-up bound to a saved record through InitializeData is checked
 * without a call, after a delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/Misc.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

// A pick-up with a model, a collider and an outline, on a clock that the test sets.
class CollectableTest : public kvtest::InventoryTest {
protected:
    CollectableTest() {
        clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        // The order of the Make calls gives the items their places in the list, Branch 0 and Stone
        // 1, which the saved ids below rely on.
        branch = Make<Misc>("Branch", ItemFilterType::Other, true);
        Make<Misc>("Stone", ItemFilterType::Other, true);
        collectable = MakeCollectable("BranchPickup", branch);
        // The handler holds this fixture's address, so the destructor has to clear the static
        // event before the fixture is gone.
        Collectable::OnCollectItem.Add([this](const Item* item, int quantity) {
            collected.emplace_back(item ? item->name : "?", quantity);
        });
        Frames(1);
    }
    ~CollectableTest() override {
        Collectable::OnCollectItem.Clear();
        Collectable::OnCollectSound.Clear();
    }

    Collectable* MakeCollectable(const std::string& name, const Item* item, int quantity = 3) {
        auto* go = engine::GameObject::Create(name);
        auto* c = go->AddComponent<Collectable>();
        auto* model = engine::GameObject::Create("Model");
        // The model is a child so that it can be hidden while the pick-up's own object stays
        // active.
        model->transform()->SetParent(go->transform(), false);
        c->CollectableItem = item;
        c->Quantity = quantity;
        c->SetModel(model);
        c->SetCollider(go->AddComponent<engine::BoxCollider>());
        c->SetOutline(go->AddComponent<engine::Outline>());
        return c;
    }

    void SetHour(int hour) { clock->SetTime(hour * TimeSystem::MinutesInHour); }
    // Needs both the model and the collider to be on, so a false result alone does not tell which
    // of them is off.
    bool Shown(Collectable* c) const { return c->GetModel()->activeSelf() && c->GetCollider()->enabled(); }

    TimeSystem* clock = nullptr;
    const Misc* branch = nullptr;
    Collectable* collectable = nullptr;
    std::vector<std::pair<std::string, int>> collected;
};

TEST_F(CollectableTest, CollectTakesTheClocksHourAnnouncesOnceAndHides) {
    int sounds = 0;
    Collectable::OnCollectSound.Add([&](const Collectable::Clip&) { ++sounds; });
    collectable->EnableOutline();
    SetHour(100);

    collectable->Collect();
    EXPECT_TRUE(collectable->IsCollected());
    EXPECT_EQ(collectable->Data()->CollectedHour, 100);
    EXPECT_EQ(collected, (std::vector<std::pair<std::string, int>>{{"Branch", 3}}));
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(collectable->GetModel()->activeSelf());
    EXPECT_FALSE(collectable->GetCollider()->enabled());
    EXPECT_FALSE(collectable->GetOutline()->enabled());
    EXPECT_TRUE(collectable->gameObject()->activeSelf()) << "the handler still finds it by its place";

    // A later hour shows whether the second call writes to the record: moving 100 to 120 would
    // delay a 48-hour return from hour 148 to 168.
    SetHour(120);
    collectable->Collect();
    EXPECT_EQ(collected.size(), 1u) << "a second collect gives nothing";
    EXPECT_EQ(collectable->Data()->CollectedHour, 100);
}

TEST_F(CollectableTest, RestoreCheckBringsBackOnlyRestorablePickUpsWhoseHoursPassed) {
    // Each case collects at hour 100. With 48 hours to wait, 147 - 100 = 47 is too early and 148 -
    // 100 = 48 is enough, so the limit itself counts; with 2 hours, 102 is enough. A pick-up that
    // cannot be restored stays gone even at hour 100000.
    struct Case {
        bool restorable;
        int hours;
        int checkHour;
        bool back;
    } cases[] = {
        {true, 48, 147, false}, {true, 48, 148, true}, {true, 48, 1000, true},
        {false, 48, 148, false}, {false, 48, 100000, false}, {true, 2, 102, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("restorable " + std::to_string(c.restorable) + ", check at hour " + std::to_string(c.checkHour));
        Collectable* pickup = MakeCollectable("Pickup", branch);
        pickup->SetCanBeRestored(c.restorable);
        pickup->SetHoursToRestore(c.hours);
        SetHour(100);
        pickup->Collect();
        SetHour(c.checkHour);
        pickup->CheckToRestore();
        EXPECT_EQ(pickup->IsCollected(), !c.back);
        EXPECT_EQ(Shown(pickup), c.back);
        if (c.back) {
            EXPECT_EQ(pickup->Data()->CollectedHour, GlobalConstants::CollectableDefaultHour);
        }
    }
}

TEST_F(CollectableTest, ABoundRecordIsCheckedOneSecondLater) {
    // At hour 300 the old record is 100 hours past and the recent one 10, on either side of the
    // default wait of 48 hours.
    SetHour(300);
    auto old = std::make_shared<CollectableObjectData>();
    old->Collect(200);
    auto recent = std::make_shared<CollectableObjectData>();
    recent->Collect(290);
    Collectable* restorable = MakeCollectable("Old", branch);
    restorable->SetCanBeRestored(true);
    Collectable* other = MakeCollectable("Recent", branch);
    other->SetCanBeRestored(true);
    Frames(1);

    restorable->InitializeData(old);
    other->InitializeData(recent);
    EXPECT_EQ(restorable->Data(), old) << "the collectable writes into the saved record";
    Frames(30);
    EXPECT_TRUE(Shown(other)) << "nothing is hidden before the check";
    Frames(40);
    EXPECT_TRUE(Shown(restorable));
    EXPECT_FALSE(old->IsCollected()) << "the saved record is reset with it";
    EXPECT_FALSE(Shown(other));
    EXPECT_TRUE(recent->IsCollected());
}

TEST_F(CollectableTest, TheDogsReservationKeepsThePlayerFromCollecting) {
    collectable->EnableOutline();
    ASSERT_TRUE(collectable->TryReserveForDog());
    EXPECT_TRUE(collectable->IsReservedByDog());
    EXPECT_FALSE(collectable->GetCollider()->enabled());
    EXPECT_FALSE(collectable->GetOutline()->enabled());
    EXPECT_FALSE(collectable->TryReserveForDog()) << "reserved once";

    // A reserved pick-up ignores Collect altogether: it is not marked as collected and no item is
    // announced.
    collectable->Collect();
    EXPECT_FALSE(collectable->IsCollected());
    EXPECT_TRUE(collected.empty());

    collectable->ReleaseDogReservation();
    EXPECT_FALSE(collectable->IsReservedByDog());
    EXPECT_TRUE(collectable->GetCollider()->enabled());
    collectable->Collect();
    EXPECT_FALSE(collectable->TryReserveForDog()) << "collected";
    EXPECT_FALSE(MakeCollectable("Nothing", nullptr)->TryReserveForDog()) << "gives nothing";
}

TEST_F(CollectableTest, CarriedByTheDogItSavesWhereItWasTakenAndIsPutDownWhereTheDogDrops) {
    engine::Transform* self = collectable->transform();
    self->SetPosition({4.0f, 1.0f, -2.0f});
    self->SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto* dog = engine::GameObject::Create("Dog");
    dog->transform()->SetPosition({10.0f, 0.0f, 10.0f});
    auto* mouth = engine::GameObject::Create("Mouth");
    mouth->transform()->SetParent(dog->transform(), false);
    // The anchor's world position is (10, 0.5, 10.6), far from where the pick-up was taken, so the
    // saved position below shows which of the two is stored.
    mouth->transform()->SetLocalPosition({0.0f, 0.5f, 0.6f});

    collectable->AttachToCarrier(nullptr);
    EXPECT_FALSE(collectable->IsAttachedToCarrier()) << "no anchor, nothing happens";

    ASSERT_TRUE(collectable->TryReserveForDog());
    collectable->AttachToCarrier(mouth->transform());
    EXPECT_EQ(self->parent(), mouth->transform());
    EXPECT_EQ(self->localPosition(), engine::Vector3{});
    EXPECT_FALSE(collectable->GetCollider()->enabled());
    // Carrying keeps the collider off by itself, so giving up the reservation must not switch it
    // on again.
    collectable->ReleaseDogReservation();
    EXPECT_FALSE(collectable->GetCollider()->enabled()) << "still in the dog's mouth";
    ASSERT_TRUE(collectable->TryReserveForDog());

    // GetSaveData reports the pose from before the pick-up was attached, so a save made during the
    // carry leaves it where it was taken.
    auto saved = collectable->GetSaveData();
    EXPECT_EQ(saved->Pos, LightVector3(4.0f, 1.0f, -2.0f));
    EXPECT_EQ(saved->Rot, LightVector3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(saved->ID, 0) << "the branch is the list's first item";

    // Putting it down detaches it, ends the reservation made again above, shows it and makes the
    // new spot the one to save.
    collectable->PlaceInWorld({7.0f, 0.25f, 3.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(self->parent(), nullptr);
    EXPECT_EQ(self->position(), (engine::Vector3{7.0f, 0.25f, 3.0f}));
    EXPECT_FALSE(collectable->IsReservedByDog());
    EXPECT_TRUE(Shown(collectable));
    EXPECT_EQ(collectable->GetSaveData()->Pos, LightVector3(7.0f, 0.25f, 3.0f));

    collectable->Collect();
    EXPECT_EQ(collected.size(), 1u) << "the player picks it up as any other";
}

TEST_F(CollectableTest, AnItemTheListLacksIsSavedAsMinusOne) {
    // This item is never added to the list, so the search for its index finds nothing; the id
    // saved is a place in the list, not a property of the item.
    Misc stray;
    stray.name = "Stray";
    EXPECT_EQ(MakeCollectable("Stray", &stray)->GetSaveData()->ID, -1);
    EXPECT_EQ(MakeCollectable("Stone", list->GetItem(1))->GetSaveData()->ID, 1);
}

}  // namespace
