/*
 * Drives an InventoryManager through its adding, removing, trashing and moving calls and compares
 * the slots it leaves behind with expected contents. The fixture makes five item definitions and a
 * helper that opens a container; the inventory and the records of thoughts, exchanges and log
 * entries are inherited. A test typically sets up stock, clears the records it will read, makes a
 * call and then checks both slots and records. Partial moves take two steps: the call opens a
 * slider, and units change hands once the test confirms it. Places count from zero, and the grid
 * has eight.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/Container.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/inventory/TrashContainer.h"
#include "game/player/PlayerManager.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using kvtest::InventoryManagerTest;

// Holds the stock definitions the tests share. Stew and rope stack while axe, knife and hat do
// not, and much of the expected place counting rests on that difference.
class InventoryStorageTest : public InventoryManagerTest {
protected:
    // The weights enter the sums below: a stew is 0.5 kg and a rope 0.2 kg, so two stews make
    // exactly 1 kg.
    InventoryStorageTest() {
        axe = MakeTool("Axe", ToolTypes::Axe);
        knife = MakeWeapon("Knife", WeaponTypes::Knife);
        stew = Def<Misc>("Stew", ItemFilterType::Other, true, 0.5f);
        rope = Def<Misc>("Rope", ItemFilterType::Other, true, 0.2f);
        hat = MakeCloth("Hat", ClothTypes::Head);
    }

    // Opens a new, empty container of the given type. A test may fill it afterwards, since the
    // inventory holds the container itself; a second call puts a new box in place of the one that
    // was open.
    Container* OpenContainer(ContainerTypes type) {
        auto* box = engine::GameObject::Create("Box")->AddComponent<Container>();
        box->SetContainerType(type);
        // The items manager and the inventory are told separately, so both must get the same box,
        // or moves would be worked out against different containers.
        inventory->GetComponent<ContainerItemsManager>()->SetContainer(box);
        inventory->SetContainer(box);
        return box;
    }

    // Borrowed pointers: the constructor sets them before a test body runs, and nothing in this
    // class deletes them.
    Tool* axe = nullptr;
    Weapon* knife = nullptr;
    Misc* stew = nullptr;
    Misc* rope = nullptr;
    Cloth* hat = nullptr;
};

TEST_F(InventoryStorageTest, AddingStacksIntoItsSlotOrTakesTheFirstEmptyPlaceAndDeletingCompacts) {
    // One scenario: act changes a new inventory, and expected is the whole grid as Describe writes
    // it. Each place reads as name, x, quantity, @ and condition, with a dash for an empty one, so
    // "Stewx5@100" is five stews at condition 100.
    struct Case {
        const char* what;
        // The inventory comes in as an argument because the loop below rebuilds it for each case;
        // a pointer kept from earlier would refer to a destroyed object.
        std::function<void(InventoryManager&, Misc*, Tool*, Cloth*)> act;
        const char* expected;
    };
    const Case cases[] = {
        {"three more of a stack held in place 5 join it there",
         [](InventoryManager& t, Misc* stew, Tool* axe, Cloth*) {
             // Five axes fill places 0 to 4, which puts the stew in place 5. The second stew call
             // must find that stack, 2 + 3 = 5, and not open place 6.
             for (int i = 0; i < 5; ++i) t.Add(axe, 1, 50.0f);
             t.Add(stew, 2, 100.0f);
             t.Add(stew, 3, 100.0f);
         },
         "Axex1@50 Axex1@50 Axex1@50 Axex1@50 Axex1@50 Stewx5@100 - -"},
        {"an item that does not stack takes the first empty place, even behind a hole",
         [](InventoryManager& t, Misc* stew, Tool* axe, Cloth*) {
             t.Add(axe, 1, 90.0f);
             t.Add(stew, 1, 100.0f);
             // Removing by item empties place 0 and leaves the stew in place 1, so the next axe
             // must land in the hole before it and not in place 2.
             t.Remove(axe, 1, false);
             t.Add(axe, 1, 40.0f);
         },
         "Axex1@40 Stewx1@100 - - - - - -"},
        {"several units that do not stack take a place each",
         [](InventoryManager& t, Misc*, Tool* axe, Cloth*) { t.Add(axe, 3, 70.0f); },
         "Axex1@70 Axex1@70 Axex1@70 - - - - -"},
        {"deleting place 2 moves the later stacks forward, keeping quantity and condition",
         [](InventoryManager& t, Misc* stew, Tool* axe, Cloth* hat) {
             t.Add(axe, 1, 30.0f);
             t.Add(hat, 1, 60.0f);
             t.Add(stew, 4, 100.0f);
             t.Add(axe, 1, 80.0f);
             // DeleteItem takes the slot and not the item, so the hat in place 1 goes. The stew
             // then moves from 2 to 1 and the second axe from 3 to 2, which also closes the gap
             // that Remove would have left.
             t.DeleteItem(t.Items()[1], 1);
         },
         "Axex1@30 Stewx4@100 Axex1@80 - - - - -"},
        {"the same in a full grid",
         [](InventoryManager& t, Misc* stew, Tool* axe, Cloth* hat) {
             t.Add(hat, 1, 60.0f);
             t.Add(stew, 4, 100.0f);
             // Conditions 10 to 60 tell the six axes apart, so the expected text proves that their
             // order survives the shift. With hat and stew they fill all eight places, and the
             // last place must come out empty.
             for (int i = 0; i < 6; ++i) t.Add(axe, 1, static_cast<float>(10 * (i + 1)));
             t.DeleteItem(t.Items()[1], 4);
         },
         "Hatx1@60 Axex1@10 Axex1@20 Axex1@30 Axex1@40 Axex1@50 Axex1@60 -"},
        {"deleting part of a stack keeps its place",
         [](InventoryManager& t, Misc* stew, Tool* axe, Cloth*) {
             t.Add(stew, 4, 100.0f);
             t.Add(axe, 1, 30.0f);
             // Three of four units go. The stack is not used up, so nothing behind it moves.
             t.DeleteItem(t.Items()[0], 3);
         },
         "Stewx1@100 Axex1@30 - - - - - -"},
    };
    for (const Case& c : cases) {
        // The old inventory is destroyed before the next is built, so a case starts empty and
        // never shares the scene with the previous one.
        engine::DestroyImmediate(inventory->gameObject());
        inventory = Build();
        c.act(*inventory, stew, axe, hat);
        EXPECT_EQ(Describe(inventory->Items()), c.expected) << c.what;
        // Summed afresh from the slots, to catch a running total that missed an add, a removal or
        // a shift.
        float weight = 0.0f;
        for (const auto& slot : inventory->Items()) weight += slot->Weight();
        EXPECT_FLOAT_EQ(inventory->Weight()->CurrentWeight(), weight) << c.what << ": the carried weight follows";
    }
}

// A stack used up (by a craft, say) leaves a hole where it was stored; the screen shows none.
TEST_F(InventoryStorageTest, TheShownGridClosesTheHoleAUsedUpStackLeaves) {
    inventory->Add(axe, 1, 10.0f);
    inventory->Add(stew, 2, 100.0f);
    inventory->Add(knife, 1, 20.0f);
    // Uses up the whole stew stack in place 1. Unlike DeleteItem, this leaves the knife where it
    // is, in place 2.
    inventory->Remove(stew, 2, false);
    // The shown grid is rebuilt here; the two lists are compared after it because only the shown
    // one closes the gap.
    inventory->RefreshInventoryView();
    EXPECT_EQ(Describe(inventory->Items()), "Axex1@10 - Knifex1@20 - - - - -");
    EXPECT_EQ(Describe(inventory->ViewedItems()), "Axex1@10 Knifex1@20 - - - - - -");
    // Compares the pointers and not the contents: shown place 1 and stored place 2 must be one
    // object, so that a change made through the screen reaches the stock.
    EXPECT_EQ(inventory->ViewedItems()[1], inventory->Items()[2]) << "a shown stack is the stored slot itself";
}

TEST_F(InventoryStorageTest, TryToAddChecksTheCapWithTheWeightAboutToBeAdded) {
    Misc* load = Def<Misc>("Load", ItemFilterType::Other, true, 1.0f);
    Misc* brick = Def<Misc>("Brick", ItemFilterType::Other, true, 2.0f);
    // 58 units of 1 kg leave exactly 2 kg, the weight of one brick, so the next call tests the
    // limit itself. The comparison must accept a sum equal to the cap.
    inventory->Add(load, 58, 100.0f);
    EXPECT_TRUE(inventory->TryToAdd(brick, 1)) << "58 + 2 is exactly the 60 kg cap";
    EXPECT_TRUE(thoughts.empty());

    inventory->Remove(brick, 1, false);
    // Back to 58 kg without the brick, then up to 59. One more brick would make 61.
    inventory->Add(load, 1, 100.0f);
    exchanged.clear();
    EXPECT_FALSE(inventory->TryToAdd(brick, 1)) << "59 + 2 is over it";
    EXPECT_EQ(inventory->GetItemCount(brick), 0);
    // The refusal has to come before the item is stored or announced; a check made afterwards
    // would leave an entry here.
    EXPECT_TRUE(exchanged.empty());
    EXPECT_EQ(thoughts.back(), "Thought_NotEnoughSpaceInInventory");

    // Bonuses raise the carry weight, never the cap.
    inventory->Weight()->OnPermanentWeightBonus(100.0f);
    // The load is still 59 kg. If the bonus of 100 counted towards the cap, this brick would fit.
    EXPECT_FALSE(inventory->TryToAdd(brick, 1));
}

TEST_F(InventoryStorageTest, APickedUpMoneyStackGoesToTheWalletAndNotIntoASlot) {
    Money* coins = Def<Money>("Coins", ItemFilterType::Money, true, 0.0f);
    std::vector<int> money;
    InventoryManager::OnGettingMoney.Add([&](int amount) { money.push_back(amount); });
    // The balance is read first, so the check measures the gain of 25 and does not assume an empty
    // wallet.
    const int before = saves->SlotMoney();

    // The result is true although no slot is filled: it says that the pick-up was taken, not that
    // it was stored.
    EXPECT_TRUE(inventory->TryToAdd(coins, 25));
    EXPECT_EQ(money, std::vector<int>{25});
    EXPECT_EQ(saves->SlotMoney(), before + 25);
    EXPECT_EQ(inventory->GetItemCount(coins), 0);
    EXPECT_EQ(thoughts, std::vector<std::string>{"Thought_AboutShop"});
}

TEST_F(InventoryStorageTest, AFullGridRefusesAPickUpAndAnnouncesNothing) {
    // Axes do not stack, so eight of them use up all eight places. They weigh far less than 60 kg
    // together, so what refuses the knife below is the lack of a place and not the cap.
    for (int i = 0; i < 8; ++i) inventory->Add(axe, 1, 50.0f);
    exchanged.clear();
    const std::string before = Describe(inventory->Items());

    EXPECT_FALSE(inventory->TryToAdd(knife, 1)) << "the pick-up stays in the world";
    // Add is called directly as well, because it must refuse by itself and not rely on a check in
    // TryToAdd.
    EXPECT_FALSE(inventory->Add(knife, 1, 100.0f));
    EXPECT_EQ(Describe(inventory->Items()), before);
    EXPECT_TRUE(exchanged.empty());
    EXPECT_EQ(thoughts.back(), "Thought_NotEnoughSpaceInInventory");
    EXPECT_FALSE(inventory->HasActiveItem()) << "a refused weapon is not taken in hand";

    // Units that do not stack are all stored or none.
    engine::DestroyImmediate(inventory->gameObject());
    inventory = Build();
    // Six of eight places are taken. Three knives need three, and storing two of them would be the
    // half-done add that must not happen; the three stews that follow need one place and go in.
    for (int i = 0; i < 6; ++i) inventory->Add(axe, 1, 50.0f);
    EXPECT_FALSE(inventory->Add(knife, 3, 100.0f));
    EXPECT_EQ(inventory->GetItemCount(knife), 0);
    EXPECT_TRUE(inventory->Add(stew, 3, 100.0f)) << "a stack needs one place";
}

TEST_F(InventoryStorageTest, RemoveTakesEveryUnitAskedForAcrossPlaces) {
    // The knives lie in three separate places, so Remove has to go on past the first match until
    // it has taken all three.
    for (int i = 0; i < 3; ++i) inventory->Add(knife, 1, 100.0f);
    inventory->Add(stew, 2, 100.0f);
    exchanged.clear();

    inventory->Remove(knife, 3, true);
    EXPECT_EQ(inventory->GetItemCount(knife), 0);
    // The announcement carries the total, -3, and not -1 for the last place it emptied.
    EXPECT_EQ(exchanged.back(), std::make_pair(std::string("Knife"), -3));
    // What remains is two stews at 0.5 kg each.
    EXPECT_FLOAT_EQ(inventory->Weight()->CurrentWeight(), 1.0f);

    inventory->Add(knife, 2, 100.0f);
    inventory->Remove(knife, 1, false);
    EXPECT_EQ(inventory->GetItemCount(knife), 1) << "only the units asked for";
    // Five are asked for and one is left. The surplus is ignored, and the announced amount is the
    // one unit really taken.
    inventory->Remove(knife, 5, true);
    EXPECT_EQ(exchanged.back(), std::make_pair(std::string("Knife"), -1)) << "announces what was there";
}

TEST_F(InventoryStorageTest, DeletingTheHeldItemClearsTheHandAndItsHotbarPlace) {
    // One call both stores the axe and puts it in the hand and in the first hotbar place, so the
    // deletion below has three things to undo.
    inventory->AddFromVision(axe, 1, 80.0f);
    ASSERT_TRUE(inventory->HasActiveItem());
    ASSERT_EQ(inventory->HotbarItems()[0]->Item(), axe);
    log.clear();

    // The slot passed in is the hotbar's, yet the stored stack must go too: the item count
    // afterwards is zero.
    inventory->DeleteItem(inventory->HotbarItems()[0], 1);
    EXPECT_FALSE(inventory->HasActiveItem());
    EXPECT_TRUE(inventory->HotbarItems()[0]->IsEmpty());
    EXPECT_EQ(inventory->GetItemCount(axe), 0);
    // The log was cleared after the axe was taken up, so this demands exactly one entry from the
    // deletion; clearing the hand twice would fail.
    EXPECT_EQ(log, std::vector<std::string>{"ClearActiveSlot"});
    EXPECT_EQ(inventory->ActiveSlotView(), nullptr);

    // Removing the held unit by item empties the hand too.
    inventory->AddFromVision(knife, 1, 80.0f);
    ASSERT_TRUE(inventory->HasActiveItem());
    inventory->Remove(knife, 1, false);
    EXPECT_FALSE(inventory->HasActiveItem());
    EXPECT_TRUE(inventory->HotbarItems()[0]->IsEmpty()) << "the refresh drops a copy whose stack is gone";
}

TEST_F(InventoryStorageTest, ThrowingAwayGoesToTheBagAfterTheSliderForSeveralUnits) {
    auto* bag = inventory->GetComponent<InventoryTrashHolder>();
    auto* slider = inventory->GetComponent<InventorySliderView>();
    int added = 0;
    InventoryManager::OnAddToTrash.Add([&] { ++added; });
    inventory->Add(stew, 5, 100.0f);

    // With the last argument true, five units open the slider, whose maximum is the requested
    // amount, and the stock stays whole until it is answered.
    inventory->DeleteToTrash(inventory->Items()[0], 5, true);
    ASSERT_TRUE(slider->IsOpen());
    EXPECT_EQ(slider->Type(), GroupOperationTypes::Delete);
    EXPECT_EQ(slider->MaxValue(), 5);
    EXPECT_EQ(inventory->GetItemCount(stew), 5) << "nothing goes before the slider answers";
    // Two of five are thrown away: three stay in the grid, two lie in the bag, and the event fires
    // once for the move and not once per unit.
    slider->Confirm(2);
    EXPECT_EQ(inventory->GetItemCount(stew), 3);
    ASSERT_EQ(bag->TrashItems().size(), 1u);
    EXPECT_EQ(bag->TrashItems()[0]->Quantity(), 2);
    EXPECT_EQ(added, 1);

    // A cancelled slider must leave the three stews as they were, with nothing lost between stock
    // and bag.
    inventory->DeleteToTrash(inventory->Items()[0], 3, true);
    slider->Cancel();
    EXPECT_EQ(inventory->GetItemCount(stew), 3);
    // With the last argument false one unit goes straight to the bag, where 2 + 1 makes 3 in the
    // same slot.
    inventory->DeleteToTrash(inventory->Items()[0], 1, false);
    EXPECT_EQ(bag->TrashItems()[0]->Quantity(), 3) << "a stacking item joins its thrown stack";
}

TEST_F(InventoryStorageTest, PartialMovesToAndFromAContainerKeepTheStacksCondition) {
    auto* slider = inventory->GetComponent<InventorySliderView>();
    auto* drag = inventory->GetComponent<InventoryDragHandler>();
    Container* box = OpenContainer(ContainerTypes::Craft_Small);
    // A condition of 40 differs from the 100 used for most stock, so a move that rebuilt the stack
    // with full condition would show.
    box->AddSlot(Slot(rope, 5, 40.0f));

    // Three of five come into the inventory; the other two go back into the box.
    const auto lifted = std::make_shared<ContainerSlot>(*box->Slots()[0]);
    drag->SetMoving(lifted, nullptr);
    // True means that the move is under way. The split into 3 and 2 is made by the Confirm below,
    // after the stack has left the box.
    ASSERT_TRUE(inventory->TryToAddFromContainer(lifted));
    box->RemoveSlot(*lifted);
    slider->Confirm(3);
    ASSERT_EQ(inventory->Items()[0]->Item(), rope);
    EXPECT_EQ(inventory->Items()[0]->Quantity(), 3);
    EXPECT_FLOAT_EQ(inventory->Items()[0]->Condition(), 40.0f);
    ASSERT_EQ(box->Slots().size(), 1u);
    EXPECT_EQ(box->Slots()[0]->Quantity(), 2);

    // One of the three goes back into the box; the two left behind keep their wear.
    auto moving = std::make_shared<Slot>(*inventory->Items()[0]);
    // Emptying the stored slot stands for lifting the stack. From here until Confirm the three
    // ropes exist in the moving copy alone.
    inventory->Items()[0]->Clear();
    ASSERT_TRUE(inventory->TryToAddToContainer(moving));
    slider->Confirm(1);
    // The box held 2 and gets 1 more. The other 2 return to the first place of the grid.
    EXPECT_EQ(box->Slots()[0]->Quantity(), 3);
    ASSERT_EQ(inventory->GetItemCount(rope), 2);
    EXPECT_FLOAT_EQ(inventory->Items()[0]->Condition(), 40.0f);
}

TEST_F(InventoryStorageTest, TakeAllTakesWhatFitsUnderTheCapAndMoneyGoesToTheWallet) {
    Misc* anvil = Def<Misc>("Anvil", ItemFilterType::Other, false, 30.0f);
    Misc* load = Def<Misc>("Load", ItemFilterType::Other, true, 1.0f);
    Money* coins = Def<Money>("Coins", ItemFilterType::Money, true, 0.0f);
    std::vector<int> money;
    InventoryManager::OnGettingMoney.Add([&](int amount) { money.push_back(amount); });
    // 40 kg are carried. The anvil would make 70 and is refused, while the two stews make 41 and
    // fit.
    inventory->Add(load, 40, 100.0f);
    Container* box = OpenContainer(ContainerTypes::Predefined);
    // The heavy anvil lies first on purpose for the check: a refusal must not end the loop before
    // the stew and the coins are reached.
    box->AddSlot(Slot(anvil, 1, 100.0f));
    box->AddSlot(Slot(stew, 2, 100.0f));
    box->AddSlot(Slot(coins, 7, 100.0f));

    inventory->TakeAllFromContainer();
    EXPECT_EQ(inventory->GetItemCount(stew), 2);
    EXPECT_EQ(inventory->GetItemCount(anvil), 0);
    EXPECT_EQ(money, std::vector<int>{7});
    ASSERT_EQ(box->Slots().size(), 1u);
    EXPECT_EQ(box->Slots()[0]->Item(), anvil);
    // One thought in all for the whole sweep. The shop thought that a picked-up money stack brings
    // does not come with money taken from a box.
    EXPECT_EQ(thoughts, std::vector<std::string>{"Thought_NotEnoughSpaceInInventory"});
}

TEST_F(InventoryStorageTest, TakingABoxApartStoresWhatFitsAndDropsTheRestAsABag) {
    RegisterInventoryPrefabs();
    std::vector<TrashContainer*> bags;
    InventoryTrashHolder::OnCreateTrashContainer.Add([&](TrashContainer* bag) { bags.push_back(bag); });
    // The handlers are static and one of them holds a reference to bags. Clearing them in a
    // destructor also covers the early return of a failed ASSERT, and as forget is declared after
    // bags it is destroyed first.
    struct Forget {
        ~Forget() {
            InventoryTrashHolder::OnCreateTrashContainer.Clear();
            TrashContainer::OnCreateContainer.Clear();
            Container::OnDestroyContainer.Clear();
        }
    } forget;
    engine::GameObject::Create("Player")->AddComponent<PlayerManager>()->SetInventory(inventory);
    Misc* stick = Def<Misc>("Stick");
    Misc* anvil = Def<Misc>("Anvil", ItemFilterType::Other, true, 80.0f);
    auto* holder = inventory->GetComponent<InventoryTrashHolder>();
    // Five sticks take a place each and the rope takes a sixth, which leaves two of the eight.
    inventory->Add(stick, 5, 100.0f);
    inventory->Add(rope, 1, 100.0f);
    // Builds a filled container that is not opened on the screen; the caller takes it apart at
    // once with Destroy.
    auto box = [&](std::vector<Slot> slots) {
        auto* built = engine::GameObject::Create("Built")->AddComponent<Container>();
        built->SetContainerType(ContainerTypes::Construction_Small);
        built->AddSlots(slots);
        return built;
    };

    // Two places free: the rope joins its stack, the anvil takes a place beyond the carrying cap,
    // one axe of three takes the last; two axes and the stew fall out in front at once.
    box({Slot(rope, 4, 100.0f), Slot(anvil, 1, 100.0f), Slot(axe, 3, 60.0f), Slot(stew, 2, 90.0f)})->Destroy();
    // 1 + 4 ropes in the place they already had, so neither of the two free places is spent on
    // them.
    EXPECT_EQ(inventory->GetItemCount(rope), 5);
    // At 80 kg the anvil alone is over the 60 kg cap. Taking a box apart asks for free places and
    // not for weight, unlike TryToAdd.
    EXPECT_EQ(inventory->GetItemCount(anvil), 1);
    EXPECT_EQ(inventory->GetItemCount(axe), 1);
    EXPECT_EQ(inventory->GetItemCount(stew), 0);
    EXPECT_EQ(thoughts, std::vector<std::string>{"Thought_NotEnoughSpaceInInventory"});
    ASSERT_EQ(bags.size(), 1u) << "the screen is closed: the bag drops at once";
    // The axes are split, one stored and two dropped, and both dropped stacks must keep their own
    // condition, 60 and 90.
    ASSERT_EQ(bags[0]->Slots().size(), 2u);
    EXPECT_EQ(bags[0]->Slots()[0]->Item(), axe);
    EXPECT_EQ(bags[0]->Slots()[0]->Quantity(), 2);
    EXPECT_FLOAT_EQ(bags[0]->Slots()[0]->Condition(), 60.0f);
    EXPECT_EQ(bags[0]->Slots()[1]->Item(), stew);
    EXPECT_EQ(bags[0]->Slots()[1]->Quantity(), 2);
    EXPECT_FLOAT_EQ(bags[0]->Slots()[1]->Condition(), 90.0f);
    // Some frames later the holder must still be empty, or the same things could be dropped again
    // when the inventory is next closed.
    Frames(12);
    EXPECT_TRUE(holder->TrashItems().empty());

    // With the screen open the rest waits with what the player throws away, for the one bag.
    inventory->OnOpenInventory();
    // Sticks, rope, anvil and one axe now fill all eight places, so the knife cannot be stored. It
    // goes to the holder, and the number of bags stays at one.
    box({Slot(knife, 1, 100.0f)})->Destroy();
    EXPECT_EQ(bags.size(), 1u);
    ASSERT_EQ(holder->TrashItems().size(), 1u);
    // Closing the screen is what turns the waiting items into the second bag.
    inventory->OnCloseInventory();
    ASSERT_EQ(bags.size(), 2u);
    ASSERT_EQ(bags[1]->Slots().size(), 1u);
    EXPECT_EQ(bags[1]->Slots()[0]->Item(), knife);
}

TEST_F(InventoryStorageTest, TheContextMenuMoveRespectsWhatTheContainerAccepts) {
    inventory->Add(axe, 1, 70.0f);
    OpenContainer(ContainerTypes::Shop);
    // ReplaceSlot moves a slot to the other side, out of the grid or out of the box. The shop
    // refuses, and the axe must still be counted afterwards.
    inventory->ReplaceSlot(inventory->Items()[0]);
    EXPECT_EQ(thoughts.back(), "Thought_CantPlaceInShopContainer");
    EXPECT_EQ(inventory->GetItemCount(axe), 1);

    Container* box = OpenContainer(ContainerTypes::Predefined);
    box->AddSlot(Slot(Def<Misc>("Stone", ItemFilterType::Other, true, 4.5f), 1, 100.0f));
    inventory->ReplaceSlot(inventory->Items()[0]);
    EXPECT_EQ(thoughts.back(), "Thought_NotEnoughSpaceInContainer") << "4.5 + 1 is over the box's 5 kg";

    // With the stone gone the box is empty, and the axe's 1 kg is within its 5 kg.
    box->RemoveExactSlot(box->Slots()[0].get());
    exchanged.clear();
    inventory->ReplaceSlot(inventory->Items()[0]);
    EXPECT_EQ(inventory->GetItemCount(axe), 0);
    ASSERT_EQ(box->Slots().size(), 1u);
    EXPECT_FLOAT_EQ(box->Slots()[0]->Condition(), 70.0f);
    EXPECT_EQ(exchanged, (std::vector<std::pair<std::string, int>>{{"Axe", -1}})) << "announced once";

    // The same call with a slot of the box works in the other direction and must leave no empty
    // slot behind in it.
    inventory->ReplaceSlot(box->Slots()[0]);
    EXPECT_EQ(inventory->GetItemCount(axe), 1);
    EXPECT_TRUE(box->Slots().empty());
}

TEST_F(InventoryStorageTest, ThePointerFindsTheNearestCellButNoHotbarOrTrashDuringTheTutorial) {
    // Cells in a row at the screen's depth; the views in build order are grid, hotbar, container,
    // worn places, then the trash.
    const auto views = CellViews();
    // This fixes the numbers used below: grid 0 to 7, hotbar 8 to 11, container 12 to 15, worn
    // places 16 to 19, trash 20.
    ASSERT_EQ(views.size(), 8u + 4u + 4u + 4u + 1u);
    // Cells stand 100 apart while the pointer strays at most 6 from a centre, so the nearest cell
    // is always the one meant.
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i]->transform()->SetPosition({static_cast<float>(100 * i), 0.0f, 100.0f});
    // The stew takes place 0 and is used up again, so the axe is stored in place 1 but shown in
    // cell 0. Looking up the stored list by cell number would give the wrong slot.
    inventory->Add(stew, 1, 100.0f);
    inventory->Add(axe, 1, 100.0f);
    inventory->Remove(stew, 1, false);
    inventory->RefreshInventoryView();
    // Offsets from a cell's centre.
    auto pointAt = [&](std::size_t view, float offset) {
        const engine::Vector2 centre = views[view]->GetComponent<engine::RectTransform>()->screenCenter();
        engine::Input::SetMousePosition({centre.x + offset, centre.y});
        // The limit is a squared distance: an offset of 4 gives 16 and is inside 25, an offset of
        // 6 gives 36 and is outside.
        return inventory->GetClosestSlot(25.0f);
    };
    struct Case {
        std::size_t view;
        float offset;
        bool tutorial;
        const Slot* expected;
    };
    // Slots are compared by address, so the expected ones are read after the refresh above. Hotbar
    // cells reach further: 5.8 squared is 33.64, just under 33.75. During the tutorial the hotbar
    // and the trash give nothing, while grid and worn places still answer.
    const Case cases[] = {
        {1, 4.0f, true, inventory->ViewedItems()[1].get()},  // the shown grid: the cell's own slot
        {0, 6.0f, true, nullptr},                            // 36 > 25
        {8, 5.8f, false, inventory->HotbarItems()[0].get()},  // 33.6 is within 1.35 x 25
        {8, 1.0f, true, nullptr},
        {20, 1.0f, false, inventory->TrashItem().get()},
        {20, 1.0f, true, nullptr},
        {16, 0.0f, true, inventory->ClothesSlotsState()[0].get()},
    };
    for (const Case& c : cases) {
        // The save keeps the completed state, the opposite of the column in the table.
        saves->Tutorial()->IsTutorialCompleted = !c.tutorial;
        EXPECT_EQ(pointAt(c.view, c.offset).get(), c.expected) << "view " << c.view << " +" << c.offset;
    }
    EXPECT_EQ(inventory->ViewedItems()[0]->Item(), axe) << "the used-up stew leaves no hole on the screen";
    EXPECT_EQ(pointAt(12, 0.0f), nullptr) << "no container is open";
    OpenContainer(ContainerTypes::Predefined)->AddSlot(Slot(rope, 2, 100.0f));
    // The same point gave null one line earlier; opening a container is what makes its cells
    // answer.
    EXPECT_EQ(pointAt(12, 0.0f)->Item(), rope);
    // The box holds one stack, so cell 13 has no slot of its own there. The caller still gets a
    // slot marked as the container's, which a drop can aim at.
    const auto beyond = pointAt(13, 0.0f);
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->SlotType(), SlotTypes::Container) << "an empty cell of the open container";
}

TEST_F(InventoryStorageTest, StoredWearWarnsAtMostEveryDelayAndBreaksTheItem) {
    Misc* rod = Def<Misc>("FishingRod");
    inventory->Add(rod, 1, 30.0f);
    // 30 - 10 leaves 20, low enough for the first warning. The thought joins a prefix, the item's
    // localization key and the message key.
    inventory->DecreaseConditionOfItem(rod, 10.0f);
    EXPECT_EQ(thoughts, std::vector<std::string>{"Thought_Tool Item_FishingRod Thought_ToolSoonBreak"});
    inventory->DecreaseConditionOfItem(rod, 5.0f);
    EXPECT_EQ(thoughts.size(), 1u) << "within the 20 s between warnings";
    // 21 seconds at 60 frames each, one second past the delay, so the next loss, from 15 to 10,
    // warns again.
    Frames(21 * 60);
    inventory->DecreaseConditionOfItem(rod, 5.0f);
    EXPECT_EQ(thoughts.size(), 2u);

    // 50 is more than the 10 left, so the rod breaks and leaves the stock. The breaking thought
    // comes at once, although a warning was given in the same frame.
    inventory->DecreaseConditionOfItem(rod, 50.0f);
    EXPECT_EQ(thoughts.back(), "Thought_Tool Item_FishingRod Thought_ToolBreak");
    EXPECT_EQ(inventory->GetItemCount(rod), 0);
}

}  // namespace
