// Which wallet and source each income and spending event of the game reaches. Money bought or
// earned through adverts is global (shared by all slots); money found or earned in play belongs to
// the slot; spending takes the slot's money first.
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
#include "game/shell/save/SaveSystem.h"
#include "game/ui/GameOverUI.h"

namespace {

using Handler = void (SaveSystem::*)(int);

// One row ties a money event to the SaveSystem method that receives its amount. Both members are
// non-owning pointers, and the int signature means a handler gets the sum alone, never which event
// sent it.
struct Route {
    engine::Event<int>* event;
    Handler handler;
};

// Subscribing and unsubscribing both walk this table, so a new row is connected and withdrawn with
// no second edit. Several events may share a handler: both TaskRewardWindow rows end in
// OnGettingTaskMoney, which therefore treats their sums alike.
const Route kRoutes[] = {
    {&InventoryDragHandler::OnGettingMoney, &SaveSystem::OnGettingSlotContainerMoney},
    {&Vision::OnGettingMoney, &SaveSystem::OnGettingSlotContainerMoney},
    {&ContextMenuView::OnGettingMoney, &SaveSystem::OnGettingSlotContainerMoney},
    {&InventoryManager::OnGettingMoney, &SaveSystem::OnGettingSlotContainerMoney},
    {&Shop::OnAddRVMoney, &SaveSystem::OnGettingRewardedMoney},
    {&AdPause::OnAddInterstitialMoney, &SaveSystem::OnGettingRewardedMoney},
    {&Shop::OnAddInAppMoney, &SaveSystem::OnGettingInAppMoney},
    {&SpecialOffers::OnAddInAppMoney, &SaveSystem::OnGettingInAppMoney},
    {&StarterOffer::OnAddInAppMoney, &SaveSystem::OnGettingInAppMoney},
    {&NativeIAPObject::OnGettingMoney, &SaveSystem::OnGettingInAppMoney},
    {&TaskRewardWindow::AddTaskRewardMoney, &SaveSystem::OnGettingTaskMoney},
    {&TaskRewardWindow::AddTaskRewardRVMoney, &SaveSystem::OnGettingTaskMoney},
    {&LevelUpWindow::AddPlayerLevelRewardWindow, &SaveSystem::OnGettingLevelUpMoney},
    {&Shop::OnRemoveMoney, &SaveSystem::OnDecreaseMoney},
    {&ContextMenuView::OnRemoveMoney, &SaveSystem::OnDecreaseMoney},
    {&GameOverUI::OnRemoveMoney, &SaveSystem::OnDecreaseMoney},
};

}  // namespace

// The events are static members that outlive a SaveSystem, so each call needs a matching
// UnsubscribeMoneyEvents before this object is destroyed.
void SaveSystem::SubscribeMoneyEvents() {
    for (const Route& route : kRoutes) route.event->Subscribe(this, route.handler);
}

void SaveSystem::UnsubscribeMoneyEvents() {
    // Object and handler must be the same pair given to Subscribe; reading both from the row keeps
    // them equal.
    for (const Route& route : kRoutes) route.event->Unsubscribe(this, route.handler);
}
