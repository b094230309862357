/*
 * Drives item use through ItemUsageController with a real inventory: eating, taking things in hand
 * and repairing. The fixture defines five items and records consumed food from the static
 * OnConsumeItem event. Each test stocks the inventory, finds a slot with Stored() and hands it to
 * Use() or Repair(), then reads the counts, the active slot or the conditions back. The events are
 * static and outlive a test, so listeners have to be taken off again when the fixture goes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/inventory/Food.h"
#include "game/inventory/ItemUsageController.h"
#include "game/inventory/Repair.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using kvtest::InventoryManagerTest;

class ItemUsageTest : public InventoryManagerTest {
protected:
    ItemUsageTest() {
        stew = Def<Food>("Stew", ItemFilterType::Food, true, 0.5f);
        axe = MakeTool("Axe", ToolTypes::Axe);
        knife = MakeWeapon("Knife", WeaponTypes::Knife);
        bullets = MakeWeapon("RifleBullets", WeaponTypes::Rifle, ItemFilterType::Ammunition);
        kit = Def<Repair>("ToolKit", ItemFilterType::Other);
        kit->RepairSize = 40;
        kit->LossPerUse = 25;
        // The handler captures this fixture, so the handle from Add is kept for the destructor to
        // remove exactly this listener.
        eaten = ItemUsageController::OnConsumeItem.Add([this](const Item* item) { consumed.push_back(item); });
    }
    ~ItemUsageTest() override {
        ItemUsageController::OnConsumeItem.Remove(eaten);
        ItemUsageController::OnConsume.Clear();
    }
    // A condition of 0 means any condition will do. Another value has to match, which is how the
    // two axes at 100 and 60 are told apart.
    InventoryManager::SlotPtr Stored(const Item* item, float condition = 0.0f) const {
        return InventoryManager::TryToGetContainableItem(inventory->Items(), item, condition != 0.0f, condition);
    }

    Food* stew = nullptr;
    Tool* axe = nullptr;
    Weapon* knife = nullptr;
    Weapon* bullets = nullptr;
    Repair* kit = nullptr;
    std::vector<const Item*> consumed;
    int eaten = 0;
};

// Health and the needs each reply once; one unit goes and one event comes however many take it.
TEST_F(ItemUsageTest, FoodIsEatenOnceWhenAnyListenerAppliesIt) {
    using R = ConsumeResult;
    struct Case {
        const char* what;
        std::vector<R> replies;
        int left;
        int events;
    };
    const Case cases[] = {
        {"hunger full, thirst not", {R::Full, R::Apply}, 2, 1},
        {"every listener takes it", {R::Apply, R::Apply, R::Apply}, 2, 1},
        {"nobody wants it", {R::Full, R::NotTarget, R::Full}, 3, 0},
        {"nobody listens", {}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemUsageController::OnConsume.Clear();
        for (R reply : c.replies)
            ItemUsageController::OnConsume.Add(
                [reply](const Slot&, const std::function<void(ConsumeResult)>& answer) { answer(reply); });
        consumed.clear();
        // Asking for 99 units empties what the last case left, so each case starts from exactly 3.
        inventory->Remove(stew, 99, false);
        ASSERT_TRUE(inventory->Add(stew, 3, 100.0f));
        // Use() returns true even when nobody applies the food, so only the count and the event
        // show whether it was eaten.
        EXPECT_TRUE(inventory->Usage().Use(Stored(stew)));
        EXPECT_EQ(inventory->GetItemCount(stew), c.left);
        EXPECT_EQ(consumed.size(), static_cast<std::size_t>(c.events));
        if (c.events) {
            EXPECT_EQ(consumed.front(), stew);
        }
    }
}

TEST_F(ItemUsageTest, TheHandChangesAtMostEverySixTenthsOfASecondAndNotToWhatItHolds) {
    ASSERT_TRUE(inventory->Add(axe, 1, 100.0f));
    ASSERT_TRUE(inventory->Add(axe, 1, 60.0f));
    ASSERT_TRUE(inventory->Add(knife, 1, 100.0f));
    ItemUsageController& usage = inventory->Usage();
    EXPECT_TRUE(usage.Use(Stored(axe, 100.0f)));
    EXPECT_EQ(inventory->ActiveItem(), axe);

    // The frames run at 60 a second: 30 are too early for the 0.6 s pause, while 30 + 7 = 37 make
    // about 0.62 s. The refused knife in between does not start the pause anew.
    Frames(30);  // 0.5 s
    EXPECT_FALSE(usage.Use(Stored(knife)));
    EXPECT_EQ(inventory->ActiveItem(), axe);
    Frames(7);
    // This refusal comes from the item and not from the pause, and it starts no new pause either,
    // since the worn axe is accepted straight after.
    EXPECT_FALSE(usage.Use(Stored(axe, 100.0f))) << "the axe in hand again";
    EXPECT_EQ(inventory->ActiveSlot()->Condition(), 100.0f);
    EXPECT_TRUE(usage.Use(Stored(axe, 60.0f))) << "another axe of another condition";
    EXPECT_EQ(inventory->ActiveSlot()->Condition(), 60.0f);
    Frames(37);
    EXPECT_TRUE(usage.Use(Stored(knife)));
    EXPECT_EQ(inventory->ActiveItem(), knife);
}

TEST_F(ItemUsageTest, AmmunitionAndKitsHaveNoUseAndAKitRepairsUpToFull) {
    ASSERT_TRUE(inventory->Add(bullets, 10, 100.0f));
    ASSERT_TRUE(inventory->Add(kit, 1, 100.0f));
    ASSERT_TRUE(inventory->Add(axe, 1, 80.0f));
    // Bullets and kits are accepted with true but neither reach the hand nor lose a unit. A slot
    // without an item gives false.
    EXPECT_TRUE(inventory->Usage().Use(Stored(bullets)));
    EXPECT_TRUE(inventory->Usage().Use(Stored(kit)));
    EXPECT_FALSE(inventory->Usage().Use(std::make_shared<Slot>()));
    EXPECT_FALSE(inventory->HasActiveItem());
    EXPECT_EQ(inventory->GetItemCount(bullets), 10);

    // The axe would reach 80 + 40 = 120 and stops at 100. The kit pays its full LossPerUse
    // whatever part of the repair was needed: 100 - 25 = 75.
    inventory->Usage().Repair(Stored(kit), Stored(axe));
    EXPECT_FLOAT_EQ(Stored(axe)->Condition(), 100.0f);
    EXPECT_FLOAT_EQ(Stored(kit)->Condition(), 75.0f);
}

}  // namespace
