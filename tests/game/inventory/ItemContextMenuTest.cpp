#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/inventory/Container.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/ContextMenuView.h"
#include "game/inventory/InventoryItemContextMenu.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using kvtest::InventoryManagerTest;

// The player's inventory with its menu; the grid's cells stand in a row, 100 units apart, so a tap
// at x = 100 i is on cell i. No text table is loaded: a text reads as its key.
class ItemContextMenuTest : public InventoryManagerTest {
protected:
    ItemContextMenuTest() {
        taps = inventory->GetComponent<InventoryItemContextMenu>();
        menu = inventory->GetComponent<ContextMenuView>();
        slider = inventory->GetComponent<InventorySliderView>();
        axe = MakeTool("Axe", ToolTypes::Axe);
        axe->IsThrowable = true;
        logs = Def<Misc>("Logs", ItemFilterType::Other, true, 1.5f);
        logs->IsThrowable = true;
        inventory->Add(axe, 1, 40.0f);
        inventory->Add(logs, 5, 100.0f);
        inventory->RefreshInventoryView();
        ContextMenuView::OnRemoveMoney.Add([this](int price) { spent.push_back(price); });
        ContextMenuView::OnNotEnoughCurrency.Add([this] { ++shopAsked; });
    }
    ~ItemContextMenuTest() override {
        ContextMenuView::OnRemoveMoney.Clear();
        ContextMenuView::OnNotEnoughCurrency.Clear();
        ContextMenuView::OnGettingMoney.Clear();
        ContextMenuView::OnRepairItemFromContext.Clear();
    }
    // The grid's layout may have moved the cells since: they are put back in their row first.
    void TapCell(int cell) {
        const auto views = CellViews();
        for (std::size_t i = 0; i < views.size(); ++i)
            views[i]->transform()->SetPosition({static_cast<float>(100 * i), 0.0f, 100.0f});
        engine::Input::SetMousePosition({100.0f * static_cast<float>(cell), 0.0f});
        taps->InventoryItemClick();
    }

    InventoryItemContextMenu* taps = nullptr;
    ContextMenuView* menu = nullptr;
    InventorySliderView* slider = nullptr;
    Tool* axe = nullptr;
    Misc* logs = nullptr;
    std::vector<int> spent;
    int shopAsked = 0;
};

TEST_F(ItemContextMenuTest, ASecondTapWithinTheDelayUsesTheItemAndOnlyAVeryQuickPairStillOpensTheMenu) {
    struct Case {
        const char* what;
        float gap;  // seconds between the taps; 0 for a single tap
        bool used;
        bool menuOpen;
    };
    const Case cases[] = {
        {"a single tap opens the menu after the delay", 0.0f, false, true},
        {"taps 0.1 s apart use the axe and open no menu", 0.1f, true, false},
        {"taps 0.02 s apart use the axe, then the menu opens", 0.02f, true, true},
    };
    for (const Case& c : cases) {
        menu->HidePanel();
        inventory->ClearActiveSlot();
        Frames(60);
        TapCell(0);
        if (c.gap > 0.0f) {
            Frame(c.gap);
            TapCell(0);
        }
        EXPECT_EQ(inventory->ActiveItem() == axe, c.used) << c.what;
        EXPECT_FALSE(menu->IsOpen()) << c.what << ": nothing opens before the delay";
        Frames(20);  // 0.33 s
        EXPECT_EQ(menu->IsOpen(), c.menuOpen) << c.what;
        if (c.menuOpen) {
            EXPECT_EQ(menu->CurrentSlot(), inventory->Items()[0]) << c.what;
        }
    }
}

TEST_F(ItemContextMenuTest, TapsOnAnEmptyCellOrWhileBlockedDoNothing) {
    TapCell(5);
    taps->OnStartTutorial();
    TapCell(0);
    Frames(30);
    EXPECT_FALSE(menu->IsOpen());
    taps->OnFinishTutorial();
    TapCell(0);
    Frames(30);
    EXPECT_TRUE(menu->IsOpen());
}

TEST_F(ItemContextMenuTest, TheRepairPriceIsHalfTheMissingConditionTimesTheMerchantCoefficientFrom1To100) {
    struct Case {
        float condition;
        float coef;
        int price;
    };
    const Case cases[] = {{50.0f, 1.0f, 25}, {1.0f, 1.0f, 49}, {100.0f, 1.0f, 1},
                          {99.5f, 1.0f, 1},  {0.0f, 1.0f, 50}, {0.0f, 3.0f, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(ContextMenuView::RepairPrice(c.condition, c.coef), c.price) << c.condition << " x" << c.coef;
}

TEST_F(ItemContextMenuTest, TheMenuShowsWeightConditionAndOnlyTheButtonsThatApply) {
    menu->TryToShowContextMenu(inventory->Items()[1], false);
    EXPECT_EQ(menu->WeightLine(), "5 x 7.5 Menu_AddWeightKg");
    EXPECT_EQ(menu->ConditionLine(), "") << "logs have no condition";
    EXPECT_FALSE(menu->IsRepairShown());
    EXPECT_FALSE(menu->IsUseShown());
    EXPECT_TRUE(menu->IsDropShown());
    EXPECT_FALSE(menu->IsMoveShown()) << "no container is open";
    menu->TryToShowContextMenu(inventory->Items()[0], false);
    EXPECT_EQ(menu->CurrentSlot(), inventory->Items()[1]) << "an open menu ignores another request";
    menu->HidePanel();

    menu->TryToShowContextMenu(inventory->Items()[0], true);
    EXPECT_EQ(menu->WeightLine(), "1.0 Menu_AddWeightKg");
    EXPECT_EQ(menu->ConditionLine(), "Inventory_Condition: 40.0%");
    EXPECT_TRUE(menu->IsRepairShown());
    EXPECT_EQ(menu->CurrentRepairPrice(), 30);
    EXPECT_TRUE(menu->IsUseShown());
    EXPECT_TRUE(menu->IsMoveShown());
    menu->HidePanel();

    auto inBox = std::make_shared<ContainerSlot>(axe, 1, 100.0f);
    menu->TryToShowContextMenu(inBox, true);
    EXPECT_FALSE(menu->IsUseShown()) << "a container cell offers no use";
    EXPECT_FALSE(menu->IsDropShown()) << "nor a drop";
    EXPECT_TRUE(menu->IsMoveShown());
    EXPECT_FALSE(menu->IsRepairShown()) << "full condition";
}

TEST_F(ItemContextMenuTest, RepairForMoneySpendsThePriceOrAsksTheShopWhenTheWalletIsShort) {
    menu->TryToShowContextMenu(inventory->Items()[0], false);
    menu->RepairByMoney();
    EXPECT_EQ(shopAsked, 1);
    EXPECT_TRUE(spent.empty()) << "nothing is spent";
    EXPECT_FLOAT_EQ(inventory->Items()[0]->Condition(), 40.0f);
    EXPECT_FALSE(menu->IsOpen());

    saves->OnGettingSlotContainerMoney(100);
    menu->TryToShowContextMenu(inventory->Items()[0], false);
    menu->RepairByMoney();
    EXPECT_EQ(spent, std::vector<int>{30});
    EXPECT_FLOAT_EQ(inventory->Items()[0]->Condition(), 100.0f);
    EXPECT_FALSE(menu->IsRepairShown());
}

TEST_F(ItemContextMenuTest, DroppingAStackAsksHowManyAndASingleUnitGoesAtOnce) {
    auto* bag = inventory->GetComponent<InventoryTrashHolder>();
    menu->TryToShowContextMenu(inventory->Items()[1], false);
    menu->DropButtonClick();
    EXPECT_FALSE(menu->IsOpen());
    ASSERT_TRUE(slider->IsOpen());
    EXPECT_EQ(slider->Type(), GroupOperationTypes::Delete);
    EXPECT_EQ(slider->MaxValue(), 5);
    EXPECT_EQ(slider->Value(), 1) << "a drop starts at one unit";
    slider->OnPlusButtonClick();
    slider->OnConfirmButtonClick();
    EXPECT_EQ(inventory->GetItemCount(logs), 3);
    ASSERT_EQ(bag->TrashItems().size(), 1u);
    EXPECT_EQ(bag->TrashItems()[0]->Quantity(), 2);

    menu->TryToShowContextMenu(inventory->Items()[0], false);
    menu->DropButtonClick();
    EXPECT_FALSE(slider->IsOpen()) << "one unit needs no slider";
    EXPECT_EQ(inventory->GetItemCount(axe), 0);
    EXPECT_EQ(bag->TrashItems().size(), 2u);
}

TEST_F(ItemContextMenuTest, ABagThatRefusesTheDropLeavesTheItemsWhereTheyWere) {
    engine::DestroyImmediate(inventory->GetComponent<InventoryTrashHolder>());
    menu->TryToShowContextMenu(inventory->Items()[1], false);
    menu->DropButtonClick();
    slider->SetValue(4);
    slider->OnConfirmButtonClick();
    EXPECT_EQ(inventory->GetItemCount(logs), 5);
    menu->TryToShowContextMenu(inventory->Items()[0], false);
    menu->DropButtonClick();
    EXPECT_EQ(inventory->GetItemCount(axe), 1);
    inventory->DeleteToTrash(inventory->Items()[1], 5, true);
    slider->Confirm(5);
    EXPECT_EQ(inventory->GetItemCount(logs), 5) << "nor through the trash's own slider";
}

TEST_F(ItemContextMenuTest, MovingMoneyOutOfAContainerPutsItInTheWallet) {
    auto* coins = Def<Money>("Coins", ItemFilterType::Money, true, 0.0f);
    coins->IsThrowable = true;
    int wallet = 0;
    ContextMenuView::OnGettingMoney.Add([&](int count) { wallet += count; });
    auto inBox = std::make_shared<ContainerSlot>(coins, 12, 100.0f);
    menu->TryToShowContextMenu(inBox, true);
    menu->ReplaceButtonClick();
    EXPECT_EQ(wallet, 12);
    EXPECT_TRUE(inBox->IsEmpty());
    EXPECT_EQ(inventory->GetItemCount(coins), 0);
}

}  // namespace
