/*
 * Exercises what surrounds the stored grid: the hotbar, the item in hand, worn clothes, carry
 * weight, saving and loading, and the cell layout. Hotbar and clothes slots are copies linked to a
 * grid slot, so many checks follow a change from the grid to its copy or back. The fixture only
 * defines items; each test adds its own stacks and reads the results from the inventory, from the
 * screen, or from the log of announcements, whose order matters. A save is written only by an
 * inventory that has been loaded, so a test that saves reloads first or gets its inventory from a
 * reload.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/HotbarAmmoUI.h"
#include "game/inventory/HotbarSlot.h"
#include "game/inventory/InventorySaveData.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/monetisation/AdditionalWeightBonus.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/monetisation/NativeIAPObject.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using kvtest::InventoryManagerTest;
using Strings = std::vector<std::string>;

// Item definitions shared by the tests below. No stack exists until a test adds one, so cell and
// hotbar numbers start from zero in each test.
class InventoryHandTest : public InventoryManagerTest {
protected:
    // Ammunition is tied to a weapon by its weapon type: the arrows carry Bow, not CompoundBow,
    // which makes the compound bow the special case. Ammunition and water stack and have no wear;
    // the other items take a cell each.
    InventoryHandTest() {
        axe = MakeTool("Axe", ToolTypes::Axe);
        knife = MakeWeapon("Knife", WeaponTypes::Knife);
        rifle = MakeWeapon("Rifle", WeaponTypes::Rifle);
        bow = MakeWeapon("CompoundBow", WeaponTypes::CompoundBow);
        arrows = MakeWeapon("Arrows", WeaponTypes::Bow, ItemFilterType::Ammunition);
        bullets = MakeWeapon("RifleBullets", WeaponTypes::Rifle, ItemFilterType::Ammunition);
        jacket = MakeCloth("Jacket", ClothTypes::Body);
        boots = MakeCloth("Boots", ClothTypes::Shoes);
        water = Def<Misc>("Water", ItemFilterType::Other, true, 1.0f);
    }

    // The first grid slot holding `item`.
    InventoryManager::SlotPtr Stored(const Item* item) const {
        // Returns the grid's own slot, not a copy, so a test can compare it with a LinkedSlot by
        // pointer or change the stack through it.
        return InventoryManager::TryToGetContainableItem(inventory->Items(), item, false, 0.0f);
    }

    // Wraps the entries as start items; their order is the order in which they land in the grid.
    static StartInventoryItemsSettings Preset(std::vector<Slot> entries) {
        StartInventoryItemsSettings preset;
        preset.AddedItems = std::move(entries);
        return preset;
    }

    Tool* axe = nullptr;
    Weapon* knife = nullptr;
    Weapon* rifle = nullptr;
    Weapon* bow = nullptr;
    Weapon* arrows = nullptr;
    Weapon* bullets = nullptr;
    Cloth* jacket = nullptr;
    Cloth* boots = nullptr;
    Misc* water = nullptr;
};

TEST_F(InventoryHandTest, TakingARangedWeaponAnnouncesMissingAmmunitionOrTheRepairCheck) {
    inventory->Add(rifle, 1, 90.0f);
    // Taking a stack straight from the grid also puts it on the hotbar, in the first free place,
    // here 0. That place is the number reported with NeedBullets.
    inventory->TakeActiveItem(Stored(rifle));
    EXPECT_EQ(log, (Strings{"ClearRepairRV", "NeedBullets Rifle 0", "GettingWeapon Rifle"}));
    EXPECT_EQ(inventory->ActiveItem(), rifle);
    EXPECT_EQ(inventory->ActiveSlotNumber(), 0);
    EXPECT_TRUE(inventory->ActiveSlotView()->IsChosen());

    inventory->ClearActiveSlot();
    inventory->Add(bullets, 10, 100.0f);
    // Drops what emptying the hand and adding bullets announced, so that the next check sees the
    // second take alone.
    log.clear();
    inventory->TakeActiveItem(inventory->HotbarItems()[0]);
    EXPECT_EQ(log, (Strings{"ClearRepairRV", "GettingWeapon Rifle"})) << "with ammunition: the repair check";

    // The compound bow shoots the bow's arrows, but asks for ammunition under its own type.
    inventory->Add(bow, 1, 20.0f);
    log.clear();
    inventory->TakeActiveItem(Stored(bow));
    // Condition 20 already calls for repair, yet with no arrows the repair offer is cleared and
    // only ammunition is asked for. The repair request comes further down, once arrows are there.
    EXPECT_EQ(log, (Strings{"ClearRepairRV", "NeedBullets CompoundBow 1", "GettingWeapon CompoundBow"}));
    log.clear();
    inventory->Add(arrows, 5, 100.0f);
    EXPECT_EQ(log, Strings{"ClearEmptyBulletsRV"}) << "the first arrows end the ammunition offer";
    log.clear();
    inventory->Add(arrows, 5, 100.0f);
    EXPECT_TRUE(log.empty()) << "more arrows change nothing";
    inventory->ClearActiveSlot();
    log.clear();
    inventory->TakeActiveItem(inventory->HotbarItems()[1]);
    EXPECT_EQ(log, (Strings{"NeedRepair 1", "GettingWeapon CompoundBow"})) << "arrows count for it; 20 asks for repair";
}

// AddFromVision is the pickup path. Unlike the plain Add used elsewhere, it also fills the hotbar
// and the hand when the item is new to the hotbar.
TEST_F(InventoryHandTest, ANewToolPickedUpGoesOnTheHotbarAndInHandReplacingSlotZeroWhenFull) {
    inventory->AddFromVision(axe, 1, 100.0f);
    EXPECT_EQ(log, (Strings{"ClearRepairRV", "ClearEmptyBulletsRV", "GettingTool Axe"}));
    EXPECT_EQ(inventory->HotbarItems()[0]->Item(), axe);
    EXPECT_EQ(inventory->HotbarItems()[0]->LinkedSlot(), Stored(axe));

    inventory->AddFromVision(axe, 1, 50.0f);
    EXPECT_EQ(inventory->HotbarItems()[1]->Item(), nullptr) << "an axe is on the hotbar already";
    // Condition 100 shows that the first axe is still in hand; the second one, at 50, went to the
    // grid only.
    EXPECT_FLOAT_EQ(inventory->ActiveSlot()->Condition(), 100.0f);

    inventory->AddFromVision(knife, 1, 100.0f);
    inventory->AddFromVision(rifle, 1, 100.0f);
    inventory->AddFromVision(bow, 1, 100.0f);
    // Axe, knife, rifle and bow now fill all four places. The replacement below means nothing
    // unless this holds, so the test stops here if it doesn't.
    ASSERT_EQ(inventory->HotbarItems()[3]->Item(), bow);
    Tool* pickaxe = MakeTool("Pickaxe", ToolTypes::Pickaxe);
    inventory->AddFromVision(pickaxe, 1, 100.0f);
    EXPECT_EQ(inventory->HotbarItems()[0]->Item(), pickaxe) << "a full hotbar gives up slot 0";
    EXPECT_EQ(inventory->ActiveItem(), pickaxe);
    EXPECT_EQ(inventory->ActiveSlotNumber(), 0);
    EXPECT_EQ(inventory->GetItemCount(axe), 2) << "the axe stays stored";
}

// The result of TryToChangeActiveSlotCondition tells whether the item broke: false for ordinary
// wear and for an empty hand, true when the stack is used up.
TEST_F(InventoryHandTest, TheItemInHandWearsThroughItsStackWarnsAtTwentyAndBreaksAtZero) {
    // One point above the warning limit, so that the first loss of 1 lands exactly on 20 and shows
    // that the limit itself counts.
    inventory->AddFromVision(axe, 1, 21.0f);
    log.clear();
    EXPECT_FALSE(inventory->TryToChangeActiveSlotCondition(-1.0f));
    EXPECT_FLOAT_EQ(Stored(axe)->Condition(), 20.0f);
    EXPECT_FLOAT_EQ(inventory->HotbarItems()[0]->Condition(), 20.0f);
    EXPECT_EQ(log, (Strings{"SoonBreak Axe", "NeedRepair 0"}));
    EXPECT_EQ(thoughts, Strings{"Thought_Tool Item_Axe Thought_ToolSoonBreak"});
    // No frames pass between the two calls, so the second loss, down to 19, falls within the
    // warning's wait.
    inventory->TryToChangeActiveSlotCondition(-1.0f);
    EXPECT_EQ(thoughts.size(), 1u) << "the warning waits its 20 s";

    log.clear();
    // From 19 a loss of 50 goes far below zero. The stack is removed rather than kept at a
    // negative condition, and its hotbar copy and the hand are emptied with it. The break message
    // is not held back by the wait that silences the warning.
    EXPECT_TRUE(inventory->TryToChangeActiveSlotCondition(-50.0f));
    EXPECT_EQ(thoughts.back(), "Thought_Tool Item_Axe Thought_ToolBreak");
    EXPECT_EQ(inventory->GetItemCount(axe), 0);
    EXPECT_FALSE(inventory->HasActiveItem());
    EXPECT_TRUE(inventory->HotbarItems()[0]->IsEmpty());
    EXPECT_EQ(log, Strings{"ClearActiveSlot"});
    EXPECT_FALSE(inventory->TryToChangeActiveSlotCondition(-1.0f)) << "an empty hand has nothing to wear";
}

TEST_F(InventoryHandTest, HotbarButtonsWaitForTheTutorialAndForHalfASecondAfterAShot) {
    inventory->Add(axe, 1, 100.0f);
    inventory->Add(knife, 1, 100.0f);
    // Places 0 and 1 stay empty, so button 2 can't pass by taking the first stack it finds, and
    // button 1 has an empty cell to point at.
    inventory->SetDefiniteHotbarSlot(inventory->HotbarItems()[2], Stored(knife), Stored(knife));
    inventory->ClearActiveSlot();

    inventory->UseHotbarItem(2);
    EXPECT_FALSE(inventory->HasActiveItem()) << "the tutorial is running";
    CompleteTutorial();
    inventory->OnShot(WeaponTypes::Rifle);
    inventory->UseHotbarItem(2);
    EXPECT_FALSE(inventory->HasActiveItem()) << "just after a shot";
    // 31 frames are 0.517 s, the first whole step safely past the half second.
    Frames(31);
    inventory->UseHotbarItem(2);
    EXPECT_EQ(inventory->ActiveItem(), knife);
    EXPECT_EQ(inventory->ActiveSlotNumber(), 2);

    Frames(40);
    inventory->UseHotbarItem(1);
    EXPECT_FALSE(inventory->HasActiveItem()) << "an empty cell empties the hand";
    EXPECT_EQ(inventory->HotbarItems()[2]->Item(), knife) << "the hotbar keeps the stack";
}

TEST_F(InventoryHandTest, TheSameItemIsInHandAfterALoadWhateverGapsTheHotbarHad) {
    // The inventory built by the fixture has not loaded a save yet and would write nothing. Reload
    // runs the load step, after which saving works.
    Reload();
    inventory->Add(axe, 1, 70.0f);
    inventory->Add(knife, 1, 60.0f);
    // This reference belongs to the current inventory and must not be used after the next Reload,
    // which destroys it. Later checks ask the new inventory again.
    const auto& hotbar = inventory->HotbarItems();
    inventory->SetDefiniteHotbarSlot(hotbar[1], Stored(axe), Stored(axe));
    inventory->SetDefiniteHotbarSlot(hotbar[3], Stored(knife), Stored(knife));
    inventory->TakeActiveItem(hotbar[3]);
    ASSERT_EQ(inventory->ActiveSlotNumber(), 3);
    SaveAndReread();
    // Only filled places are written: the hotbar with gaps, axe on 1 and knife on 3, becomes a
    // list of two, axe then knife. The hand's number has to be converted in the same way, from 3
    // to 1, or the load would point at an empty place.
    EXPECT_EQ(saves->SaveSlot()->Inventory->Hotbar.Items.size(), 2u);

    Reload();
    EXPECT_EQ(inventory->ActiveItem(), knife);
    EXPECT_FLOAT_EQ(inventory->ActiveSlot()->Condition(), 60.0f);
    // Links are pointers and can't be saved, so the load has to find the stack in the new grid
    // again.
    EXPECT_EQ(inventory->ActiveSlot()->LinkedSlot(), Stored(knife));
    EXPECT_EQ(Describe(inventory->HotbarItems()), "Axex1@70 Knifex1@60 - -");
    EXPECT_EQ(inventory->ActiveSlotNumber(), 1);

    // A copy that missed a change of its stack is brought up to date before it is saved.
    Stored(axe)->ChangeCondition(-5.0f);
    // The wear above went directly to the grid slot, past the hotbar copy that still says 70.
    // Without the update the saved copy would no longer match its stack at 65.
    SaveAndReread();
    Reload();
    EXPECT_EQ(Describe(inventory->HotbarItems()), "Axex1@65 Knifex1@60 - -");

    // A hand emptied by construction mode keeps its place: that stack is in hand after a load.
    ConstructionHandler::OnEnterConstructionMode.Invoke();
    ASSERT_FALSE(inventory->HasActiveItem());
    SaveAndReread();
    Reload();
    EXPECT_EQ(inventory->ActiveItem(), knife);

    // A file written with the place before the gaps were dropped loads as it always did.
    saves->SaveSlot()->Inventory->ActiveSlotNumber = 3;
    // The edited record is loaded from memory, without a save in between that would correct the
    // number. The two stacks load into places 0 and 1, so place 3 is empty and so is the hand.
    Reload();
    EXPECT_FALSE(inventory->HasActiveItem());
}

TEST_F(InventoryHandTest, TheStartPresetIsGivenOnceAndItsClothesAreWorn) {
    StartInventoryItemsPresets presets;
    // The water between the garments shows that only clothes are worn, and leaves a gap once it is
    // removed.
    presets.PresetForTutorial = Preset({Slot(jacket, 1, 70.0f), Slot(water, 2, 100.0f), Slot(boots, 1, 80.0f)});
    presets.PresetSkipTutorial = Preset({Slot(axe, 1, 60.0f)});
    Reload(presets);
    EXPECT_EQ(Describe(inventory->Items()), "Jacketx1@70 Waterx2@100 Bootsx1@80 - - - - -");
    const auto& worn = inventory->ClothesSlotsState();
    // A worn garment keeps its grid cell; the clothes slot only links to it.
    EXPECT_EQ(worn[static_cast<int>(ClothTypes::Body)]->LinkedSlot(), inventory->Items()[0]);
    EXPECT_EQ(worn[static_cast<int>(ClothTypes::Shoes)]->Item(), boots);
    EXPECT_EQ(inventory->ClothesHandler()->CurrentClothes()[static_cast<int>(ClothTypes::Shoes)]->Item(), boots);
    EXPECT_TRUE(log.empty()) << "the tutorial's start clothes are put on silently";
    // Jacket 1, two waters 2 and boots 1 make 4: what is worn still counts as carried.
    EXPECT_FLOAT_EQ(inventory->Weight()->CurrentWeight(), 4.0f);

    inventory->Remove(water, 2, false);
    SaveAndReread();
    Reload(presets);
    EXPECT_EQ(Describe(inventory->Items()), "Jacketx1@70 Bootsx1@80 - - - - - -") << "no second gift";
    // The load closes the gap left by the water, which moves the boots from cell 2 to cell 1. The
    // worn copy must follow them there.
    EXPECT_EQ(inventory->ClothesSlotsState()[static_cast<int>(ClothTypes::Shoes)]->LinkedSlot(), inventory->Items()[1]);
    SaveAndReread();
    Reload(presets);
    EXPECT_EQ(Describe(inventory->Items()), "Jacketx1@70 Bootsx1@80 - - - - - -");
}

TEST_F(InventoryHandTest, SkippingTheTutorialGivesTheOtherPresetAndWearsItAudibly) {
    StartInventoryItemsPresets presets;
    presets.PresetForTutorial = Preset({Slot(water, 1, 100.0f)});
    presets.PresetSkipTutorial = Preset({Slot(jacket, 1, 70.0f), Slot(axe, 1, 60.0f)});
    // Has to come before the reload, because the preset is chosen during the load.
    CompleteTutorial();
    Reload(presets);
    EXPECT_EQ(Describe(inventory->Items()), "Jacketx1@70 Axex1@60 - - - - - -");
    // The jacket is the only announcement: the axe from the preset is stored but not taken in
    // hand.
    EXPECT_EQ(log, Strings{"WearCloth"});
    EXPECT_TRUE(saves->SaveSlot()->Inventory->IsInitialItemsAdded);
}

TEST_F(InventoryHandTest, ALoadAppliesTheBoughtWeightOffersAndDropsCopiesOfNothing) {
    // Each offer group has one bought entry and its own weight. Together with the native bonus
    // they raise the base of 30 to 47, below the cap of 60, so no part of the sum is cut off.
    saves->Data()->IAP->SpecialOffers.BuyingOffers = {false, true};
    saves->Data()->IAP->SpecialOffers.PermanentWeightSize = 10.0f;
    saves->Data()->IAP->StarterOffers.BuyingOffers = {false, true};
    saves->Data()->IAP->StarterOffers.PermanentWeightSize = 5.0f;
    saves->Data()->IAP->NativeWeightBonus = 2.0f;
    InventorySaveData& record = *saves->SaveSlot()->Inventory;
    record.IsInitialItemsAdded = true;
    record.Inventory.Items = {ItemSaveData(axe, 1, 40.0f)};
    // A hotbar stack and a garment the grid does not hold, and the hand on that stack.
    record.Hotbar.Items = {ItemSaveData(knife, 1, 50.0f), ItemSaveData(axe, 1, 40.0f)};
    record.Clothes[static_cast<int>(ClothTypes::Body)] = ItemSaveData(jacket, 1, 90.0f);
    record.ActiveSlotNumber = 0;

    Reload();
    EXPECT_FLOAT_EQ(inventory->Weight()->MaxWeight(), 30.0f + 10.0f + 5.0f + 2.0f);
    // The dropped knife leaves its place empty instead of moving the axe up. Otherwise the saved
    // hand number 0 would now point at the axe and put the wrong item in hand.
    EXPECT_EQ(Describe(inventory->HotbarItems()), "- Axex1@40 - -");
    EXPECT_TRUE(inventory->ClothesSlotsState()[static_cast<int>(ClothTypes::Body)]->IsEmpty())
        << "a garment the grid does not hold is not worn";
    EXPECT_FALSE(inventory->HasActiveItem()) << "a copy of nothing is not taken in hand";
}

TEST_F(InventoryHandTest, TheGridTakesTheCellSizeOfItsFillOnlyWhenTheEntryChanges) {
    InventorySettingsSO config = Config();
    // Each entry is a number of cells, a cell size and two spacings. The first entry that can hold
    // the stacks is used: 0 to 4 stacks take 120, a fifth moves on to 100.
    config.CellSizes = {{4, 120, 12, 12}, {8, 100, 10, 10}};
    // Settings are passed in when an inventory is built, so the fixture's one is replaced.
    engine::DestroyImmediate(inventory->gameObject());
    inventory = Build({}, config);
    auto* grid = OnScreen("Screen/InventoryPanel/Grid")->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    // Grid cells come first in CellViews, so these indices are grid positions.
    auto cellShown = [this](int i) { return CellViews()[static_cast<std::size_t>(i)]->gameObject()->activeSelf(); };

    inventory->RefreshInventoryView();
    EXPECT_EQ(grid->cellSize(), engine::Vector2(120, 120));
    EXPECT_EQ(grid->spacing(), engine::Vector2(12, 12));
    EXPECT_TRUE(cellShown(3));
    EXPECT_FALSE(cellShown(4));
    EXPECT_TRUE(grid->enabled());
    Frames(15);
    EXPECT_FALSE(grid->enabled()) << "the layout is switched off once the cells are placed";

    // A marker size that no entry has: any new layout would overwrite it.
    grid->SetCellSize({1, 1});
    // Axes don't stack, so four of them fill four cells, the most the first entry holds.
    for (int i = 0; i < 4; ++i) inventory->Add(axe, 1, 100.0f);
    inventory->RefreshInventoryView();
    EXPECT_EQ(grid->cellSize(), engine::Vector2(1, 1)) << "the same entry leaves the layout alone";
    EXPECT_FALSE(grid->enabled());

    // With the screen open, Add alone brings the view up to date; no refresh is called after it.
    InventoryView::OnOpenInventory.Invoke();
    inventory->Add(knife, 1, 100.0f);
    EXPECT_EQ(grid->cellSize(), engine::Vector2(100, 100)) << "a fifth stack needs the smaller cells";
    EXPECT_TRUE(cellShown(7));
}

TEST_F(InventoryHandTest, TheHotbarShowsAmmunitionCountersForRangedWeaponsOnly) {
    inventory->Add(rifle, 1, 100.0f);
    inventory->Add(knife, 1, 100.0f);
    inventory->SetDefiniteHotbarSlot(inventory->HotbarItems()[0], Stored(knife), Stored(knife));
    inventory->SetDefiniteHotbarSlot(inventory->HotbarItems()[2], Stored(rifle), Stored(rifle));
    // Asks for inactive panels too. The hidden ones would otherwise be missing, and the index
    // would no longer equal the hotbar place.
    const auto panels = OnScreen("HotbarPanel")->GetComponentsInChildren<HotbarAmmoUI>(true);
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_FALSE(panels[0]->IsShown()) << "a knife needs none";
    EXPECT_TRUE(panels[2]->IsShown());
    EXPECT_EQ(panels[2]->Type(), WeaponTypes::Rifle);
    EXPECT_EQ(panels[2]->HotbarIndex(), 2);

    // The counter: what the inventory holds for it, warning from one round down.
    const HotbarAmmoUI::Icons icons;
    // Taken while the counter stands at 0, this is the warning colour the later counts are
    // compared with: 1 round still has it, 7 don't.
    const engine::Color low = panels[2]->Counter()->color();
    EXPECT_EQ(panels[2]->Counter()->text(), "0");
    EXPECT_EQ(panels[2]->Icon()->sprite(), icons.rifle);
    inventory->Add(bullets, 1, 100.0f);
    inventory->UpdateHotbarView();
    EXPECT_EQ(panels[2]->Counter()->text(), "1");
    EXPECT_EQ(panels[2]->Counter()->color(), low);
    inventory->Add(bullets, 6, 100.0f);
    inventory->UpdateHotbarView();
    EXPECT_EQ(panels[2]->Counter()->text(), "7");
    EXPECT_NE(panels[2]->Counter()->color(), low);
    // A compound bow counts the bow's arrows.
    inventory->Add(bow, 1, 100.0f);
    inventory->Add(arrows, 4, 100.0f);
    inventory->SetDefiniteHotbarSlot(inventory->HotbarItems()[1], Stored(bow), Stored(bow));
    inventory->UpdateHotbarView();
    EXPECT_EQ(panels[1]->Counter()->text(), "4");
    EXPECT_EQ(panels[1]->Icon()->sprite(), icons.bow);
    inventory->Remove(bullets, 7, false);

    // Removing the stack from the grid also clears its linked hotbar copy, and the panel goes with
    // it.
    inventory->Remove(rifle, 1, false);
    EXPECT_FALSE(panels[2]->IsShown()) << "its stack is gone";
    EXPECT_TRUE(inventory->HotbarItems()[2]->IsEmpty());
}

TEST_F(InventoryHandTest, CarryWeightBonusesAreAnnouncedWithTheLoadThatHoldsThem) {
    std::vector<float> loads;
    InventoryManager::OnChangeWeight.Add([&](float load) { loads.push_back(load); });
    inventory->Add(water, 15, 100.0f);
    struct Step {
        const char* what;
        std::function<void()> raise;
        float load;
    };
    // The steps build on each other with 15 carried: the advert's 20 comes and goes, limit 50 and
    // back to 30, while the two offers stay and add up to 40 and then 45. Changing their order
    // changes the expected loads.
    const Step steps[] = {
        {"advert", [] { AdditionalWeightBonus::OnAddAdditionalWeight.Invoke(20.0f); }, 15.0f / 50.0f},
        {"advert over", [] { AdditionalWeightBonus::OnRemoveAdditionalWeight.Invoke(); }, 15.0f / 30.0f},
        {"weight offer", [] { KelvaroIapRewardHandler::OnPermanentWeightBonus.Invoke(10.0f); }, 15.0f / 40.0f},
        {"starter offer", [] { KelvaroIapRewardHandler::OnFirstOfferPermanentWeightBonus.Invoke(5.0f); }, 15.0f / 45.0f},
    };
    for (const Step& step : steps) {
        // Emptied before each step, so that the last entry can't be left over from the one before.
        loads.clear();
        step.raise();
        ASSERT_FALSE(loads.empty()) << step.what;
        EXPECT_FLOAT_EQ(loads.back(), step.load) << step.what;
    }
    // A chest bought in the world: the inventory reads what the purchase added.
    saves->Data()->IAP->NativeWeightBonus = 15.0f;
    // The event carries no amount, so the bonus must be in the save data before it is raised. 30 +
    // 10 + 5 + 15 reaches the cap of 60 exactly.
    NativeIAPObject::OnBuyNativeIAP.Invoke();
    EXPECT_FLOAT_EQ(inventory->Weight()->MaxWeight(), 30.0f + 10.0f + 5.0f + 15.0f);
}

TEST_F(InventoryHandTest, NothingIsWrittenBeforeTheSceneLoadedTheInventory) {
    InventorySaveData& record = *saves->SaveSlot()->Inventory;
    record.Inventory.Items = {ItemSaveData(axe, 1, 40.0f)};
    // The fixture built this inventory but never ran the load step, so its grid is still empty
    // while the record holds an axe.
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_EQ(record.Inventory.Items.size(), 1u) << "the empty grid of an unloaded scene would wipe the slot";
}

}  // namespace
