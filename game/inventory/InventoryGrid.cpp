/*
 * Keeps the list of stored stacks in step with the carried weight, the crafting recipes and the
 * views. Adding, removing and deleting change the stacks first or last as noted, adjust the weight
 * by the same amount, and then announce the new load and refresh what is drawn. Items are matched
 * by the address of their definition, not by name. Picking up from the world goes through the
 * weight check, then storage, then the hotbar, while wear on a tool ends in deletion once its
 * condition runs out.
 */
#include "game/inventory/InventoryManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/inventory/InventoryManagerInternal.h"
#include "game/inventory/InventorySaveData.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/SlotView.h"
#include "game/monetisation/Shop.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"

// InventoryManager: the grid model: stacks stored, found, counted, worn and kept packed.

using namespace inventory_detail;

// Either everything is stored or nothing is: false means that the stacks and the weight are
// unchanged. A stackable item already held just grows its stack, which keeps its own condition and
// ignores the one passed in.
bool InventoryManager::Add(const Item* item, int count, float condition) {
    if (!item || count <= 0) return false;
    const SlotPtr held = TryToGetContainableItem(_items, item, false, 0.0f);
    if (held && item->IsStackable) {
        const float before = held->Weight();
        held->ChangeQuantity(count);
        AddWeight(held->Weight() - before);
        if (_isOpen) {
            const std::size_t number = static_cast<std::size_t>(GetSlotNumber(held.get()));
            if (number < _slots.size() && _slots[number] && isActiveAndEnabled())
                StartRoutine(KVQLibrary::PopScale(_slots[number]->transform(), 0.3f, true));
        }
    } else {
        // An item that does not stack takes a place per unit, as it is saved and loaded.
        const int places = item->IsStackable ? 1 : count;
        // Checked before anything is written, so a partial add cannot happen: three units of an
        // item that does not stack need three free places, and with two free none is stored.
        if (FreePlaces() < places) {
            engine::Log::Warning("[InventoryManager] no room for " + std::to_string(count) + " " + item->name +
                                 ": nothing stored");
            return false;
        }
        int left = places;
        for (auto& place : _items) {
            if (left == 0) break;
            if (!place->IsEmpty()) continue;
            // The empty place gets a new Slot object, so a pointer kept to the old empty one no
            // longer refers to the grid.
            place = std::make_shared<Slot>(item, item->IsStackable ? count : 1, condition);
            AddWeight(place->Weight());
            --left;
        }
        if (item->ItemType == ItemFilterType::VinylRecord) {
            const GameController* controller = GameController::Instance();
            SaveSystem* saves = SaveSystem::Instance();
            SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
            if (controller && slot && slot->Inventory) {
                // The scene where the record is picked up decides which melody is marked as
                // collected; -1 stands for a scene that has none.
                int melody = -1;
                switch (controller->Scene()) {
                    case SceneNames::SCENE_03_1: melody = 0; break;
                    case SceneNames::SCENE_04: melody = 1; break;
                    case SceneNames::SCENE_05: melody = 2; break;
                    default: break;
                }
                if (melody >= 0) slot->Inventory->CollectedMelodies[static_cast<std::size_t>(melody)] = true;
            }
        }
    }

    OnChangeWeight.Invoke(Load());
    UpdateCraftReceipts();
    CheckStackableSlots();
    OnExchangeResource.Invoke(item, count);

    // With the screen open the method ends here, so the ammunition event and the overweight
    // thought below come only while it is closed.
    if (_isOpen) {
        RefreshInventoryView();
        return true;
    }
    UpdateHotbarView();
    UpdateActiveSlotView();
    if (item->ItemType == ItemFilterType::Ammunition) {
        // Ammunition is a Weapon definition too, and its WeaponType tells which gun it feeds. With
        // 12 rounds added, a total of 12 means there were none before; a total of 17 means 5 were
        // left and no event is raised.
        const auto* ammo = dynamic_cast<const Weapon*>(item);
        // The stock was empty before these arrived.
        if (ammo && IsRanged(ammo->WeaponType) && GetAmmoCount(ammo->WeaponType) == count)
            OnClearEmptyBulletsRV.Invoke();
    }
    const float now = engine::Time::time();
    if (Load() >= 1.0f && now - _lastOverweightThoughtTime >= _config.DelayBetweenOverweightThought) {
        _lastOverweightThoughtTime = now;
        RaiseThought("Thought_OnStartOverWeight");
    }
    return true;
}

// Checks weight first, then room. Money takes no place in the grid: it is passed on through the
// event and counts as taken.
bool InventoryManager::TryToAdd(const Item* item, int quantity) {
    if (!item || quantity <= 0) return false;
    if (!HasFreeWeightToAdd(item, quantity)) return false;
    if (item->ItemType == ItemFilterType::Money) {
        OnGettingMoney.Invoke(quantity);
        RaiseThought("Thought_AboutShop");
        return true;
    }
    if (!AddFromVision(item, quantity, Slot::FullCondition)) {
        RaiseThought("Thought_NotEnoughSpaceInInventory");
        return false;
    }
    return true;
}

// Stores the item, and if it is a hand item whose kind is not on the hotbar yet, takes it in hand
// as well. Kind means the same tool or weapon type, so a second, different knife stays in the grid
// when one is already on the hotbar.
bool InventoryManager::AddFromVision(const Item* item, int count, float condition) {
    if (!Add(item, count, condition)) return false;
    if (!IsHandItemType(item)) return true;
    const auto* tool = dynamic_cast<const Tool*>(item);
    const auto* weapon = dynamic_cast<const Weapon*>(item);
    const bool kindOnHotbar = std::any_of(_hotbarItems.begin(), _hotbarItems.end(), [&](const SlotPtr& h) {
        const Item* held = h->Item();
        if (!held || held->ItemType != item->ItemType) return false;
        if (tool) {
            const auto* heldTool = dynamic_cast<const Tool*>(held);
            return heldTool && heldTool->ToolType == tool->ToolType;
        }
        const auto* heldWeapon = dynamic_cast<const Weapon*>(held);
        return weapon && heldWeapon && heldWeapon->WeaponType == weapon->WeaponType;
    });
    if (!kindOnHotbar) {
        if (const SlotPtr stored = TryToGetContainableItem(_items, item, false, 0.0f)) TakeActiveItem(stored);
    }
    return true;
}

// Not a silent query: a refusal also raises the thought. Reaching the limit exactly is allowed:
// with a maximum of 30 and 28 carried, four units of 0.5 fit and five do not.
bool InventoryManager::HasFreeWeightToAdd(const Item* item, int quantity) {
    if (!item) return false;
    const float current = _weightHandler ? _weightHandler->CurrentWeight() : SumWeight();
    if (_config.MaxInventoryWeight >= current + item->Weight * static_cast<float>(quantity)) return true;
    RaiseThought("Thought_NotEnoughSpaceInInventory");
    return false;
}

// Takes units from as many places as needed, in grid order: 5 units from stacks of 3 and 4 empty
// the first and leave 2 in the second. If fewer are held, it takes what there is, and the event
// reports that smaller number.
void InventoryManager::Remove(const Item* item, int count, bool isShowThought) {
    if (!item || count <= 0) return;
    int left = count;
    bool found = false;
    for (const auto& slot : _items) {
        if (left == 0) break;
        if (slot->Item() != item) continue;
        found = true;
        const int taken = std::min(left, slot->Quantity());
        const float before = slot->Weight();
        slot->ChangeQuantity(-taken);
        left -= taken;
        if (slot->Weight() < before) RemoveWeight(before - slot->Weight());
    }
    if (!found) return;
    // The item in hand may have been one of the units taken.
    if (HasActiveItem() && _activeItem->LinkedSlot() && _activeItem->LinkedSlot()->IsEmpty()) ClearHand();
    OnChangeWeight.Invoke(Load());
    UpdateCraftReceipts();
    RefreshInventoryView();
    if (isShowThought) OnExchangeResource.Invoke(item, -(count - left));
}

// Accepts a grid stack or a copy linked to one; the copy is resolved to the stack behind it, so
// the real units go.
void InventoryManager::DeleteItem(const SlotPtr& deletedItem, int count) {
    if (!deletedItem || count <= 0) return;
    // Held by value, so the stack stays alive even if the panels drop their links to it below.
    const SlotPtr target = deletedItem->LinkedSlot() ? deletedItem->LinkedSlot() : deletedItem;
    // A definition without an icon is misauthored: it is never deleted.
    if (target->IsEmpty() || target->Item()->Icon.empty()) return;
    const Item* item = target->Item();
    const int deleted = std::min(count, target->Quantity());
    // Raised before the stack changes, so listeners still see the old quantity.
    OnExchangeResource.Invoke(item, -deleted);
    if (target->Quantity() > deleted) {
        RemoveWeight(item->Weight * static_cast<float>(deleted));
        target->ChangeQuantity(-deleted);
    } else {
        // The panels and the weight come before Clear, since both need the stack while it still
        // holds its item.
        ClearItemFromPanels(target);
        RemoveWeight(target->Weight());
        target->Clear();
    }
    OnChangeWeight.Invoke(Load());
    UpdateCraftReceipts();
    // Merging comes first because it empties places, and the packing after it closes those gaps.
    CheckStackableSlots();
    CheckEmptySlots();
    RefreshInventoryView();
}

int InventoryManager::GetItemCount(const Item* item) const {
    int count = 0;
    for (const auto& slot : _items)
        if (item && slot->Item() == item) count += slot->Quantity();
    return count;
}

// Returns the first match or null. The condition, when asked for, must be exactly equal, and is
// ignored otherwise.
InventoryManager::SlotPtr InventoryManager::TryToGetContainableItem(const Slots& slots, const Item* item,
                                                                    bool useConditionCheck, float conditionToCheck) {
    for (const auto& slot : slots) {
        if (!slot || !item || slot->Item() != item) continue;
        if (useConditionCheck && slot->Condition() != conditionToCheck) continue;
        return slot;
    }
    return nullptr;
}

// Finds the stack by equal item and condition, not by a stored link, so a copy must carry exactly
// the condition of its stack. Of two axes at 80 and 50, a copy at 50 finds the second; of two
// identical ones, the first is returned.
InventoryManager::SlotPtr InventoryManager::GetLinkedSlot(const Slot& activeSlot, bool withDebug) const {
    if (withDebug)
        engine::Log::Info("Get linked slot for " + std::string(engine::EnumName(activeSlot.SlotType())) + " " +
                          (activeSlot.Item() ? activeSlot.Item()->name : "null") + " " +
                          engine::Format("{0}", activeSlot.Condition()));
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!activeSlot.Item() || _items[i]->Item() != activeSlot.Item()) continue;
        if (_items[i]->Condition() != activeSlot.Condition()) continue;
        if (withDebug) engine::Log::Info("Return #" + std::to_string(i));
        return _items[i];
    }
    if (withDebug) engine::Log::Info("Return null");
    return nullptr;
}

// The index is in the grid as shown, not in `_items`. A slot that is not shown gives 0 as well.
int InventoryManager::GetSlotNumber(const Slot* findSlot) const {
    for (std::size_t i = 0; i < _viewedItems.size(); ++i)
        if (_viewedItems[i].get() == findSlot) return static_cast<int>(i);
    return 0;
}

// With a condition of 12 and a limit of 10, a loss of 5 leaves 7 and gives the warning, while a
// loss of 12 breaks the item and deletes one unit.
void InventoryManager::WearStoredItem(const SlotPtr& slot, float loss, float soonBreakLimit) {
    const Item* item = slot->Item();
    slot->ChangeCondition(-loss);
    if (slot->Condition() > 0.0f) {
        if (slot->Condition() <= soonBreakLimit) TryShowToolSoonBreakThought(item);
    } else {
        ShowToolThought(item, "Thought_ToolBreak");
        DeleteItem(slot, 1);
    }
    RefreshInventoryView();
}

void InventoryManager::DecreaseConditionOfItem(const Item* item, float conditionLoss) {
    if (const SlotPtr slot = TryToGetContainableItem(_items, item, false, 0.0f))
        WearStoredItem(slot, conditionLoss, ConditionSoonBreak);
}

void InventoryManager::DecreaseKnifeConditionOnCraft(int conditionLoss) {
    for (const auto& slot : _items) {
        const auto* weapon = dynamic_cast<const Weapon*>(slot->Item());
        if (!weapon || weapon->WeaponType != WeaponTypes::Knife) continue;
        WearStoredItem(slot, static_cast<float>(conditionLoss), KnifeConditionSoonBreak);
        // Leaves the loop at once: only the first knife wears, and a broken one has been deleted
        // and `_items` repacked during the call.
        return;
    }
}

// One timer serves all tools, so a warning for a second tool within the delay is dropped. The
// thought about a broken tool does not pass through here.
void InventoryManager::TryShowToolSoonBreakThought(const Item* item) {
    if (!item) return;
    const float now = engine::Time::time();
    if (now - _lastTimeShowToolSoonBreakThought < _config.DelayBetweenToolSoonBreakThought) return;
    _lastTimeShowToolSoonBreakThought = now;
    ShowToolThought(item, "Thought_ToolSoonBreak");
}

void InventoryManager::CheckEmptySlots() {
    MoveFilledToFront(_items, [](const SlotPtr& hole) { hole->Clear(); });
}

// Gathers each stackable item into its earliest place: stacks of 3 and 5 become 8 and an empty
// place. The number of units stays the same, so the weight is not touched. Gaps remain until
// CheckEmptySlots runs.
void InventoryManager::CheckStackableSlots() {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Item* item = _items[i]->Item();
        if (!item || !item->IsStackable) continue;
        for (std::size_t j = i + 1; j < _items.size(); ++j) {
            if (_items[j]->Item() != item) continue;
            _items[i]->ChangeQuantity(_items[j]->Quantity());
            _items[j]->Clear();
        }
    }
}
