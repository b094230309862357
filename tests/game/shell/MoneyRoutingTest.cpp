/*
 * Checks how SaveSystem routes the game's static money events into two wallets, a global one and
 * that of the active save slot. The tests write balances straight into the wallet fields, invoke
 * an event as the game would, and then read back the fields and the announced totals. No test
 * calls a wallet's own add or spend methods; everything passes through the save system's
 * subscriptions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/inventory/ContextMenuView.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/monetisation/AdPause.h"
#include "game/monetisation/NativeIAPObject.h"
#include "game/monetisation/Shop.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/monetisation/StarterOffer.h"
#include "game/player/Vision.h"
#include "game/progression/LevelUpWindow.h"
#include "game/progression/TaskRewardWindow.h"
#include "game/shell/save/PlayerMoneySaveData.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/GameOverUI.h"
#include "tests/game/shell/MoneyEvents.h"
#include "tests/game/shell/ShellTest.h"

namespace {

using kvtest::MoneyEvents;

// ---- the two wallets behind the save system ----------------------------------------------------

class MoneyRoutingTest : public kvtest::ShellTest {
protected:
    // Adding the component is enough to connect the events, as no frame is run before the tests
    // invoke them. The wallets stay owned by the save data, and the fixture keeps plain pointers
    // to them.
    MoneyRoutingTest() {
        system = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        global = system->Data()->Money.get();
        slot = system->SaveSlot()->Money.get();
    }

    SaveSystem* system = nullptr;
    PlayerMoneySaveData* global = nullptr;
    // The wallet of Slot1, which is active at the start. The pointer doesn't follow a later change
    // of slot.
    PlayerMoneySaveData* slot = nullptr;
};

// Of the 100 asked for, the slot gives its whole 80, and the remaining 20 come from the global
// wallet's 40. The bought 100 isn't touched.
TEST_F(MoneyRoutingTest, SpendingEmptiesTheSlotWalletBeforeTheGlobalOne) {
    slot->MoneyFromLevelUp = 30;
    slot->MoneyFromContainers = 50;
    global->MoneyFromRV = 40;
    global->MoneyFromInApp = 100;
    MoneyEvents events;

    Shop::OnRemoveMoney.Invoke(100);

    EXPECT_EQ(slot->Money(), 0);
    EXPECT_EQ(global->MoneyFromRV, 20);
    EXPECT_EQ(global->MoneyFromInApp, 100);
    EXPECT_EQ(system->Money(), 120);
    // Once per wallet touched, each time with the spendable total.
    EXPECT_EQ(events.totals, (std::vector<int>{140, 120}));
}

// The wallets hold 10 + 5 against a price of 49. Both end at 0 and the missing 34 is not recorded
// as a debt.
TEST_F(MoneyRoutingTest, AShortfallIsDroppedAndNoWalletGoesNegative) {
    slot->MoneyFromTasks = 10;
    global->MoneyFromRV = 5;
    GameOverUI::OnRemoveMoney.Invoke(49);
    EXPECT_EQ(slot->Money(), 0);
    EXPECT_EQ(global->Money(), 0);
    EXPECT_EQ(global->MoneyFromRV, 0);
}

TEST_F(MoneyRoutingTest, SwitchingSlotsAnnouncesTheNewTotal) {
    global->MoneyFromInApp = 100;
    slot->MoneyFromContainers = 7;
    // Slot3 isn't active yet. Writing the field directly announces nothing, so the first recorded
    // total comes from the switch.
    system->GetSlot(SaveSlotTypes::Slot3)->Money->MoneyFromTasks = 25;
    MoneyEvents events;

    system->SetActiveSlot(SaveSlotTypes::Slot3, false);
    // The global 100 stays and only the slot's part changes: 100 + 25 now, and 100 + 7 after going
    // back.
    EXPECT_EQ(events.totals, std::vector<int>{125});
    EXPECT_EQ(system->SlotMoney(), 25);
    EXPECT_EQ(global->MoneyFromInApp, 100);

    system->SetActiveSlot(SaveSlotTypes::Slot1, false);
    EXPECT_EQ(events.totals, (std::vector<int>{125, 107}));
}

TEST_F(MoneyRoutingTest, EveryIncomeEventReachesItsWalletAndSource) {
    struct Case {
        const char* name;
        engine::Event<int>* event;
        bool toGlobal;
        // A pointer to the wallet field that should receive the money, so one loop can check every
        // source.
        int PlayerMoneySaveData::*source;
    };
    // Money earned in play goes to the slot wallet, while advert and purchase money goes to the
    // global one and so is kept when the slot changes.
    const Case cases[] = {
        {"drag and drop", &InventoryDragHandler::OnGettingMoney, false, &PlayerMoneySaveData::MoneyFromContainers},
        {"vision", &Vision::OnGettingMoney, false, &PlayerMoneySaveData::MoneyFromContainers},
        {"context menu", &ContextMenuView::OnGettingMoney, false, &PlayerMoneySaveData::MoneyFromContainers},
        {"inventory", &InventoryManager::OnGettingMoney, false, &PlayerMoneySaveData::MoneyFromContainers},
        {"shop advert", &Shop::OnAddRVMoney, true, &PlayerMoneySaveData::MoneyFromRV},
        {"ad break", &AdPause::OnAddInterstitialMoney, true, &PlayerMoneySaveData::MoneyFromRV},
        {"shop purchase", &Shop::OnAddInAppMoney, true, &PlayerMoneySaveData::MoneyFromInApp},
        {"special offer", &SpecialOffers::OnAddInAppMoney, true, &PlayerMoneySaveData::MoneyFromInApp},
        {"starter offer", &StarterOffer::OnAddInAppMoney, true, &PlayerMoneySaveData::MoneyFromInApp},
        {"purchase chest", &NativeIAPObject::OnGettingMoney, true, &PlayerMoneySaveData::MoneyFromInApp},
        {"task reward", &TaskRewardWindow::AddTaskRewardMoney, false, &PlayerMoneySaveData::MoneyFromTasks},
        {"tripled task reward", &TaskRewardWindow::AddTaskRewardRVMoney, false, &PlayerMoneySaveData::MoneyFromTasks},
        {"level-up reward", &LevelUpWindow::AddPlayerLevelRewardWindow, false,
         &PlayerMoneySaveData::MoneyFromLevelUp},
    };
    // Both wallets are reset by assignment into the existing objects, which keeps the pointers
    // held by the fixture and the save system valid.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *global = PlayerMoneySaveData();
        *slot = PlayerMoneySaveData();
        c.event->Invoke(12);
        PlayerMoneySaveData* target = c.toGlobal ? global : slot;
        PlayerMoneySaveData* other = c.toGlobal ? slot : global;
        EXPECT_EQ(target->*c.source, 12);
        // The total equals the one field, so no second source was credited by the same event.
        EXPECT_EQ(target->Money(), 12);
        EXPECT_EQ(other->Money(), 0);
    }
}

// Each event takes 4 from a slot refilled to 10. The 6 left by the last round is the amount the
// later checks rely on.
TEST_F(MoneyRoutingTest, SpendingEventsAndDisabling) {
    const std::vector<engine::Event<int>*> spending{&Shop::OnRemoveMoney, &ContextMenuView::OnRemoveMoney,
                                                    &GameOverUI::OnRemoveMoney};
    for (auto* event : spending) {
        slot->MoneyFromContainers = 10;
        event->Invoke(4);
        EXPECT_EQ(slot->MoneyFromContainers, 6);
    }
    // The save system installs this hook while it is enabled; disabling it has to clear the hook
    // as well as drop the event subscriptions.
    ASSERT_TRUE(PlayerMoneySaveData::OnRequestTotalMoney);
    EXPECT_EQ(PlayerMoneySaveData::OnRequestTotalMoney(), 6);

    system->SetEnabled(false);
    EXPECT_FALSE(PlayerMoneySaveData::OnRequestTotalMoney);
    Shop::OnAddRVMoney.Invoke(50);
    Shop::OnRemoveMoney.Invoke(6);
    EXPECT_EQ(global->Money(), 0);
    EXPECT_EQ(slot->Money(), 6);

    system->SetEnabled(true);
    Shop::OnAddRVMoney.Invoke(50);
    // 50 and not 100: the income sent while disabled isn't made up for later, and enabling again
    // subscribes only once.
    EXPECT_EQ(global->MoneyFromRV, 50);
}

}  // namespace
