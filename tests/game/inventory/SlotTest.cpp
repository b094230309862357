/*
 * Checks how an inventory slot keeps its item, count, condition, weight and link to the slot that
 * stores the item, and how worn clothes pass their wear on. A slot filled through AddLinkedItem is
 * a copy with a condition of its own: a plain copy reads wear back from the stored slot on
 * request, while a ClothSlot sends its wear to the stored garment. The clothing tests also depend
 * on the game clock, so their waits and condition changes must stay in the written order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Localization.h"
#include "engine/time/Time.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/Food.h"
#include "game/inventory/HotbarSlot.h"
#include "game/inventory/Tool.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using kvtest::InventoryTest;

TEST_F(InventoryTest, ACopyLinksToTheSlotThatStoresNeverToAnotherCopy) {
    Tool* axe = Make<Tool>("Axe", ItemFilterType::Instrument);
    auto stored = std::make_shared<Slot>(axe, 1, 80.0f);
    auto hotbar = std::make_shared<HotbarSlot>();
    hotbar->AddLinkedItem(axe, 1, 80.0f, stored);
    ASSERT_EQ(hotbar->LinkedSlot(), stored);

    // The hand copies the hotbar copy: the chain collapses to the stored slot.
    Slot hand;
    hand.AddLinkedItem(axe, 1, 80.0f, hotbar);
    EXPECT_EQ(hand.LinkedSlot(), stored);
    EXPECT_EQ(hand.Item(), axe);

    // Wear is made on the stored slot and read back.
    stored->ChangeCondition(-30.0f);
    // 80 - 30 leaves 50 on the stored slot. The hand reads it through its own link, which leads
    // straight to that slot and not by way of the hotbar.
    hand.UpdateConditionFromLinkedSlot();
    EXPECT_FLOAT_EQ(hand.Condition(), 50.0f);

    // A missing slot to link to clears the link.
    hand.AddLinkedItem(axe, 1, 50.0f, nullptr);
    EXPECT_EQ(hand.LinkedSlot(), nullptr);

    // AddLinkedSlot takes the slot as it is, even a copy, and ignores an empty one.
    Slot loaded(axe, 1, 80.0f);
    loaded.AddLinkedSlot(std::make_shared<Slot>());
    EXPECT_EQ(loaded.LinkedSlot(), nullptr);
    // The hotbar slot is itself linked to the stored slot, yet the link stops at the hotbar: no
    // chain is followed here, unlike in AddLinkedItem.
    loaded.AddLinkedSlot(hotbar);
    EXPECT_EQ(loaded.LinkedSlot(), hotbar);
}

TEST_F(InventoryTest, ConditionIsClampedAndABrokenItemStaysInItsSlot) {
    Tool* axe = Make<Tool>("Axe", ItemFilterType::Instrument);
    Slot slot(axe, 1, 90.0f);
    // 90 + 30 would be 120, so the result is held at 100.
    slot.ChangeCondition(30.0f);
    EXPECT_FLOAT_EQ(slot.Condition(), 100.0f);

    slot = Slot(axe, 1, 10.0f);
    // 10 - 30 would be -20, so it stops at 0. Reaching 0 must not clear the slot: only the count
    // does that.
    slot.ChangeCondition(-30.0f);
    EXPECT_FLOAT_EQ(slot.Condition(), 0.0f);
    EXPECT_EQ(slot.Item(), axe);
    EXPECT_EQ(slot.Quantity(), 1);

    // Comparisons with NaN are false, so a NaN can slip through a plain clamp. The slot must still
    // hold a real number afterwards.
    slot.ChangeCondition(NAN);
    EXPECT_FLOAT_EQ(slot.Condition(), 0.0f);
}

TEST_F(InventoryTest, TakingTheLastUnitsEmptiesTheSlotCompletely) {
    Food* stew = Make<Food>("Stew", ItemFilterType::Food, true, 0.4f);
    auto stored = std::make_shared<Slot>(stew, 5, 100.0f);
    Slot slot;
    // The copy starts with a link and a condition of 40, so the checks after emptying can tell a
    // real reset from values that were there all along.
    slot.AddLinkedItem(stew, 3, 40.0f, stored);
    EXPECT_FLOAT_EQ(slot.Weight(), 1.2f);

    slot.ChangeQuantity(-3);
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_EQ(slot.Quantity(), 0);
    EXPECT_FLOAT_EQ(slot.Condition(), Slot::FullCondition);
    EXPECT_EQ(slot.LinkedSlot(), nullptr);
    EXPECT_EQ(slot.Weight(), 0.0f);

    // A corrupt count never wraps round into a huge stack.
    Slot big(stew, 2147483000, 100.0f);
    // The sum, 4294966000, does not fit a 32-bit int, so the count stops at 2147483647.
    big.ChangeQuantity(2147483000);
    EXPECT_EQ(big.Quantity(), 2147483647);
}

TEST_F(InventoryTest, OnlyFoodRestoresAnything) {
    Food* berries = Make<Food>("Berries", ItemFilterType::Food, true);
    berries->Hunger = 0.1f;
    berries->Health = 2.0f;
    Tool* axe = Make<Tool>("Axe", ItemFilterType::Instrument);
    // Walks the enum itself, so a need added to it later is checked here too.
    for (NeedTypes need : engine::EnumMembers<NeedTypes>()) {
        EXPECT_EQ(Slot(axe, 1, 100.0f).GetRestoreValue(need), 0.0f);
        EXPECT_EQ(Slot().GetRestoreValue(need), 0.0f);
    }
    // The value is for one unit: a stack of three still restores 0.1, not 0.3.
    EXPECT_FLOAT_EQ(Slot(berries, 3, 100.0f).GetRestoreValue(NeedTypes::Hunger), 0.1f);
    EXPECT_FLOAT_EQ(Slot(berries, 3, 100.0f).GetRestoreHealthValue(), 2.0f);
    EXPECT_EQ(Slot(axe, 1, 100.0f).GetRestoreHealthValue(), 0.0f);
}

TEST_F(InventoryTest, EachPlaceReportsWhereItSits) {
    Tool* axe = Make<Tool>("Axe", ItemFilterType::Instrument);
    auto stored = std::make_shared<Slot>(axe, 1, 70.0f);
    Slot copy;
    copy.AddLinkedItem(axe, 1, 70.0f, stored);
    const ContainerSlot boxed(copy);
    EXPECT_EQ(boxed.SlotType(), SlotTypes::Container);
    EXPECT_EQ(boxed.LinkedSlot(), nullptr) << "a container stores, it does not link";
    EXPECT_FLOAT_EQ(boxed.Condition(), 70.0f);
    // A plain Slot made from the same copy keeps the link, so dropping it is particular to
    // ContainerSlot.
    EXPECT_EQ(Slot(copy).LinkedSlot(), stored);
    EXPECT_EQ(HotbarSlot().SlotType(), SlotTypes::Hotbar);
    EXPECT_EQ(ClothSlot().SlotType(), SlotTypes::Clothes);
    EXPECT_EQ(Slot().SlotType(), SlotTypes::Inventory);
}

// Worn places warn about a garment that is nearly worn out, each at most every 150 s of game time.
class ClothWarningTest : public InventoryTest {
protected:
    ClothWarningTest() {
        engine::Localization::Current().LoadFromText("Key\tEnglish\nThought_OnBadClothes\tMy clothes are in rags\n");
        ClothSlot::OnCallThought.Add([this](const std::string& text) { thoughts.push_back(text); });
        ClothSlot::OnBreakSoon.Add([this] {
            // The lesson follows the thought.
            EXPECT_EQ(breakSoon + 1, static_cast<int>(thoughts.size()));
            // Raised after the check, so at the nth warning it still reads n - 1 while thoughts
            // already holds n.
            ++breakSoon;
        });
        hat = Make<Cloth>("Hat", ItemFilterType::Cloth);
        hat->Type = ClothTypes::Head;
        boots = Make<Cloth>("Boots", ItemFilterType::Cloth);
        boots->Type = ClothTypes::Shoes;
    }

    // Puts a garment on as a linked copy. The stored slot's other owner is a local variable, so
    // the tests rely on the link to keep it alive after the return.
    std::shared_ptr<ClothSlot> Wear(Cloth* cloth, float condition) {
        auto stored = std::make_shared<Slot>(cloth, 1, condition);
        auto worn = std::make_shared<ClothSlot>();
        worn->AddLinkedItem(cloth, 1, condition, stored);
        return worn;
    }
    // Game time passes in whole frames.
    void Advance(float seconds) {
        // The clock may pass the end by part of a frame, so the waits in the tests keep at least a
        // second clear of the 150 s mark.
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) Frame(0.25f);
    }

    std::vector<std::string> thoughts;
    int breakSoon = 0;
    Cloth* hat = nullptr;
    Cloth* boots = nullptr;
};

TEST_F(ClothWarningTest, WearReachesTheStoredGarmentAndAPlaceWithoutOneIgnoresIt) {
    auto worn = Wear(hat, 50.0f);
    worn->ChangeCondition(-20.0f);
    EXPECT_FLOAT_EQ(worn->LinkedSlot()->Condition(), 30.0f);
    EXPECT_FLOAT_EQ(worn->Condition(), 30.0f);

    ClothSlot bare(hat, 1, 50.0f);
    bare.ChangeCondition(-20.0f);
    EXPECT_FLOAT_EQ(bare.Condition(), 50.0f) << "no stored garment to wear";
    // The link is still there but its slot has been emptied, which counts the same as no link: the
    // copy keeps its 50.
    auto stale = Wear(hat, 50.0f);
    stale->LinkedSlot()->Clear();
    stale->ChangeCondition(-20.0f);
    EXPECT_FLOAT_EQ(stale->Condition(), 50.0f);
}

TEST_F(ClothWarningTest, AWornOutGarmentWarnsOncePer150SecondsPerPlace) {
    auto head = Wear(hat, 20.0f);
    auto feet = Wear(boots, 20.0f);

    // Not in the first 150 s of a run.
    Advance(100.0f);
    // 20 - 10 = 10 is already below the mark of 15, so the elapsed time alone keeps this quiet.
    head->ChangeCondition(-10.0f);
    EXPECT_TRUE(thoughts.empty());

    // At 15 the garment is not yet worn out.
    Advance(60.0f);
    // At 160 s warnings are allowed, but 10 + 5 is exactly 15 and the mark itself does not count.
    // The next change leaves 9.9 and warns.
    head->ChangeCondition(5.0f);
    EXPECT_TRUE(thoughts.empty());
    head->ChangeCondition(-5.1f);
    ASSERT_EQ(thoughts.size(), 1u);
    EXPECT_EQ(thoughts[0], "My clothes are in rags");
    EXPECT_EQ(breakSoon, 1);

    // Worn every minute below the mark: the same place stays quiet, another place warns at once.
    for (int minute = 0; minute < 2; ++minute) {
        // Two passes make 120 s since the warning, still short of 150.
        Advance(60.0f);
        head->ChangeCondition(-0.1f);
    }
    EXPECT_EQ(thoughts.size(), 1u);
    // 20 - 6 = 14 is this place's first time below the mark, and the head's recent warning does
    // not hold it back.
    feet->ChangeCondition(-6.0f);
    EXPECT_EQ(thoughts.size(), 2u);

    // 120 + 31 = 151 s since the head's warning, so it may speak again.
    Advance(31.0f);
    head->ChangeCondition(-0.1f);
    EXPECT_EQ(thoughts.size(), 3u);
    EXPECT_EQ(breakSoon, 3);
}

}  // namespace
