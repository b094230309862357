/*
 * Drives the item context menu and the quantity slider, first by calling the components directly,
 * later through pointer events and the objects on the screen. The fixture puts a worn axe in slot
 * 0 and five logs in slot 1, and the tests rely on those places. A tap leads to the menu, a menu
 * button acts at once or hands over to the slider, and the slider's answer changes the stack. A
 * tapped menu opens after a delay, so frames must run between a tap and the check. Money and shop
 * requests leave the menu through static events that the fixture listens to and clears again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/inventory/Container.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/ContextMenuView.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryItemContextMenu.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using kvtest::InventoryManagerTest;

// The player's inventory with its menu; the grid's cells stand in a row, 100 units apart, and a tap
// on cell i lands on its centre. No text table is loaded: a text reads as its key.
class ItemContextMenuTest : public InventoryManagerTest {
protected:
    // The order of the two Add calls fixes the slots: axe at 0 with condition 40, logs at 1. Later
    // numbers follow from these values, such as a repair price of 30 and a log stack weighing 5 x
    // 1.5 = 7.5.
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
    // The events are static and outlive the fixture, while the listeners hold its address or that
    // of a test's local variable. Without clearing them, a later test's event would write into
    // destroyed objects.
    ~ItemContextMenuTest() override {
        ContextMenuView::OnRemoveMoney.Clear();
        ContextMenuView::OnNotEnoughCurrency.Clear();
        ContextMenuView::OnGettingMoney.Clear();
        ContextMenuView::OnRepairItemFromContext.Clear();
    }
    // The grid's layout may have moved the cells since: they are put back in their row first.
    void TapCell(int cell) {
        // The cell number must belong to an existing view, because it is used as an index below.
        const auto views = CellViews();
        for (std::size_t i = 0; i < views.size(); ++i)
            views[i]->transform()->SetPosition({static_cast<float>(100 * i), 0.0f, 100.0f});
        // The click below takes no position, so the pointer has to be on the cell before it is
        // called.
        engine::Input::SetMousePosition(
            views[static_cast<std::size_t>(cell)]->GetComponent<engine::RectTransform>()->screenCenter());
        taps->InventoryItemClick();
    }

    InventoryItemContextMenu* taps = nullptr;
    ContextMenuView* menu = nullptr;
    InventorySliderView* slider = nullptr;
    Tool* axe = nullptr;
    Misc* logs = nullptr;
    // Prices in the order the menu asked for them; an empty list means that no money was taken.
    std::vector<int> spent;
    int shopAsked = 0;
};

TEST_F(ItemContextMenuTest, ASecondTapWithinTheDelayUsesTheItemAndOnlyAVeryQuickPairStillOpensTheMenu) {
    // Both outcomes are separate flags because they are not opposites: the 0.02 s pair sets used
    // and menuOpen together.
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
        // Clears what the case before left behind: an open menu would ignore the next request, an
        // axe still in hand would pass for a use, and an earlier tap could pair with the new one.
        // Sixty frames are one second.
        menu->HidePanel();
        inventory->ClearActiveSlot();
        Frames(60);
        TapCell(0);
        if (c.gap > 0.0f) {
            // One long frame moves the clock by the whole gap, so the second tap comes exactly
            // that much later.
            Frame(c.gap);
            TapCell(0);
        }
        // Checked straight after the last tap: the use happens on the second tap itself and does
        // not wait for the menu's delay.
        EXPECT_EQ(inventory->ActiveItem() == axe, c.used) << c.what;
        EXPECT_FALSE(menu->IsOpen()) << c.what << ": nothing opens before the delay";
        Frames(20);  // 0.33 s
        EXPECT_EQ(menu->IsOpen(), c.menuOpen) << c.what;
        if (c.menuOpen) {
            EXPECT_EQ(menu->CurrentSlot(), inventory->Items()[0]) << c.what;
        }
    }
}

// The fixture fills two cells, so cell 5 holds no stack. The last tap opens the menu on the same
// cell that was ignored during the tutorial, which shows that the block caused the silence and
// that finishing the tutorial lifts it.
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
    // The price is (100 - condition) / 2 x coefficient, with the fraction dropped and the result
    // held within 1 to 100. Condition 1 gives 49.5, so 49; 99.5 gives 0.25, raised to 1; condition
    // 0 with coefficient 3 gives 150, cut to 100.
    const Case cases[] = {{50.0f, 1.0f, 25}, {1.0f, 1.0f, 49}, {100.0f, 1.0f, 1},
                          {99.5f, 1.0f, 1},  {0.0f, 1.0f, 50}, {0.0f, 3.0f, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(ContextMenuView::RepairPrice(c.condition, c.coef), c.price) << c.condition << " x" << c.coef;
}

TEST_F(ItemContextMenuTest, TheMenuShowsWeightConditionAndOnlyTheButtonsThatApply) {
    // The second argument says whether a container is open, and the move button depends on it.
    menu->TryToShowContextMenu(inventory->Items()[1], false);
    // A stack shows its count and then the weight of the whole stack, 5 x 1.5 = 7.5, not the
    // weight of one log. A single unit, like the axe below, shows its weight alone.
    EXPECT_EQ(menu->WeightLine(), "5 x 7.5 Menu_AddWeightKg");
    EXPECT_EQ(menu->ConditionLine(), "") << "logs have no condition";
    EXPECT_FALSE(menu->IsRepairShown());
    EXPECT_FALSE(menu->IsUseShown());
    EXPECT_TRUE(menu->IsDropShown());
    EXPECT_FALSE(menu->IsMoveShown()) << "no container is open";
    // The request comes while the logs' menu is still open, and the logs stay. This is why
    // HidePanel must come before each new stack, or the checks would read the old one.
    menu->TryToShowContextMenu(inventory->Items()[0], false);
    EXPECT_EQ(menu->CurrentSlot(), inventory->Items()[1]) << "an open menu ignores another request";
    menu->HidePanel();

    menu->TryToShowContextMenu(inventory->Items()[0], true);
    EXPECT_EQ(menu->WeightLine(), "1.0 Menu_AddWeightKg");
    EXPECT_EQ(menu->ConditionLine(), "Inventory_Condition: 40.0%");
    EXPECT_TRUE(menu->IsRepairShown());
    // Condition 40 lacks 60, and half of that at coefficient 1 is 30.
    EXPECT_EQ(menu->CurrentRepairPrice(), 30);
    EXPECT_TRUE(menu->IsUseShown());
    EXPECT_TRUE(menu->IsMoveShown());
    menu->HidePanel();

    // The same axe in a container's slot loses its use and drop buttons, so the kind of slot
    // decides here, not the item. The open container alone does not do it: the inventory's axe
    // above kept its use button with the same flag.
    auto inBox = std::make_shared<ContainerSlot>(axe, 1, 100.0f);
    menu->TryToShowContextMenu(inBox, true);
    EXPECT_FALSE(menu->IsUseShown()) << "a container cell offers no use";
    EXPECT_FALSE(menu->IsDropShown()) << "nor a drop";
    EXPECT_TRUE(menu->IsMoveShown());
    EXPECT_FALSE(menu->IsRepairShown()) << "full condition";
}

TEST_F(ItemContextMenuTest, RepairForMoneySpendsThePriceOrAsksTheShopWhenTheWalletIsShort) {
    menu->TryToShowContextMenu(inventory->Items()[0], false);
    // The wallet cannot cover 30 here, so the whole repair is called off: the shop is asked once,
    // the condition stays at 40 and the menu closes.
    menu->RepairByMoney();
    EXPECT_EQ(shopAsked, 1);
    EXPECT_TRUE(spent.empty()) << "nothing is spent";
    EXPECT_FLOAT_EQ(inventory->Items()[0]->Condition(), 40.0f);
    EXPECT_FALSE(menu->IsOpen());

    // Puts 100 in the wallet, enough for the price of 30.
    saves->OnGettingSlotContainerMoney(100);
    menu->TryToShowContextMenu(inventory->Items()[0], false);
    menu->RepairByMoney();
    // The list covers both attempts, so a single 30 also shows that the refused one took nothing.
    EXPECT_EQ(spent, std::vector<int>{30});
    EXPECT_FLOAT_EQ(inventory->Items()[0]->Condition(), 100.0f);
    // At condition 100 nothing is left to repair, so the button goes away.
    EXPECT_FALSE(menu->IsRepairShown());
}

TEST_F(ItemContextMenuTest, DroppingAStackAsksHowManyAndASingleUnitGoesAtOnce) {
    auto* bag = inventory->GetComponent<InventoryTrashHolder>();
    menu->TryToShowContextMenu(inventory->Items()[1], false);
    // A stack of more than one goes through the slider: the menu closes first and no log leaves
    // until the count is confirmed.
    menu->DropButtonClick();
    EXPECT_FALSE(menu->IsOpen());
    ASSERT_TRUE(slider->IsOpen());
    EXPECT_EQ(slider->Type(), GroupOperationTypes::Delete);
    EXPECT_EQ(slider->MaxValue(), 5);
    EXPECT_EQ(slider->Value(), 1) << "a drop starts at one unit";
    // One press takes the count from 1 to 2, so 5 - 2 = 3 logs stay and the bag receives one stack
    // of 2.
    slider->OnPlusButtonClick();
    slider->OnConfirmButtonClick();
    EXPECT_EQ(inventory->GetItemCount(logs), 3);
    ASSERT_EQ(bag->TrashItems().size(), 1u);
    EXPECT_EQ(bag->TrashItems()[0]->Quantity(), 2);

    menu->TryToShowContextMenu(inventory->Items()[0], false);
    menu->DropButtonClick();
    EXPECT_FALSE(slider->IsOpen()) << "one unit needs no slider";
    EXPECT_EQ(inventory->GetItemCount(axe), 0);
    // The size counts stacks, not units: the two logs are one entry and the axe is the second.
    EXPECT_EQ(bag->TrashItems().size(), 2u);
}

TEST_F(ItemContextMenuTest, ABagThatRefusesTheDropLeavesTheItemsWhereTheyWere) {
    // With the holder gone a drop has nowhere to go. It is destroyed immediately so that the very
    // next call already finds it missing.
    engine::DestroyImmediate(inventory->GetComponent<InventoryTrashHolder>());
    menu->TryToShowContextMenu(inventory->Items()[1], false);
    menu->DropButtonClick();
    // Asks for part of the stack, 4 of 5; a removal made before the bag answered would leave 1.
    slider->SetValue(4);
    slider->OnConfirmButtonClick();
    EXPECT_EQ(inventory->GetItemCount(logs), 5);
    menu->TryToShowContextMenu(inventory->Items()[0], false);
    // The axe is a single unit and skips the slider, so this covers the direct path as well.
    menu->DropButtonClick();
    EXPECT_EQ(inventory->GetItemCount(axe), 1);
    // A third way in that bypasses the menu, this time for the whole stack of 5.
    inventory->DeleteToTrash(inventory->Items()[1], 5, true);
    slider->Confirm(5);
    EXPECT_EQ(inventory->GetItemCount(logs), 5) << "nor through the trash's own slider";
}

TEST_F(ItemContextMenuTest, MovingMoneyOutOfAContainerPutsItInTheWallet) {
    // Coins are a stack of 12 here, yet no count is asked: the move takes all of them in one
    // click.
    auto* coins = Def<Money>("Coins", ItemFilterType::Money, true, 0.0f);
    coins->IsThrowable = true;
    int wallet = 0;
    // The wallet is a local captured by reference, so this listener must not be called once the
    // test body has ended; the fixture's destructor removes it.
    ContextMenuView::OnGettingMoney.Add([&](int count) { wallet += count; });
    auto inBox = std::make_shared<ContainerSlot>(coins, 12, 100.0f);
    menu->TryToShowContextMenu(inBox, true);
    menu->ReplaceButtonClick();
    EXPECT_EQ(wallet, 12);
    EXPECT_TRUE(inBox->IsEmpty());
    // The coins become a number in the wallet and take up no inventory slot.
    EXPECT_EQ(inventory->GetItemCount(coins), 0);
}

// What the screen's menu shows, per kind of stack: the buttons on it, the lines and the food row.
TEST_F(ItemContextMenuTest, TheMenuOnTheScreenShowsTheButtonsAndLinesOfEachKindOfStack) {
    // Two portions at 0.4 weigh 0.8, the figure in the food case. Energy is left unset so that the
    // food row has a zero to show.
    auto* stew = Def<Food>("Stew", ItemFilterType::Food, true, 0.4f);
    stew->IsThrowable = true;
    stew->Health = 0.05f;
    stew->Hunger = 0.3f;
    inventory->Add(stew, 2, 100.0f);
    inventory->RefreshInventoryView();
    // Ten does not cover the axe's price of 30, and the first case still expects the RepairMoney
    // button: a short wallet does not hide it.
    saves->OnGettingSlotContainerMoney(10);
    // The buttons field lists the visible ones, separated by spaces, in the order in which the
    // loop below asks for them. Another order fails although the same buttons show.
    struct Case {
        const char* what;
        std::shared_ptr<Slot> slot;
        bool containerOpen;
        const char* buttons;
        const char* weight;
        const char* condition;
        const char* price;
    };
    // Stacks without a repair expect the price "1", not an empty text: full condition gives 0,
    // which the lower limit raises to 1.
    const Case cases[] = {
        {"a worn tool", inventory->Items()[0], false, "Use Drop RepairRV RepairMoney", "1.0 Menu_AddWeightKg",
         "Inventory_Condition: 40.0%", "30"},
        {"a stack of logs by an open box", inventory->Items()[1], true, "Drop Move", "5 x 7.5 Menu_AddWeightKg", "", "1"},
        {"food", inventory->Items()[2], false, "Use Drop", "2 x 0.8 Menu_AddWeightKg", "", "1"},
        {"a tool in the box", std::make_shared<ContainerSlot>(axe, 1, 100.0f), true, "Move", "1.0 Menu_AddWeightKg",
         "Inventory_Condition: 100.0%", "1"},
    };
    auto text = [&](const std::string& path) { return OnPopups("ContextMenu/" + path)->GetComponent<engine::Text>()->text(); };
    for (const Case& c : cases) {
        menu->TryToShowContextMenu(c.slot, c.containerOpen);
        // A frame runs before the screen's objects are read, so that the view can follow the menu.
        Frame();
        std::string shown;
        for (const char* button : {"Use", "Drop", "Move", "RepairRV", "RepairMoney"})
            if (OnPopups(std::string("ContextMenu/Panel/") + button + "Button")->activeInHierarchy())
                shown += (shown.empty() ? "" : " ") + std::string(button);
        EXPECT_EQ(shown, c.buttons) << c.what;
        EXPECT_EQ(text("Panel/Header/Weight"), c.weight) << c.what;
        EXPECT_EQ(text("Panel/Header/Name"), c.slot->Item()->GetName()) << c.what;
        EXPECT_EQ(text("Panel/Condition"), c.condition) << c.what;
        EXPECT_EQ(text("Panel/RepairMoneyButton/Price/Value"), c.price) << c.what;
        EXPECT_EQ(OnPopups("ContextMenu/Panel/FoodInfo")->activeSelf(), c.slot->Item() == stew) << c.what;
        EXPECT_TRUE(OnPopups("ContextMenu/Background")->GetComponent<engine::Image>()->enabled()) << c.what;
        // Needed before the next case as well, since an open menu would keep this stack.
        menu->HidePanel();
        EXPECT_FALSE(OnPopups("ContextMenu/Panel")->activeSelf()) << c.what;
        EXPECT_FALSE(OnPopups("ContextMenu/Background")->GetComponent<engine::Image>()->enabled()) << c.what;
    }
    menu->TryToShowContextMenu(inventory->Items()[2], false);
    // The values are fractions shown as percentages: 0.05 reads 5% and 0.3 reads 30%.
    EXPECT_EQ(text("Panel/FoodInfo/Health/Value"), "5%");
    EXPECT_EQ(text("Panel/FoodInfo/Hunger/Value"), "30%");
    EXPECT_EQ(text("Panel/FoodInfo/Energy/Value"), "0%");
    EXPECT_NE(OnPopups("ContextMenu/Panel/FoodInfo/Hunger/Value")->GetComponent<engine::Text>()->color(),
              OnPopups("ContextMenu/Panel/FoodInfo/Energy/Value")->GetComponent<engine::Text>()->color())
        << "a value above 0 stands out";
}

// A finger on the open screen: the tap on a cell opens the menu beside that cell and inside the
// screen, the buttons act, and a tap beside the panel closes it.
TEST_F(ItemContextMenuTest, AFingerTapOnAScreenCellOpensTheMenuBesideItAndItsButtonsAct) {
    CompleteTutorial();
    auto* view = ScreenRoot()->GetComponent<InventoryView>();
    view->OpenInventoryButtonPressed();
    Frames(20);
    ASSERT_TRUE(view->IsOpen());
    auto& events = engine::EventSystem::For(*world);
    // A finger's tap is a press and a release at the same point with a frame between them. The
    // mouse position is set too, because code may read it instead of the events.
    auto tap = [&](engine::Vector2 at) {
        engine::Input::SetMousePosition(at);
        events.ProcessPointer(engine::PointerEventKind::Down, 0, at);
        Frame();
        events.ProcessPointer(engine::PointerEventKind::Up, 0, at);
    };
    // The popups hang under another root than the inventory screen, so the flag picks the root.
    // Both kinds come back as screen rectangles and can be compared directly.
    auto rectOf = [&](const std::string& path, bool popup = false) {
        return (popup ? OnPopups(path) : OnScreen(path))->GetComponent<engine::RectTransform>()->screenRect();
    };
    const engine::Rect screen(0, 0, 1280, 720);
    const engine::Rect panelArea = rectOf("ContextMenu", true);
    // The menu's root fills the screen, which is why a tap anywhere beside the panel can reach it
    // and close the menu.
    ASSERT_EQ(panelArea, screen);
    for (int cell : {0, 1}) {
        const engine::Rect at = rectOf("Screen/InventoryPanel/Grid/Cell" + std::to_string(cell));
        tap(at.center());
        Frames(20);
        ASSERT_TRUE(menu->IsOpen()) << "cell " << cell;
        EXPECT_EQ(menu->CurrentSlot(), inventory->ViewedItems()[static_cast<std::size_t>(cell)]) << "cell " << cell;
        const engine::Rect panel = rectOf("ContextMenu/Panel", true);
        EXPECT_FALSE(panel.Overlaps(at)) << "cell " << cell << ": the panel leaves the cell in sight";
        EXPECT_LT(std::abs(panel.center().x - at.center().x), 400.0f) << "cell " << cell << ": beside it";
        // Intersecting with the screen would cut off a part that sticks out, so an unchanged
        // rectangle means the panel lies wholly inside.
        EXPECT_EQ(engine::Rect::Intersect(panel, screen), panel) << "cell " << cell << ": inside the screen";
        // A point 10 pixels from two screen edges, used as a place the panel does not cover.
        tap({1270, 10});
        EXPECT_FALSE(menu->IsOpen()) << "cell " << cell << ": a tap beside the panel closes it";
    }

    // The logs' drop button asks how many on the slider.
    tap(rectOf("Screen/InventoryPanel/Grid/Cell1").center());
    Frames(20);
    tap(rectOf("ContextMenu/Panel/DropButton", true).center());
    ASSERT_TRUE(slider->IsOpen());
    EXPECT_FALSE(menu->IsOpen());
    // An open slider takes the touches, so it has to go before the hotbar can be tapped.
    slider->Cancel();

    // On the open screen a hotbar place is a stack like any other: the menu, not the hand.
    inventory->SetDefiniteHotbarSlot(inventory->HotbarItems()[0], inventory->Items()[0], inventory->Items()[0]);
    inventory->RefreshInventoryView();
    ASSERT_EQ(inventory->HotbarItems()[0]->Item(), axe);
    // Empties the hand first; otherwise the last check could not tell whether the tap had taken up
    // the axe.
    inventory->ClearActiveSlot();
    Frame();
    tap(rectOf("HotbarPanel/Hotbar0").center());
    Frames(20);
    // The menu must hold the hotbar's own slot, not inventory slot 0, although both concern the
    // axe.
    EXPECT_EQ(menu->CurrentSlot(), inventory->HotbarItems()[0]);
    EXPECT_NE(inventory->ActiveItem(), axe);
}

// A tap near any corner of a cell finds that cell, not a neighbour, on a 1280 x 720 screen and on
// a 1920 x 1080 one, where the cells are half as large again in pixels.
TEST_F(ItemContextMenuTest, ATapNearACellsCornerFindsThatCellAtEveryScreenSize) {
    CompleteTutorial();
    // The screen size is shared by all tests. A destructor puts it back even when a failed ASSERT
    // leaves the test early.
    struct Restore {
        ~Restore() { engine::Screen::SetSize(1280, 720); }
    } restore;
    for (const engine::Vector2 size : {engine::Vector2(1280, 720), engine::Vector2(1920, 1080)}) {
        engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        // The layout needs to run at the new size before the cell is measured, or the rectangle
        // would belong to the old one.
        Frames(2);
        const engine::Rect cell = OnScreen("Screen/InventoryPanel/Grid/Cell1")->GetComponent<engine::RectTransform>()->screenRect();
        // 40 units from the centre of a 92-unit cell along both axes.
        for (const engine::Vector2 corner : {engine::Vector2(1, 1), engine::Vector2(-1, -1), engine::Vector2(1, -1)}) {
            // Half a 92-unit cell is 46, so 40 lies 6 units inside the edge. As a share of the
            // width, 0.435 x 92 = 40, it scales with the screen: a cell of 138 pixels gives 60.
            const engine::Vector2 at = cell.center() + corner * (0.435f * cell.width);
            ASSERT_TRUE(cell.Contains(at));
            menu->HidePanel();
            // This form is given the point itself, so the pointer does not have to be moved.
            taps->InventoryItemClick(at);
            Frames(20);
            EXPECT_TRUE(menu->IsOpen() && menu->CurrentSlot() == inventory->ViewedItems()[1])
                << size.x << " x " << size.y << " at " << corner.x << "," << corner.y;
        }
    }
}

// The slider on the screen: its question, limits, count and weight follow the mode, the bar, plus
// and minus move the count within the limits, and confirm or cancel answer once and close it.
TEST_F(ItemContextMenuTest, TheSliderOnTheScreenShowsTheCountItsLimitsAndTheWeightInEachMode) {
    auto text = [&](const std::string& part) { return OnPopups("QuantitySlider/Panel/" + part)->GetComponent<engine::Text>()->text(); };
    auto press = [&](const char* button) { OnPopups(std::string("QuantitySlider/Panel/") + button)->GetComponent<engine::Button>()->Press(); };
    auto* bar = OnPopups("QuantitySlider/Panel/Slider")->GetComponent<engine::Slider>();
    auto* group = OnPopups("QuantitySlider")->GetComponent<engine::CanvasGroup>();
    // All three events write into one list, so the final comparison checks their order and also
    // that none fired twice.
    std::vector<std::string> answers;
    slider->OnConfirm.Add([&](const std::shared_ptr<Slot>& slot, int n) { answers.push_back(slot->Item()->name + " " + std::to_string(n)); });
    slider->OnConfirmCraft.Add([&](int n) { answers.push_back("craft " + std::to_string(n)); });
    slider->OnCancel.Add([&] { answers.push_back("cancel"); });
    const std::string logsName = logs->GetName();

    struct Case {
        GroupOperationTypes type;
        const char* question;
        int start;
        const char* weight;
    };
    // A drop starts at 1 and a move at the full stack, so the first weights are 1 x 1.5 and 5 x
    // 1.5. The slider prints two decimals where the menu prints one.
    const Case cases[] = {
        {GroupOperationTypes::Delete, "Inventory_HowManyDelete", 1, "1.50 Menu_AddWeightKg"},
        {GroupOperationTypes::Move, "Inventory_HowManyTake", 5, "7.50 Menu_AddWeightKg"},
    };
    for (const Case& c : cases) {
        slider->ShowPanel(inventory->Items()[1], c.type, 5);
        EXPECT_TRUE(group->blocksRaycasts()) << c.question << ": it takes every touch";
        EXPECT_EQ(text("Description"), "Inventory_HowMany " + logsName + " " + c.question);
        EXPECT_EQ(text("MinValue") + ".." + text("MaxValue"), "1..5") << c.question;
        EXPECT_EQ(text("Value"), std::to_string(c.start)) << c.question;
        EXPECT_EQ(bar->value(), static_cast<float>(c.start)) << c.question;
        EXPECT_EQ(text("Weight"), c.weight) << c.question;
        EXPECT_EQ(text("ConfirmButton/Text") + "/" + text("CancelButton/Text"), "Inventory_Apply/Inventory_Cancel");
        slider->ShowPanel(inventory->Items()[0], GroupOperationTypes::Delete, 1);
        EXPECT_EQ(slider->CurrentSlot(), inventory->Items()[1]) << c.question << ": an open slider ignores another request";
        // Closes the slider for the next case and adds one "cancel" to the answers, two over the
        // loop.
        slider->Cancel();
    }

    slider->ShowPanel(inventory->Items()[1], GroupOperationTypes::Delete, 5);
    press("PlusButton");
    EXPECT_EQ(text("Value") + " " + text("Weight"), "2 3.00 Menu_AddWeightKg");
    bar->SetValue(5);
    // The bar already stands at 5, so this press must change nothing. The minus press then gives
    // 4, the count that is confirmed.
    press("PlusButton");
    EXPECT_EQ(text("Value") + " " + text("Weight"), "5 7.50 Menu_AddWeightKg") << "the bar's end is the limit";
    press("MinusButton");
    press("ConfirmButton");
    EXPECT_FALSE(slider->IsOpen());
    EXPECT_FALSE(group->blocksRaycasts());

    // A craft starts from an item and a limit, with no slot behind it, and answers through its own
    // event with the count alone.
    slider->SetCraftView(logs, 3);
    EXPECT_EQ(text("Description"), "Inventory_HowMany " + logsName + " Inventory_HowManyCraft");
    EXPECT_EQ(text("Weight"), "") << "a craft weighs nothing yet";
    EXPECT_EQ(text("MinValue") + ".." + text("MaxValue") + " " + text("Value"), "1..3 1");
    // From 1, four presses would reach 5, but the count stops at the limit of 3.
    for (int i = 0; i < 4; ++i) press("PlusButton");
    EXPECT_EQ(text("Value"), "3");
    press("ConfirmButton");
    slider->SetCraftView(logs, 3);
    press("CancelButton");
    // In order: the loop's two cancels, the drop confirmed at 4, the craft confirmed at 3 and the
    // cancelled craft.
    EXPECT_EQ(answers, (std::vector<std::string>{"cancel", "cancel", "Logs 4", "craft 3", "cancel"}));
}

}  // namespace
