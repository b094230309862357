/*
 * These tests drive the inventory's drag and drop through the real handler: a press on a cell, a
 * wait until the stack lifts, a move and a release, after which the grid, hotbar, container, worn
 * places and bag are read back. The fixture places the cells at known pixels, so a cell index is
 * enough to aim the finger. Static events feed the fixture's lists and counters, which tests with
 * many cases clear between rows. Table-driven tests that need an inventory rebuild it for each
 * row, and stacks added by hand are followed by a view refresh before the press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Container.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "game/inventory/Misc.h"
#include "game/inventory/Repair.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using kvtest::InventoryManagerTest;

// Cell views in the inventory's order (grid 0-7, hotbar 8-11, container 12-15, worn places
// 16-19, the drop area 20), their centres set in a row at y = 300, 100 pixels apart; the figure
// sits at (640, 620). On the 720-pixel test screen a screen unit is 200 pixels.
constexpr int Hotbar = 8;
constexpr int Box = 12;
constexpr int Worn = 16;
constexpr int Trash = 20;
// Figure and Nowhere are negative so that they cannot collide with a cell index. PointOf() tests
// for them before it computes a position from the number.
constexpr int Figure = -1;
constexpr int Nowhere = -2;

// Sets up an opened inventory with a small set of item definitions and records what the drag
// handler announces. The static events outlive each fixture object, so everything subscribed in
// the constructor has to be cleared in the destructor.
class DragAndDropTest : public InventoryManagerTest {
protected:
    // The listeners capture this and append to the fixture's fields. The axe gets its hotbar flag
    // here, while the logs do not, which is what the refused hotbar drop relies on. The inventory
    // is opened last, once the items exist and the tutorial is completed.
    DragAndDropTest() {
        InventoryDragHandler::OnDraggingItem.Add([this](PlayerActionsTypes a) { actions.push_back(a); });
        InventoryDragHandler::OnCallThought.Add([this](const std::string& text) { thoughts.push_back(text); });
        InventoryDragHandler::OnRepair.Add([this](ItemFilterType) { ++repairs; });
        InventoryDragHandler::OnGettingMoney.Add([this](int coins) { money += coins; });
        axe = MakeTool("Axe", ToolTypes::Axe);
        axe->IsHotbarPlaceable = true;
        logs = Def<Consumable>("Logs", ItemFilterType::Other, true, 1.0f);
        meat = Def<Consumable>("RawMeat", ItemFilterType::Other, true, 0.5f);
        meat->Type = ConsumableTypes::RawMeat;
        stew = Def<Food>("Stew", ItemFilterType::Food, true, 0.5f);
        aidKit = Def<Food>("AidKit", ItemFilterType::Aid, true, 0.4f);
        jacket = MakeCloth("Jacket", ClothTypes::Body);
        coins = Def<Money>("Coins", ItemFilterType::Money, true, 0.0f);
        // The hotbar and the drop area take no drops during the tutorial.
        CompleteTutorial();
        Open();
    }
    // The handler's events are static, so a listener left behind would write into a destroyed
    // fixture as soon as the next test dragged something.
    ~DragAndDropTest() override {
        InventoryDragHandler::OnDraggingItem.Clear();
        InventoryDragHandler::OnCallThought.Clear();
        InventoryDragHandler::OnRepair.Clear();
        InventoryDragHandler::OnGettingMoney.Clear();
        InventoryDragHandler::OnClearWearSlot.Clear();
    }

    // Looked up on each call and not stored, because Rebuild() replaces the inventory and the
    // handler with it.
    InventoryDragHandler* Drag() const { return inventory->GetComponent<InventoryDragHandler>(); }
    // Opening is an event, and the 15 frames after it, a quarter of a second at 60 frames a
    // second, let the screen settle before a test presses on it.
    void Open() {
        InventoryView::OnOpenInventory.Invoke();
        Frames(15);
    }
    // A fresh inventory (the screen goes with the old one), opened.
    void Rebuild() {
        // The old inventory has to be gone before Build() makes the next one, so that two of them
        // never listen to the same static events. Pointers taken from the old one, such as slots,
        // slider or bag, are invalid afterwards and must be fetched again.
        engine::DestroyImmediate(inventory->gameObject());
        inventory = Build();
        box = nullptr;
        Open();
    }
    // Creates a container holding the given slots and hands it to both the items manager and the
    // inventory, which each take it separately. The result is also kept in box, which the checks
    // read. Call it after Rebuild(), which sets box back to null.
    Container* OpenBox(std::vector<Slot> slots, ContainerTypes type = ContainerTypes::Predefined) {
        box = engine::GameObject::Create("Box")->AddComponent<Container>();
        box->SetContainerType(type);
        box->Load(slots, 0);
        inventory->GetComponent<ContainerItemsManager>()->SetContainer(box);
        inventory->SetContainer(box);
        return box;
    }

    // Moves a transform so that the centre of its rectangle, not its pivot, lands on the given
    // point. It first puts the transform at the origin and measures where the centre falls there,
    // which takes in pivot and scale. If the centre falls 20 pixels right of the origin, the
    // position becomes centre.x - 20. A transform without a rectangle is centred by its own
    // position.
    static void CentreAt(engine::Transform* t, engine::Vector2 centre) {
        const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
        const engine::Vector2 c = rect ? rect->rect().center() : engine::Vector2{};
        t->SetPosition({0.0f, 0.0f, 0.0f});
        const engine::Vector3 offset = t->TransformPoint({c.x, c.y, 0.0f});
        t->SetPosition({centre.x - offset.x, centre.y - offset.y, 0.0f});
    }
    // The layout may have moved the cells since: they are put back first.
    engine::Vector2 PointOf(int view) {
        // Asking for a point has a side effect: every cell and the figure are moved first, so the
        // answer matches what the handler will hit. View 9, the second hotbar place, comes out at
        // 50 + 900 = 950.
        const auto views = CellViews();
        for (std::size_t i = 0; i < views.size(); ++i)
            CentreAt(views[i]->transform(), {50.0f + 100.0f * static_cast<float>(i), 300.0f});
        CentreAt(OnScreen("Screen/CharacterPanel/Figure")->transform(), {640.0f, 620.0f});
        if (view == Figure) return {640.0f, 620.0f};
        // This point is 400 pixels, two screen units, from the row of cells and 560 pixels across
        // from the figure, so a release here counts as a drop on nothing.
        if (view == Nowhere) return {1200.0f, 700.0f};
        return {50.0f + 100.0f * static_cast<float>(view), 300.0f};
    }
    // Sets the pointer before the mouse-down call, which takes no position of its own. Nothing is
    // lifted yet; that takes further frames with the finger down.
    void Press(int view) {
        engine::Input::SetMousePosition(PointOf(view));
        Drag()->InventorySlotMouseDown();
    }
    void Release(int view) {
        engine::Input::SetMousePosition(PointOf(view));
        // One frame runs with the pointer at its new place, so the handler has followed the finger
        // there before the release is handled.
        Frame();
        Drag()->InventorySlotMouseUp();
    }
    // A press held long enough to lift, moved to `to` and released there.
    void DragTo(int from, int to) {
        Press(from);
        // A quarter of a second at 60 frames a second, long enough for a still press to lift the
        // stack.
        Frames(15);
        Release(to);
    }
    // Gives the eight grid places as text, an empty one as a dash and a filled one as name,
    // quantity and condition: "Logsx15@100" is 15 logs at condition 100.
    std::string Grid() const { return Describe(inventory->Items()); }
    std::string HotbarText() const { return Describe(inventory->HotbarItems()); }

    Tool* axe = nullptr;
    Consumable* logs = nullptr;
    Consumable* meat = nullptr;
    Food* stew = nullptr;
    Food* aidKit = nullptr;
    Cloth* jacket = nullptr;
    Money* coins = nullptr;
    // Null until OpenBox() is called and again after Rebuild().
    Container* box = nullptr;
    // Holds the announced actions in order, so a comparison with a whole vector also catches an
    // action announced twice.
    std::vector<PlayerActionsTypes> actions;
    int repairs = 0;
    int money = 0;
};

TEST_F(DragAndDropTest, EveryOriginAndTargetOfTheDropDoesWhatItsPlaceMeans) {
    // Filled in for each row of the table after the inventory is rebuilt. The lambdas below
    // capture both pointers by reference, so they see the current objects although the table is
    // built while these are still null.
    InventorySliderView* slider = nullptr;
    InventoryTrashHolder* bag = nullptr;
    // Lists the container's stacks in order without their condition, for example "Axex1 Logsx2".
    auto boxText = [&] {
        std::string text;
        for (const auto& slot : box->Slots()) text += (text.empty() ? "" : " ") + slot->Item()->name + "x" + std::to_string(slot->Quantity());
        return text;
    };
    // Reads the body place whichever worn cell was the target. The row that drops the jacket on
    // Worn + 3 still expects it here, since a garment goes to the place of its own type.
    auto wornBody = [&] { return inventory->ClothesSlotsState()[static_cast<std::size_t>(ClothTypes::Body)]->Item(); };
    // Expects an empty grid, because it links whatever is in the first grid place after the axe is
    // added. The axe stays in the grid; the hotbar place refers to it.
    auto onHotbar = [&](std::size_t place) {
        inventory->Add(axe, 1, 80.0f);
        inventory->SetDefiniteHotbarSlot(inventory->HotbarItems()[place], inventory->Items()[0], inventory->Items()[0]);
    };
    // Also expects an empty grid, so that the jacket is the first item. Worn garments stay counted
    // as stored, which the rows that take one off check.
    auto wear = [&] {
        inventory->Add(jacket, 1, 90.0f);
        inventory->WearClothItem(inventory->Items()[0], true, true);
    };
    // One drag: setup prepares the inventory, from and to are cell indexes or the two special
    // targets, and check reads the result.
    struct Case {
        const char* what;
        std::function<void()> setup;
        int from;
        int to;
        std::function<void()> check;
    };
    // A failed ASSERT inside a check leaves that lambda alone, so the remaining rows still run.
    const Case cases[] = {
        {"inventory on the same stack: stacked, the gap closed",
         [&] {
             // The second stack goes into the third place, leaving a gap at index 1. The view
             // closes that gap on screen, so cell 1 shows the stack held at index 2. Dropping 5 on
             // 10 gives 15 in the first place.
             inventory->Add(logs, 5, 100.0f);
             *inventory->Items()[2] = Slot(logs, 10, 100.0f);
         },
         0, 1, [&] { EXPECT_EQ(Grid(), "Logsx15@100 - - - - - - -"); }},  // the screen shows the two side by side
        {"inventory on another place: back, the grid is not rearranged",
         [&] { inventory->Add(axe, 1, 80.0f); }, 0, 3, [&] { EXPECT_EQ(Grid(), "Axex1@80 - - - - - - -"); }},
        {"inventory on the hotbar: linked there and taken in hand",
         [&] { inventory->Add(axe, 1, 80.0f); }, 0, Hotbar + 1,
         [&] {
             EXPECT_EQ(HotbarText(), "- Axex1@80 - -");
             // The hotbar place must refer to the very slot in the grid, not to a second axe with
             // the same values.
             EXPECT_EQ(inventory->HotbarItems()[1]->LinkedSlot(), inventory->Items()[0]);
             EXPECT_EQ(inventory->ActiveItem(), axe);
         }},
        {"a stack the hotbar does not take: refused",
         [&] { inventory->Add(logs, 3, 100.0f); }, 0, Hotbar,
         [&] {
             EXPECT_EQ(HotbarText(), "- - - -");
             EXPECT_EQ(Grid(), "Logsx3@100 - - - - - - -");
             EXPECT_EQ(thoughts.back(), "Thought_CantPlaceItInHorbar");
         }},
        {"an item already on the hotbar: refused", [&] { onHotbar(0); }, 0, Hotbar + 2,
         [&] {
             EXPECT_EQ(HotbarText(), "Axex1@80 - - -");
             EXPECT_EQ(thoughts.back(), "Thought_AlreadyInHotbar");
         }},
        {"hotbar on the grid: it leaves the hotbar", [&] { onHotbar(0); }, Hotbar, 3,
         [&] {
             EXPECT_EQ(HotbarText(), "- - - -");
             // Leaving the hotbar drops the link and empties the hand, while the axe keeps its
             // grid place. The release over cell 3 does not move it there.
             EXPECT_EQ(Grid(), "Axex1@80 - - - - - - -");
             EXPECT_FALSE(inventory->HasActiveItem());
         }},
        {"hotbar on another hotbar place: the link moves", [&] { onHotbar(0); }, Hotbar, Hotbar + 2,
         [&] {
             EXPECT_EQ(HotbarText(), "- - Axex1@80 -");
             EXPECT_EQ(inventory->HotbarItems()[2]->LinkedSlot(), inventory->Items()[0]);
         }},
        {"hotbar on nothing: removed from the hotbar", [&] { onHotbar(1); }, Hotbar + 1, Nowhere,
         [&] { EXPECT_EQ(HotbarText(), "- - - -"); }},
        {"hotbar on the drop area: removed from the hotbar, still stored", [&] { onHotbar(1); }, Hotbar + 1, Trash,
         [&] {
             EXPECT_EQ(HotbarText(), "- - - -");
             // The drop area acts on the link here and not on the axe, so the count stays at 1.
             // Dragging the same axe from the grid would put it in the bag.
             EXPECT_EQ(inventory->GetItemCount(axe), 1);
         }},
        {"hotbar on the container: refused", [&] { onHotbar(0); OpenBox({}); }, Hotbar, Box,
         [&] {
             EXPECT_EQ(HotbarText(), "Axex1@80 - - -");
             EXPECT_TRUE(box->Slots().empty());
             EXPECT_EQ(thoughts.back(), "Thought_CantPlaceFromHotbar");
         }},
        {"inventory garment on a worn place: put on in its own place",
         [&] { inventory->Add(jacket, 1, 90.0f); }, 0, Worn + 3, [&] { EXPECT_EQ(wornBody(), jacket); }},
        {"worn garment on the grid: taken off, still stored", wear, Worn + 1, 4,
         [&] {
             EXPECT_EQ(wornBody(), nullptr);
             EXPECT_EQ(Grid(), "Jacketx1@90 - - - - - - -");
         }},
        {"worn garment on the drop area: taken off, still stored", wear, Worn + 1, Trash,
         [&] {
             EXPECT_EQ(wornBody(), nullptr);
             EXPECT_EQ(inventory->GetItemCount(jacket), 1);
         }},
        {"one unit on the drop area: into the bag at once", [&] { inventory->Add(axe, 1, 80.0f); }, 0, Trash,
         [&] {
             EXPECT_EQ(inventory->GetItemCount(axe), 0);
             // The size is asserted before the element is read, so an empty bag ends the check
             // instead of indexing past the end. The condition of 80 must travel with the item.
             ASSERT_EQ(bag->TrashItems().size(), 1u);
             EXPECT_FLOAT_EQ(bag->TrashItems()[0]->Condition(), 80.0f);
         }},
        {"a stack of 4 on the drop area: the slider asks how many", [&] { inventory->Add(logs, 4, 100.0f); }, 0, Trash,
         [&] {
             ASSERT_TRUE(slider->IsOpen());
             EXPECT_EQ(slider->Type(), GroupOperationTypes::Delete);
             EXPECT_EQ(slider->MaxValue(), 4);
             EXPECT_EQ(Grid(), "Logsx4@100 - - - - - - -") << "nothing leaves before the answer";
         }},
        {"one unit from the container on the grid: taken", [&] { OpenBox({Slot(axe, 1, 70.0f)}); }, Box, 2,
         [&] {
             EXPECT_EQ(Grid(), "Axex1@70 - - - - - - -");
             EXPECT_TRUE(box->Slots().empty());
         }},
        {"a container stack on the grid: the slider asks how many", [&] { OpenBox({Slot(logs, 3, 100.0f)}); }, Box, 2,
         [&] {
             ASSERT_TRUE(slider->IsOpen());
             EXPECT_EQ(slider->Type(), GroupOperationTypes::Move);
             // Answering 2 of 3 moves two logs to the grid and leaves one in the container; until
             // the answer the drop is pending.
             slider->Confirm(2);
             EXPECT_EQ(Grid(), "Logsx2@100 - - - - - - -");
             EXPECT_EQ(boxText(), "Logsx1");
         }},
        {"container money on the grid: into the wallet", [&] { OpenBox({Slot(coins, 12, 100.0f)}); }, Box, 0,
         [&] {
             // The coins arrive as an amount through OnGettingMoney. They leave the container but
             // take up no grid place.
             EXPECT_EQ(money, 12);
             EXPECT_TRUE(box->Slots().empty());
             EXPECT_EQ(Grid(), "- - - - - - - -");
         }},
        {"one unit on the container: moved in", [&] { inventory->Add(axe, 1, 80.0f); OpenBox({}); }, 0, Box + 1,
         [&] {
             EXPECT_EQ(boxText(), "Axex1");
             EXPECT_EQ(inventory->GetItemCount(axe), 0);
         }},
        {"container on the container: back", [&] { OpenBox({Slot(axe, 1, 70.0f), Slot(logs, 2, 100.0f)}); }, Box,
         Box + 1, [&] { EXPECT_EQ(boxText(), "Axex1 Logsx2"); }},
        {"container on the hotbar: back into the container, never linked",
         [&] { OpenBox({Slot(axe, 1, 70.0f)}); }, Box, Hotbar,
         [&] {
             EXPECT_EQ(HotbarText(), "- - - -");
             EXPECT_EQ(boxText(), "Axex1");
         }},
        {"a container stack on the drop area: the slider, then the bag takes what was chosen",
         [&] { OpenBox({Slot(logs, 3, 100.0f)}); }, Box, Trash,
         [&] {
             ASSERT_TRUE(slider->IsOpen());
             EXPECT_EQ(slider->Type(), GroupOperationTypes::Delete);
             EXPECT_EQ(slider->MaxValue(), 3);
             // The same answer as for a move, but the bag receives the two logs as a single stack
             // of 2.
             slider->Confirm(2);
             ASSERT_EQ(bag->TrashItems().size(), 1u);
             EXPECT_EQ(bag->TrashItems()[0]->Quantity(), 2);
             EXPECT_EQ(boxText(), "Logsx1") << "the rest stays in the container";
         }},
        {"one container unit on the drop area: into the bag", [&] { OpenBox({Slot(axe, 1, 70.0f)}); }, Box, Trash,
         [&] {
             EXPECT_EQ(bag->TrashItems().size(), 1u);
             EXPECT_TRUE(box->Slots().empty());
         }},
        {"container garment on a worn place: taken and worn", [&] { OpenBox({Slot(jacket, 1, 60.0f)}); }, Box, Worn,
         [&] {
             EXPECT_EQ(wornBody(), jacket);
             EXPECT_TRUE(box->Slots().empty());
         }},
        {"a tool on the figure: onto a free hotbar place, in hand", [&] { inventory->Add(axe, 1, 80.0f); }, 0, Figure,
         [&] {
             EXPECT_EQ(HotbarText(), "Axex1@80 - - -");
             EXPECT_EQ(inventory->ActiveItem(), axe);
             // The whole list is compared, so the drop must announce this action once and nothing
             // else.
             EXPECT_EQ(actions, std::vector<PlayerActionsTypes>{PlayerActionsTypes::PlacingAxeToCharZone});
         }},
        {"a tool already on the hotbar on the figure: in hand, no second place",
         [&] {
             onHotbar(2);
             // Linking may have put the axe in hand already. Emptying the hand first makes the
             // ActiveItem() check below depend on the drop.
             inventory->ClearActiveSlot();
         },
         0, Figure,
         [&] {
             EXPECT_EQ(HotbarText(), "- - Axex1@80 -");
             EXPECT_EQ(inventory->ActiveItem(), axe);
         }},
        {"food on the figure: used and kept where it was (nobody eats in this test)",
         [&] { inventory->Add(stew, 2, 100.0f); }, 0, Figure,
         [&] {
             // The use is announced through the action event, and the stack of 2 is back in its
             // place untouched, since nothing here answers the event by consuming a unit.
             EXPECT_EQ(Grid(), "Stewx2@100 - - - - - - -");
             EXPECT_EQ(actions, std::vector<PlayerActionsTypes>{PlayerActionsTypes::PlacingFoodToCharZone});
         }},
        {"an aid kit on the figure: used as food is", [&] { inventory->Add(aidKit, 1, 100.0f); }, 0, Figure,
         [&] {
             EXPECT_EQ(Grid(), "AidKitx1@100 - - - - - - -");
             EXPECT_EQ(actions, std::vector<PlayerActionsTypes>{PlayerActionsTypes::PlacingFoodToCharZone});
         }},
        {"raw meat on the figure: refused with its thought", [&] { inventory->Add(meat, 2, 100.0f); }, 0, Figure,
         [&] {
             EXPECT_EQ(Grid(), "RawMeatx2@100 - - - - - - -");
             EXPECT_EQ(thoughts.back(), "Thought_CantEatRawMeat");
         }},
        {"a garment on the figure: worn", [&] { inventory->Add(jacket, 1, 90.0f); }, 0, Figure,
         [&] {
             EXPECT_EQ(wornBody(), jacket);
             EXPECT_EQ(actions, std::vector<PlayerActionsTypes>{PlayerActionsTypes::PlacingClothToCharZone});
         }},
        {"a container garment on the figure: taken and worn", [&] { OpenBox({Slot(jacket, 1, 60.0f)}); }, Box, Figure,
         [&] {
             EXPECT_EQ(wornBody(), jacket);
             EXPECT_EQ(actions, std::vector<PlayerActionsTypes>{PlayerActionsTypes::PlacingClothToCharZone});
         }},
        {"inventory on nothing: back", [&] { inventory->Add(axe, 1, 80.0f); }, 0, Nowhere,
         [&] { EXPECT_EQ(Grid(), "Axex1@80 - - - - - - -"); }},
    };
    // Each row starts from a new inventory, so nothing stored, worn or linked carries over. The
    // lists are cleared before setup, so the thoughts and actions checked cannot come from an
    // earlier row, and the refresh comes after setup so that the cells show what was added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        slider = inventory->GetComponent<InventorySliderView>();
        bag = inventory->GetComponent<InventoryTrashHolder>();
        thoughts.clear();
        actions.clear();
        money = 0;
        c.setup();
        inventory->RefreshInventoryView();
        Frames(30);  // past the hand's change lock
        DragTo(c.from, c.to);
        // Whatever the target decided, accepted, refused or waiting for the slider, the drag
        // itself is over after the release.
        EXPECT_FALSE(Drag()->IsDraggingActive());
        c.check();
        // The container goes before the next Rebuild() replaces the inventory. The pointer keeps
        // its old value until Rebuild() resets it, so nothing may read box in between.
        if (box) engine::DestroyImmediate(box->gameObject());
    }
}

TEST_F(DragAndDropTest, OnlyAPressHeldStillOnADraggableStackLiftsIt) {
    auto* note = Def<Misc>("Note", ItemFilterType::Note);
    struct Case {
        const char* what;
        const Item* item;
        float releaseAfter;  // seconds; 0 keeps the finger down
        float moveBy;        // pixels before the check
        bool lifted;
    };
    // The two moves bracket the swipe limit: 98 pixels are 0.49 of a screen unit and still lift,
    // 99 are 0.495 and do not.
    const Case cases[] = {
        {"held still", axe, 0.0f, 0.0f, true},
        {"released after 0.1 s", axe, 0.1f, 0.0f, false},
        {"moved 99 pixels: a swipe", axe, 0.0f, 99.0f, false},
        {"moved 98 pixels", axe, 0.0f, 98.0f, true},
        {"a note", note, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        inventory->Add(c.item, 1, 100.0f);
        inventory->RefreshInventoryView();
        Press(0);
        if (c.releaseAfter > 0.0f) {
            // 0.1 s becomes 6 frames. The row then still runs the 15 frames below, so it is the
            // release and not a lack of time that prevents the lift.
            Frames(static_cast<int>(c.releaseAfter * 60.0f));
            Drag()->InventorySlotMouseUp();
            // The tolerance of 0.02 s is slightly more than one frame at 60 frames a second.
            EXPECT_NEAR(Drag()->ClickTime(), c.releaseAfter, 0.02f) << "the press is timed for the menu";
        }
        // PointOf(0) puts the cells back under the pointer first, so the offset is measured from
        // the centre of the pressed cell.
        engine::Input::SetMousePosition(PointOf(0) + engine::Vector2{c.moveBy, 0.0f});
        Frames(15);
        EXPECT_EQ(Drag()->IsDraggingActive(), c.lifted);
        // A row that lifted has to be released before the item can be counted. The others need no
        // landing, as the stack never left its place.
        if (c.lifted) {
            EXPECT_TRUE(inventory->Items()[0]->IsEmpty()) << "the place shows empty while lifted";
            Release(0);
        }
        // Holds for every row: lifted, swiped or refused, the item is neither lost nor doubled.
        EXPECT_EQ(inventory->GetItemCount(c.item), 1);
    }
}

TEST_F(DragAndDropTest, DuringATutorialOnlyItsItemLifts) {
    auto* knife = MakeWeapon("Knife", WeaponTypes::Knife);
    inventory->Add(axe, 1, 100.0f);
    inventory->Add(knife, 1, 100.0f);
    inventory->RefreshInventoryView();
    // The tutorial is started before its step is sent, and the step names the knife as the item to
    // interact with. The axe in cell 0 must then stay put under a press that would lift it at
    // other times.
    TutorialUI::OnStartTutorial.Invoke();
    TutorialStateSetting step;
    step.Inventory.TutorialItemToInteract = knife;
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    Press(0);
    Frames(15);
    EXPECT_FALSE(Drag()->IsDraggingActive());
    // The refused press still has to end before the knife's press begins, otherwise the two would
    // run into each other.
    Release(0);
    Frames(15);
    Press(1);
    Frames(15);
    EXPECT_TRUE(Drag()->IsDraggingActive());
    Release(1);
    // The tutorial state is sent through static events, so the test closes what it started.
    TutorialUI::OnFinishTutorial.Invoke();
}

TEST_F(DragAndDropTest, AKitRepairsWhatItCanAndIsUsedUpAtZero) {
    auto* knife = MakeWeapon("Knife", WeaponTypes::Knife);
    auto* kit = Def<Repair>("ToolKit", ItemFilterType::Other, false, 0.5f);
    // Knife and axe count as this kind and can be repaired; the jacket does not, and gives the row
    // where nothing happens.
    kit->WhatICanRepair = ItemFilterType::Instrument;
    kit->RepairSize = 50;
    kit->LossPerUse = 40;
    struct Case {
        const char* what;
        const Item* target;
        float targetCondition;
        float kitCondition;
        float repairedTo;
        const char* kitAfter;  // the kit's stack afterwards, "" when used up
    };
    // A repair adds 50 to the target and takes 40 from the kit. 20 + 50 gives 70, and a kit at 30
    // cannot cover the 40 and is used up; 40 + 50 gives 90, and a kit at 100 is left with 60. A
    // target at 100 costs the kit nothing.
    const Case cases[] = {
        {"a kit at 30 on a damaged knife: repaired, the kit used up", knife, 20.0f, 30.0f, 70.0f, ""},
        {"a kit at 100 on a damaged axe: repaired, the kit back at 60", axe, 40.0f, 100.0f, 90.0f, "ToolKitx1@60"},
        {"an axe at full condition: nothing, the kit back as it was", axe, 100.0f, 100.0f, 100.0f, "ToolKitx1@100"},
        {"a kind the kit does not repair: nothing", jacket, 50.0f, 100.0f, 50.0f, "ToolKitx1@100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        repairs = 0;
        // The order of the two adds decides the cells: the kit is in 0 and its target in 1, as
        // DragTo(0, 1) needs.
        inventory->Add(kit, 1, c.kitCondition);
        inventory->Add(c.target, 1, c.targetCondition);
        inventory->RefreshInventoryView();
        DragTo(0, 1);
        // Target and kit are looked up by item and not by index, because a used-up kit frees a
        // place and the grid may close the gap.
        const auto target = InventoryManager::TryToGetContainableItem(inventory->Items(), c.target, false, 0.0f);
        ASSERT_TRUE(target);
        EXPECT_FLOAT_EQ(target->Condition(), c.repairedTo);
        // The repair event must come once when the condition rose and not at all when the drop
        // changed nothing.
        EXPECT_EQ(repairs, c.repairedTo > c.targetCondition ? 1 : 0);
        const auto kitSlot = InventoryManager::TryToGetContainableItem(inventory->Items(), kit, false, 0.0f);
        EXPECT_EQ(kitSlot ? Describe({kitSlot}) : "", c.kitAfter);
    }
}

TEST_F(DragAndDropTest, ALiftedStackKeepsItsHotbarPlaceWornPlaceAndWeightUntilItLands) {
    inventory->Add(jacket, 1, 90.0f);
    // A worn jacket keeps its grid place, so the axe added next is at index 1 and is linked from
    // there.
    inventory->WearClothItem(inventory->Items()[0], false, true);
    inventory->Add(axe, 1, 80.0f);
    inventory->SetDefiniteHotbarSlot(inventory->HotbarItems()[0], inventory->Items()[1], inventory->Items()[1]);
    inventory->RefreshInventoryView();
    const float weight = inventory->Weight()->CurrentWeight();
    // Lifts the jacket, then the axe. A lifted stack's grid place shows empty, so a refresh that
    // trusted the grid alone would lose its weight, its worn place or its hotbar link. The release
    // on nothing brings the stack back before the next press.
    for (int lifted : {0, 1}) {
        Press(lifted);
        Frames(15);
        ASSERT_TRUE(Drag()->IsDraggingActive());
        inventory->RefreshInventoryView();  // the clock's refresh while the finger is down
        EXPECT_FLOAT_EQ(inventory->Weight()->CurrentWeight(), weight);
        Release(Nowhere);
    }
    EXPECT_EQ(inventory->ClothesSlotsState()[static_cast<std::size_t>(ClothTypes::Body)]->Item(), jacket);
    EXPECT_EQ(HotbarText(), "Axex1@80 - - -");
    EXPECT_EQ(inventory->ActiveItem(), axe);
}

TEST_F(DragAndDropTest, ClosingTheScreenOrATimeSkipEndsTheDragAsARelease) {
    inventory->Add(axe, 1, 80.0f);
    inventory->RefreshInventoryView();
    Press(0);
    Frames(15);
    // The pointer is moved to the hotbar but the finger is not raised and no frame runs. Closing
    // the screen must itself perform the drop at the current pointer position.
    engine::Input::SetMousePosition(PointOf(Hotbar));
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_FALSE(Drag()->IsDraggingActive());
    EXPECT_EQ(HotbarText(), "Axex1@80 - - -") << "dropped where the finger was";
    Press(0);
    Frames(15);
    EXPECT_FALSE(Drag()->IsDraggingActive()) << "nothing lifts on a closed screen";

    Open();
    // The axe is still in grid place 0 although it is linked to the hotbar, so the logs are in
    // cell 1.
    inventory->Add(logs, 2, 100.0f);
    inventory->RefreshInventoryView();
    Press(1);
    Frames(15);
    ASSERT_TRUE(Drag()->IsDraggingActive());
    // The pointer is still over the logs' own cell, so the forced release puts both units back
    // where they came from.
    TimeSystem::OnStartSkipping.Invoke();
    EXPECT_FALSE(Drag()->IsDraggingActive());
    EXPECT_EQ(inventory->GetItemCount(logs), 2);
    Press(1);
    Frames(15);
    EXPECT_FALSE(Drag()->IsDraggingActive()) << "nor during the skip";
    // Once the skip ends a press lifts again without the screen being reopened, so the block
    // belongs to the skip alone.
    TimeSystem::OnFinishSkipping.Invoke();
    Press(1);
    Frames(15);
    EXPECT_TRUE(Drag()->IsDraggingActive());
    Release(1);
}

TEST_F(DragAndDropTest, TheLiftedStackFloatsAboveTheFingerAndLeansAgainstThePull) {
    inventory->Add(axe, 1, 80.0f);
    inventory->RefreshInventoryView();
    Press(0);
    Frames(15);
    ASSERT_TRUE(Drag()->IsDraggingActive());
    auto* dragged = OnPopups("DraggedItem");
    ASSERT_TRUE(dragged);
    EXPECT_TRUE(dragged->activeSelf());
    // 1280 x 720 pixels over the 1280 x 720 canvas: the local position is the pixel offset from
    // the centre, raised by 11 % of the height.
    const engine::Vector2 at = PointOf(0);
    // For cell 0 at (50, 300) this gives x = 50 - 640 = -590 and y = 300 - 360 + 79.2 = 19.2.
    EXPECT_NEAR(dragged->transform()->localPosition().x, at.x - 640.0f, 0.01f);
    EXPECT_NEAR(dragged->transform()->localPosition().y, at.y - 360.0f + 0.11f * 720.0f, 0.01f);
    engine::Input::SetMousePosition(at + engine::Vector2{200.0f, 0.0f});
    Frame();
    // A jump of 200 pixels, one screen unit, within a single frame leans the stack to -9 degrees.
    EXPECT_FLOAT_EQ(Drag()->DraggedAngle(), -10.0f * 0.9f) << "pulled right, it leans left";
    // From the last position this is another 600 pixels, three times the first pull, yet the lean
    // must stay between -10 and -12 degrees: it is bounded and does not grow with the distance.
    engine::Input::SetMousePosition(at + engine::Vector2{800.0f, 0.0f});
    Frame();
    EXPECT_LE(Drag()->DraggedAngle(), -10.0f);
    EXPECT_GE(Drag()->DraggedAngle(), -12.0f);
    // Two seconds without movement, enough for the lean to fade to within 0.01 degrees of upright.
    Frames(120);
    EXPECT_NEAR(Drag()->DraggedAngle(), 0.0f, 0.01f) << "held still, it rights itself";
    Release(0);
    EXPECT_FALSE(dragged->activeSelf());
}

TEST_F(DragAndDropTest, TheFiguresZoneIsFixedOnNarrowScreensAndGrowsWithTheSpareWidth) {
    struct Case {
        float width, height, zoneWidth, expected;
    };
    // The first number in each formula is the spare width, which follows the shape of the screen
    // and not its pixel count: 1280 x 720 and 1920 x 1080 both use 300, giving (0.93 + 0.4147) * 2
    // = 2.6894. With no spare width the result is 0.4147 * 2 = 0.8294.
    const Case cases[] = {
        {800.0f, 800.0f, 160.0f, 0.8294f},                              // square: no spare width
        {1024.0f, 768.0f, 160.0f, (60.0f * 0.0031f + 0.4147f) * 2.0f},  // 4:3
        {1280.0f, 720.0f, 160.0f, (300.0f * 0.0031f + 0.4147f) * 2.0f},  // 16:9
        {1920.0f, 1080.0f, 160.0f, (300.0f * 0.0031f + 0.4147f) * 2.0f},
        {2560.0f, 1080.0f, 160.0f, (620.0f * 0.0031f + 0.4147f) * 2.0f},  // 21:9
    };
    for (const Case& c : cases) {
        const engine::Vector3 size = InventoryDragHandler::CharacterZoneSizeFor(c.width, c.height, c.zoneWidth);
        EXPECT_NEAR(size.x, c.expected, 1e-4f) << c.width << "x" << c.height;
        // The height of the zone does not depend on the screen.
        EXPECT_FLOAT_EQ(size.y, 2.6f);
    }
}

}  // namespace
