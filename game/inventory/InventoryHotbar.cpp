/*
 * Keeps the copies of grid stacks that the player acts through: hotbar cells, the hand and the
 * worn places. Taking an item builds a new hand slot, finds or fills a hotbar cell for it, then
 * announces it so that the ammunition and repair offers follow. Wear goes to the linked stack
 * first and is read back into the hand; a broken stack is deleted and its copies are cleared.
 * _hotbarItems (models) and _hotbarSlots (views) share their indexes, so a cell number is valid
 * for both, within each one's own bounds.
 */
#include "game/inventory/InventoryManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/inventory/HotbarSlot.h"
#include "game/inventory/InventoryManagerInternal.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ItemUsageController.h"
#include "game/inventory/SlotView.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"

// InventoryManager: the hotbar, the hand and the worn places: copies linked to the grid stack they show.

using namespace inventory_detail;

// Hotbar cells are matched by item and exact condition, worn places and the hand by their link.
// The slot must therefore still hold its item when this is called: once emptied it has nothing to
// compare with the hotbar.
void InventoryManager::ClearItemFromPanels(const SlotPtr& deleted) {
    if (!deleted) return;
    const Item* item = deleted->Item();
    const float condition = deleted->Condition();
    for (const auto& hotbar : _hotbarItems)
        if (hotbar->Item() && hotbar->Item() == item && hotbar->Condition() == condition) hotbar->Clear();
    bool clothesChanged = false;
    for (const auto& place : _clothesSlots) {
        if (place->IsEmpty()) continue;
        const SlotPtr& link = place->LinkedSlot();
        // A null link or an emptied stack also clears the place, so a garment whose stack went
        // away by another path is dropped here too.
        if (link == deleted || !link || link->IsEmpty()) {
            place->Clear();
            clothesChanged = true;
        }
    }
    if (clothesChanged) NotifyEquippedClothesStateChanged();
    if (HasActiveItem()) {
        const SlotPtr& link = _activeItem->LinkedSlot();
        if (link == deleted || !link || link->IsEmpty()) {
            // The hand is passed as its own target, so the item test in ClearHotbarItem matches
            // and the first hotbar cell with that item is freed along with the hand.
            ClearHotbarItem(_activeItem);
            if (HasActiveItem()) ClearHand();
        }
    }
}

// The event comes last so that listeners already find the hand empty. _activeSlotNumber keeps its
// old index, so ask HasActiveItem before relying on it.
void InventoryManager::ClearHand() {
    _activeItem->Clear();
    _activeSlot.Reset();
    OnClearActiveSlot.Invoke();
}

// Refuses the hand slot itself, because the new copy would then be linked to the old hand instead
// of to the stack's source.
void InventoryManager::TakeActiveItem(const SlotPtr& activeTool) {
    if (!activeTool || activeTool == _activeItem || activeTool->IsEmpty()) return;
    auto hand = std::make_shared<Slot>();
    hand->AddLinkedItem(activeTool->Item(), activeTool->Quantity(), activeTool->Condition(), activeTool);
    _activeItem = hand;

    int index = -1;
    // The first cell with the same item and condition is taken as the item's place; -1 means that
    // the hotbar does not show it yet.
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
        if (_hotbarItems[i]->Item() == hand->Item() && _hotbarItems[i]->Condition() == hand->Condition()) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        const SlotPtr free = GetFreeSlotInHotbar();
        // GetFreeSlotInHotbar falls back to cell 0 when all are taken, so this is null only for a
        // hotbar without cells. With a full hotbar, cell 0 is overwritten.
        if (free) {
            // Read before the cell is filled. With cells 0 and 1 taken this gives 2; asked after
            // the next line, it would give 3 or fall back to 0.
            const int freeNumber = GetFreeHotbarSlotNumber();
            SetDefiniteHotbarSlot(free, hand, activeTool);
            // A tool or weapon was taken in hand again from its new hotbar place.
            if (IsHandItemType(hand->Item())) {
                // SetDefiniteHotbarSlot has called TakeActiveItem again for the filled cell, and
                // that call found its match, set the active view and announced the item. Going on
                // would raise the same events twice.
                RefreshInventoryView();
                return;
            }
            index = freeNumber;
        } else {
            index = 0;
        }
    }
    if (static_cast<std::size_t>(index) < _hotbarSlots.size()) _activeSlot = _hotbarSlots[static_cast<std::size_t>(index)];
    if (static_cast<std::size_t>(index) < _hotbarItems.size()) _activeSlotNumber = index;
    AnnounceActiveItem(index);
    RefreshInventoryView();
}

// Lack of ammunition outranks wear: a ranged weapon with no rounds withdraws the repair offer and
// asks for bullets, and its condition is not checked. An item that is neither tool nor weapon
// announces nothing.
void InventoryManager::AnnounceActiveItem(int hotbarIndex) {
    const Item* item = _activeItem->Item();
    if (const auto* tool = dynamic_cast<const Tool*>(item)) {
        CheckRepair(hotbarIndex);
        OnClearEmptyBulletsRV.Invoke();
        OnGettingTool.Invoke(tool->ToolType);
    } else if (const auto* weapon = dynamic_cast<const Weapon*>(item)) {
        if (IsRanged(weapon->WeaponType) && GetAmmoCount(weapon->WeaponType) == 0) {
            OnClearRepairRV.Invoke();
            OnNeedBullets.Invoke(weapon->WeaponType, hotbarIndex);
        } else {
            CheckRepair(hotbarIndex);
        }
        OnGettingWeapon.Invoke(weapon);
    }
}

// The limit is exclusive: a condition of 24.9 asks for a repair, while 25 withdraws the offer, as
// does an item without a condition.
void InventoryManager::CheckRepair(int hotbarIndex) {
    const Item* item = _activeItem->Item();
    if (item && item->HasCondition && _activeItem->Condition() < ConditionToAskRepair)
        OnNeedRepair.Invoke(hotbarIndex);
    else
        OnClearRepairRV.Invoke();
}

// Replaces whatever the cell held. For hand items it calls TakeActiveItem, which may itself be the
// caller; the recursion ends because the cell now matches the item.
void InventoryManager::SetDefiniteHotbarSlot(const SlotPtr& hotbarSlot, const SlotPtr& addedSlot,
                                             const SlotPtr& linkedSlot) {
    if (!hotbarSlot || !addedSlot) return;
    hotbarSlot->AddLinkedItem(addedSlot->Item(), addedSlot->Quantity(), addedSlot->Condition(), linkedSlot);
    if (IsHandItemType(addedSlot->Item())) TakeActiveItem(hotbarSlot);
}

InventoryManager::SlotPtr InventoryManager::GetFreeSlotInHotbar() const {
    if (_hotbarItems.empty()) return nullptr;
    return _hotbarItems[static_cast<std::size_t>(GetFreeHotbarSlotNumber())];
}

// A result of 0 is ambiguous: cell 0 may be free, all cells may be taken, or there may be none.
// Test the cell itself where the difference matters.
int InventoryManager::GetFreeHotbarSlotNumber() const {
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i)
        if (_hotbarItems[i]->IsEmpty()) return static_cast<int>(i);
    return 0;
}

// Without the null test, a null item would match an empty cell.
bool InventoryManager::CheckHotbarContainsItem(const Item* item) const {
    return item && std::any_of(_hotbarItems.begin(), _hotbarItems.end(), [item](const SlotPtr& h) { return h->Item() == item; });
}

void InventoryManager::UseHotbarItem(int hotbarNumber) {
    if (SaveSystem::IsTutorialActive()) return;
    if (engine::Time::time() - _lastShotTime < _config.ShotDelay) return;
    if (hotbarNumber < 0 || static_cast<std::size_t>(hotbarNumber) >= _hotbarItems.size()) return;
    const auto number = static_cast<std::size_t>(hotbarNumber);
    for (std::size_t i = 0; i < _hotbarSlots.size(); ++i)
        if (auto* view = _hotbarSlots[i].Get()) view->UpdateChoosenState(i == number);
    const SlotPtr& slot = _hotbarItems[number];
    // Pressing an empty cell puts the held item away. A refused use returns early, with no
    // vibration or scale effect.
    if (slot->IsEmpty())
        ClearActiveSlot();
    else if (!_usage->Use(slot))
        return;
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    if (number < _hotbarSlots.size() && _hotbarSlots[number] && isActiveAndEnabled())
        StartRoutine(KVQLibrary::PopScale(_hotbarSlots[number]->transform(), 0.2f, true));
}

// Works on each cell holding the item, not just the first; a null item unmarks all the cells.
void InventoryManager::UpdateActiveHotbarItem(const Item* item) {
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
        const bool holds = item && _hotbarItems[i]->Item() == item;
        if (i < _hotbarSlots.size())
            if (auto* view = _hotbarSlots[i].Get()) view->UpdateChoosenState(holds);
        if (holds) _usage->Use(_hotbarItems[i]);
    }
}

void InventoryManager::ClearActiveSlot() {
    if (HasActiveItem()) ClearHand();
}

// Acts only when the given slot's item is the one in hand, and then empties the hand as well as
// the first matching cell.
void InventoryManager::ClearHotbarItem(const SlotPtr& clearedSlot) {
    if (!clearedSlot || !HasActiveItem() || _activeItem->Item() != clearedSlot->Item()) return;
    const Item* item = clearedSlot->Item();
    for (const auto& hotbar : _hotbarItems) {
        if (hotbar->Item() != item) continue;
        hotbar->Clear();
        break;
    }
    ClearHand();
}

bool InventoryManager::TryToChangeActiveSlotCondition(float value) {
    if (!HasActiveItem()) return false;
    // Held by value, like the item pointer below, because deleting the stack can clear the hand
    // and its link while both are still needed.
    const SlotPtr linked = _activeItem->LinkedSlot();
    if (!linked || linked->IsEmpty()) return false;
    const Item* item = _activeItem->Item();
    linked->ChangeCondition(value);
    _activeItem->UpdateConditionFromLinkedSlot();
    if (linked->Condition() <= 0.0f) {
        ShowToolThought(item, "Thought_ToolBreak");
        DeleteItem(linked, 1);
        if (HasActiveItem()) ClearHotbarItem(_activeItem);
        if (HasActiveItem()) ClearHand();
        return true;
    }
    // The open screen needs its whole view redrawn; otherwise only the hotbar and the hand are
    // visible.
    if (_isOpen) {
        RefreshInventoryView();
    } else {
        UpdateHotbarView();
        UpdateActiveSlotView();
    }
    // This also runs after a repair: raising the condition from 5 to 15 still warns, since 15 is
    // not above the limit of 20.
    if (_activeItem->Condition() <= ConditionSoonBreak) {
        TryShowToolSoonBreakThought(item);
        OnSoonBreak.Invoke(item);
        for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
            if (_hotbarItems[i]->Item() != item || _hotbarItems[i]->Condition() != _activeItem->Condition()) continue;
            OnNeedRepair.Invoke(static_cast<int>(i));
            break;
        }
    }
    return false;
}

// Reports the first hotbar weapon of this type, which need not be the one in hand. If the hotbar
// has none, nothing is raised.
void InventoryManager::OnEmptyBullet(WeaponTypes weaponType) {
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
        const Item* item = _hotbarItems[i]->Item();
        const auto* weapon = dynamic_cast<const Weapon*>(item);
        if (!weapon || item->ItemType != ItemFilterType::Weapon || weapon->WeaponType != weaponType) continue;
        OnNeedBullets.Invoke(weaponType, static_cast<int>(i));
        return;
    }
}

// Starts the delay during which UseHotbarItem ignores presses.
void InventoryManager::OnShot(WeaponTypes) { _lastShotTime = engine::Time::time(); }

void InventoryManager::SetSlotToHotbarTutorial(const Item* item, int quantity, float condition, const SlotPtr& linked) {
    if (!_hotbarItems.empty()) _hotbarItems[0]->AddLinkedItem(item, quantity, condition, linked);
}

bool InventoryManager::IsOverweightLongerThan(float delay) const {
    return engine::Time::time() - _lastOverweightThoughtTime >= delay;
}

// The cloth type is the index of the worn place, so a new garment replaces the one of its type.
// The bounds check also stops a negative type, which becomes a huge unsigned number.
void InventoryManager::WearClothItem(const SlotPtr& wearedClothSlot, bool shouldUpdateView, bool isInitialWear) {
    if (!wearedClothSlot || wearedClothSlot->IsEmpty()) return;
    const Item* item = wearedClothSlot->Item();
    const auto* cloth = dynamic_cast<const Cloth*>(item);
    if (!cloth || item->ItemType != ItemFilterType::Cloth) return;
    const auto place = static_cast<std::size_t>(cloth->Type);
    if (place >= _clothesSlots.size()) return;
    _clothesSlots[place]->AddLinkedItem(item, wearedClothSlot->Quantity(), wearedClothSlot->Condition(), wearedClothSlot);
    NotifyEquippedClothesStateChanged();
    if (shouldUpdateView) RefreshInventoryView();
    if (!isInitialWear) OnWearCloth.Invoke();
}

// Compares slot identity, not contents: a grid slot holding the same garment is not a cloth slot.
bool InventoryManager::IsClothSlot(const Slot* slot, ClothTypes type) const {
    const auto place = static_cast<std::size_t>(type);
    return slot && place < _clothesSlots.size() && _clothesSlots[place].get() == slot;
}

void InventoryManager::NotifyEquippedClothesStateChanged() {
    if (auto* clothes = _clothes.Get()) clothes->UpdateClothes(_clothesSlots);
}
