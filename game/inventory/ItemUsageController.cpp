#include "game/inventory/ItemUsageController.h"

#include "engine/time/Time.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"

bool ItemUsageController::Use(const std::shared_ptr<Slot>& slot) {
    if (!slot || slot->IsEmpty()) return false;
    _lastUsedSlot = slot;
    const Item* item = slot->Item();
    if (dynamic_cast<const Cloth*>(item)) {
        _inventory.WearClothItem(slot, true, false);
        return true;
    }
    const bool isHandable = dynamic_cast<const Tool*>(item) ||
                            (dynamic_cast<const Weapon*>(item) && item->ItemType != ItemFilterType::Ammunition);
    if (!isHandable) return true;
    const float now = engine::Time::time();
    if (now - _lastChangingWeaponTime <= MinDelayBetweenChangingWeapon) return false;
    const Slot* hand = _inventory.ActiveSlot().get();
    if (hand && hand->Item() == item && hand->Condition() == slot->Condition()) return false;
    _inventory.TakeActiveItem(slot);
    _lastChangingWeaponTime = now;
    return true;
}
