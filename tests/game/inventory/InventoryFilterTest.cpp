/*
 * Presses the inventory's filter buttons over a grid whose eight cells all hold a stack, and
 * checks what each press leaves visible. The fixture takes the filter from the inventory's own
 * object and fills the grid; the tests then compare the filter's result, the view given to the
 * screen and the stored grid, which must stay as it was. Presses are also timed, because the
 * filter ignores one that follows a taken one too soon; the pauses are counted in frames, 60 to a
 * second.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/inventory/InventoryFilter.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using kvtest::InventoryManagerTest;

// A grid with one stack of most kinds, in this order: axe, knife, bread, hat, kit, stew, letter,
// amulet (a quest item), then empty places.
class InventoryFilterTest : public InventoryManagerTest {
protected:
    // The eight adds use up the eight cells, so the position of an entry in the expected texts is
    // its position in this list.
    InventoryFilterTest() {
        filter = inventory->GetComponent<InventoryFilter>();
        inventory->Add(MakeTool("Axe", ToolTypes::Axe), 1, 100.0f);
        inventory->Add(MakeWeapon("Knife", WeaponTypes::Knife), 1, 100.0f);
        inventory->Add(Def<Misc>("Bread", ItemFilterType::Food, true), 2, 100.0f);
        inventory->Add(MakeCloth("Hat", ClothTypes::Head), 1, 100.0f);
        inventory->Add(Def<Misc>("Kit", ItemFilterType::Repair, true), 1, 100.0f);
        inventory->Add(Def<Misc>("Stew", ItemFilterType::Other, true), 3, 100.0f);
        inventory->Add(Def<Misc>("Letter", ItemFilterType::Note), 1, 100.0f);
        inventory->Add(Def<Misc>("Amulet", ItemFilterType::QuestItems), 1, 100.0f);
    }
    // Presses a button once the debounce of the previous press is over.
    void Choose(FilterButtonType type) {
        // Fifteen frames are 0.25 s, just over the 0.2 s in which another press would be ignored.
        Frames(15);
        filter->FilterButtonClick(static_cast<int>(type));
    }

    // Borrowed from the inventory's object. Reload destroys that object, so a test that reloads
    // has to fetch the filter again.
    InventoryFilter* filter = nullptr;
};

// The filter keeps each kept stack in its place and puts a fresh empty slot in every other; the
// screen then shows the kept stacks side by side from the first cell.
TEST_F(InventoryFilterTest, EachFilterKeepsItsKindsInPlaceAndTheScreenShowsThemFromTheFirstCell) {
    struct Case {
        FilterButtonType filter;
        const char* kept;
        const char* shown;
    };
    // The groups don't match the item kinds one to one: All leaves out the letter, hence the gap
    // in seventh place, Tools also takes weapons, and Clothes also takes the repair kit.
    const Case cases[] = {
        {FilterButtonType::All, "Axex1@100 Knifex1@100 Breadx2@100 Hatx1@100 Kitx1@100 Stewx3@100 - Amuletx1@100",
         "Axex1@100 Knifex1@100 Breadx2@100 Hatx1@100 Kitx1@100 Stewx3@100 Amuletx1@100 -"},
        {FilterButtonType::Tools, "Axex1@100 Knifex1@100 - - - - - -", "Axex1@100 Knifex1@100 - - - - - -"},
        {FilterButtonType::Food, "- - Breadx2@100 - - - - -", "Breadx2@100 - - - - - - -"},
        {FilterButtonType::Clothes, "- - - Hatx1@100 Kitx1@100 - - -", "Hatx1@100 Kitx1@100 - - - - - -"},
        {FilterButtonType::Other, "- - - - - Stewx3@100 - -", "Stewx3@100 - - - - - - -"},
        {FilterButtonType::Notes, "- - - - - - Letterx1@100 -", "Letterx1@100 - - - - - - -"},
    };
    const std::string stored = Describe(inventory->Items());
    for (const Case& c : cases) {
        Choose(c.filter);
        EXPECT_EQ(filter->CurrentFilter(), c.filter);
        const auto kept = filter->GetFilteredItems(inventory->Items());
        EXPECT_EQ(Describe(kept), c.kept) << engine::EnumName(c.filter);
        EXPECT_EQ(Describe(inventory->ViewedItems()), c.shown) << engine::EnumName(c.filter);
        EXPECT_EQ(Describe(inventory->Items()), stored) << "filtering moves and changes nothing";
        // Pointers are compared because equal texts can't tell a stored slot from a copy of it.
        for (std::size_t i = 0; i < inventory->Items().size(); ++i) {
            if (kept[i]->IsEmpty()) {
                EXPECT_NE(kept[i], inventory->Items()[i]) << "a hidden cell is a fresh slot, not the stored one";
            } else {
                EXPECT_EQ(kept[i], inventory->Items()[i]) << "a kept cell is the stored slot itself";
            }
        }
    }
}

TEST_F(InventoryFilterTest, APressWithinAFifthOfASecondOfTheLastTakenOneIsIgnored) {
    int changes = 0;
    filter->OnFilterChange.Add([&] { ++changes; });
    filter->FilterButtonClick(static_cast<int>(FilterButtonType::Food));
    EXPECT_EQ(filter->CurrentFilter(), FilterButtonType::Food) << "the first press of a scene is taken";
    Frames(6);  // 0.1 s
    filter->FilterButtonClick(static_cast<int>(FilterButtonType::Tools));
    EXPECT_EQ(filter->CurrentFilter(), FilterButtonType::Food);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Describe(inventory->ViewedItems()), "Breadx2@100 - - - - - - -");
    // The ignored press at frame 6 must not restart the wait. Counted from the taken press, 6 + 7
    // = 13 frames are past 0.2 s; counted from the ignored one, 7 frames would be only 0.117 s and
    // this press would be lost.
    Frames(7);  // 0.2166 s since the taken press
    filter->FilterButtonClick(static_cast<int>(FilterButtonType::Tools));
    EXPECT_EQ(filter->CurrentFilter(), FilterButtonType::Tools);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Describe(inventory->ViewedItems()), "Axex1@100 Knifex1@100 - - - - - -");
    Frames(15);
    filter->FilterButtonClick(static_cast<int>(FilterButtonType::Tools));
    EXPECT_EQ(changes, 3) << "the chosen filter pressed again repeats the change";
    // With the debounce over, only the number itself can be the reason why the next presses change
    // nothing.
    Frames(15);
    filter->FilterButtonClick(6);
    filter->FilterButtonClick(-1);
    EXPECT_EQ(filter->CurrentFilter(), FilterButtonType::Tools) << "no such button";
}

}  // namespace
