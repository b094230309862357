#include "game/inventory/InventoryManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/inventory/HotbarSlot.h"
#include "game/inventory/InventorySaveData.h"
#include "game/inventory/InventoryView.h"
#include "game/monetisation/AdditionalWeightBonus.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"

// InventoryManager: the inventory's part of the save: the grid, the hotbar, the worn places and the hand written and read back, the start items of a new game.

int InventoryManager::SavedActiveSlotNumber() const {
    if (_activeSlotNumber < 0 || static_cast<std::size_t>(_activeSlotNumber) >= _hotbarItems.size()) return -1;
    // The record keeps only filled hotbar places: the index is where the stack lands in it.
    if (_hotbarItems[static_cast<std::size_t>(_activeSlotNumber)]->IsEmpty()) return -1;
    const Slots before(_hotbarItems.begin(), _hotbarItems.begin() + _activeSlotNumber);
    return static_cast<int>(ContainerData(before).Items.size());
}

void InventoryManager::OnPrepareSave() {
    // Before this scene's load the grid holds nothing of the game: writing it would wipe the slot.
    if (!_hasLoaded) return;
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot || !slot->Inventory) return;
    // The copies are saved by value and found again by item and condition: bring them up to date
    // with their stacks, or a copy that missed a change would not find its stack after the load.
    UpdateHotbarView();
    UpdateClothSlotsView();
    slot->Inventory->SaveInventory(_items, _hotbarItems, _clothesSlots, SavedActiveSlotNumber());
}

void InventoryManager::OnLoadSave(SaveData& data) {
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!slot || !slot->Inventory) return;
    InventorySaveData& record = *slot->Inventory;
    const SaveRepairScope at("Inventory");
    LoadInventoryItems(record);
    LoadHotbarItems(record);
    LoadClothesItems(record);
    CheckToAddInitialItems(data, record);
    LoadActiveItem(record);
    NotifyEquippedClothesStateChanged();
    ApplyOfferBonuses(data);
    RefreshInventoryView();
    if (auto* craft = _craftWindow.Get()) {
        craft->Init();
        craft->UpdateReceipts();
    }
    if (_weightHandler && data.IAP) _weightHandler->OnNativeWeightBonus(data.IAP->NativeWeightBonus);
    if (_weightHandler) _weightHandler->UpdateWeight(_weightHandler->CurrentWeight());
    OnChangeWeight.Invoke(Load());
    _hasLoaded = true;
}

void InventoryManager::LoadInventoryItems(const InventorySaveData& record) {
    {
        const SaveRepairScope at("Inventory.Items");
        InventorySaveData::LoadSlots<Slot>(record.Inventory, _items);
    }
    const std::size_t loaded = std::min(record.Inventory.Items.size(), _items.size());
    for (std::size_t i = 0; i < loaded; ++i) AddWeight(_items[i]->Weight());
}

void InventoryManager::LoadHotbarItems(const InventorySaveData& record) {
    {
        const SaveRepairScope at("Hotbar.Items");
        InventorySaveData::LoadSlots<HotbarSlot>(record.Hotbar, _hotbarItems);
    }
    const std::size_t loaded = std::min(record.Hotbar.Items.size(), _hotbarItems.size());
    for (std::size_t i = 0; i < loaded; ++i) {
        Slot& place = *_hotbarItems[i];
        if (place.IsEmpty()) continue;
        const SlotPtr link = GetLinkedSlot(place, false);
        // The view's refresh empties a copy that stands for no stack, and the next save writes
        // the hotbar without it.
        if (!link || link->Quantity() == 0 || link->Condition() <= 0.0f) {
            const SaveRepairScope at("Hotbar.Items[" + std::to_string(i) + "]");
            ReportSaveRepair("InventoryManager", place.Item()->name + " at condition " +
                                                     engine::Format("{0}", place.Condition()) +
                                                     " matches no stack of the grid, the hotbar place is emptied");
            continue;
        }
        place.AddLinkedSlot(link);
    }
}

void InventoryManager::LoadClothesItems(const InventorySaveData& record) {
    _clothesSlots = record.LoadClothes();
    for (std::size_t i = 0; i < _clothesSlots.size(); ++i) {
        ClothSlot& place = *_clothesSlots[i];
        if (place.IsEmpty()) continue;
        if (const SlotPtr link = GetLinkedSlot(place, false)) {
            place.AddLinkedSlot(link);
            continue;
        }
        // Only a garment kept in the grid is worn: the view's refresh takes this one off.
        const SaveRepairScope at("Clothes[" + std::to_string(i) + "]");
        ReportSaveRepair("InventoryManager", place.Item()->name + " at condition " +
                                                 engine::Format("{0}", place.Condition()) +
                                                 " is worn but matches no stack of the grid, it is taken off");
    }
}

void InventoryManager::CheckToAddInitialItems(SaveData& data, InventorySaveData& record) {
    if (record.IsInitialItemsAdded) return;
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    const bool isTutorialCompleted = slot && slot->Tutorial && slot->Tutorial->IsTutorialCompleted;
    if (isTutorialCompleted) engine::Log::Info("Add skip items");
    const StartInventoryItemsSettings& preset = isTutorialCompleted ? _presetSkipTutorial : _presetForTutorial;
    for (std::size_t j = 0; j < preset.AddedItems.size() && j < _items.size(); ++j) {
        const Slot& entry = preset.AddedItems[j];
        _items[j] = std::make_shared<Slot>(entry.Item(), entry.Quantity(), entry.Condition());
        AddWeight(_items[j]->Weight());
        if (entry.Item() && entry.Item()->ItemType == ItemFilterType::Cloth)
            WearClothItem(_items[j], false, !isTutorialCompleted);
    }
    record.IsInitialItemsAdded = true;
}

void InventoryManager::LoadActiveItem(const InventorySaveData& record) {
    _activeSlotNumber = record.GetActiveSlotNumber(static_cast<int>(_hotbarItems.size()));
    if (_activeSlotNumber < 0) return;
    const SlotPtr& hotbar = _hotbarItems[static_cast<std::size_t>(_activeSlotNumber)];
    // A saved hotbar stack that matches nothing stored is dropped by the refresh: not taken in hand.
    if (hotbar->IsEmpty() || !hotbar->LinkedSlot()) return;
    TakeActiveItem(hotbar);
}

void InventoryManager::ApplyOfferBonuses(const SaveData& data) {
    if (!_weightHandler || !data.IAP) return;
    const InAppData& iap = *data.IAP;
    if (iap.SpecialOffers.BuyingOffers.size() > 1 && iap.SpecialOffers.BuyingOffers[1])
        _weightHandler->OnPermanentWeightBonus(iap.SpecialOffers.PermanentWeightSize);
    if (iap.StarterOffers.BuyingOffers.size() > 1 && iap.StarterOffers.BuyingOffers[1])
        _weightHandler->OnFirstOfferPermanentWeightBonus(iap.StarterOffers.PermanentWeightSize);
}
