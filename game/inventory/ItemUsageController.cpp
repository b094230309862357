/*
 * Sends a used slot down the path of its item's class and holds the state that joins an eating
 * request to its replies. Use remembers the slot, Consume clears the flag and raises OnConsume,
 * and listeners answer through OnSuccessfulConsume, which sets the flag Consume reads right after
 * the event. A reply must therefore come while the event is running to cost a unit.
 */
#include "game/inventory/ItemUsageController.h"

#include "engine/time/Time.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/ContextMenuView.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Repair.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"

bool ItemUsageController::Use(const std::shared_ptr<Slot>& slot, ContextMenuView* contextView) {
    if (!slot || slot->IsEmpty()) return false;
    _lastUsedSlot = slot;
    const Item* item = slot->Item();
    // Ammunition shares the Weapon class, so its group keeps it out of the hand; it falls through
    // every branch and Use still returns true.
    const bool isHandable = dynamic_cast<const Tool*>(item) ||
                            (dynamic_cast<const Weapon*>(item) && item->ItemType != ItemFilterType::Ammunition);
    if (dynamic_cast<const Food*>(item)) {
        Consume(slot);
    } else if (dynamic_cast<const Cloth*>(item)) {
        _inventory.WearClothItem(slot, true, false);
    } else if (isHandable) {
        const float now = engine::Time::time();
        // After a change at 10.0 s, a use at 10.5 is refused and one at 10.7 goes on. Refused
        // tries leave the stored time alone, so they do not lengthen the wait.
        if (now - _lastChangingWeaponTime <= ChangingWeaponMinDelay) return false;
        const Slot* hand = _inventory.ActiveSlot().get();
        // Compares item and condition, not slots, so a second copy with equal wear counts as
        // already in hand.
        if (hand && hand->Item() == item && hand->Condition() == slot->Condition()) return false;
        _inventory.TakeActiveItem(slot);
        _lastChangingWeaponTime = now;
    }
    if (contextView) contextView->Hide();
    return true;
}

void ItemUsageController::Consume(const std::shared_ptr<Slot>& slot) {
    _itemWasUseful = false;
    if (!OnConsume.HasListeners()) return;
    OnConsume.Invoke(*slot, [this](ConsumeResult result) { OnSuccessfulConsume(result); });
    if (!_itemWasUseful) return;
    _inventory.DeleteItem(slot, 1);
    _lastUsedSlot.reset();
}

void ItemUsageController::OnSuccessfulConsume(ConsumeResult result) {
    if (result != ConsumeResult::Apply) return;
    // The flag is still false only at the first Apply, so two listeners that both accept raise
    // OnConsumeItem once and cost one unit.
    if (_lastUsedSlot && !_itemWasUseful) OnConsumeItem.Invoke(_lastUsedSlot->Item());
    _itemWasUseful = true;
}

void ItemUsageController::Repair(const std::shared_ptr<Slot>& repairTool, const std::shared_ptr<Slot>& whoRepaired) {
    if (!repairTool || !whoRepaired) return;
    const auto* kit = dynamic_cast<const ::Repair*>(repairTool->Item());
    if (!kit) return;
    repairTool->ChangeCondition(-static_cast<float>(kit->LossPerUse));
    // When a linked slot holds an item, the gain goes there and whoRepaired refreshes from it,
    // instead of taking the gain itself.
    const std::shared_ptr<Slot>& stored = whoRepaired->LinkedSlot();
    if (stored && stored->Item()) {
        stored->ChangeCondition(static_cast<float>(kit->RepairSize));
        whoRepaired->UpdateConditionFromLinkedSlot();
    } else {
        whoRepaired->ChangeCondition(static_cast<float>(kit->RepairSize));
    }
    _inventory.NotifyEquippedClothesStateChanged();
    _inventory.RefreshInventoryView();
}
