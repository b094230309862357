#pragma once
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/inventory/ContainerData.h"
#include "game/inventory/ItemSaveData.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/SaveRepair.h"

class Slot;
class ClothSlot;

// The player's inventory in one slot: the grid, the hotbar, the shop's delivery box, the worn
// clothes (index = ClothTypes), the hotbar place last taken in hand, whether the start items were
// given, and the record-player melodies found.
class InventorySaveData {
public:
    ContainerData Inventory;
    ContainerData Hotbar;
    ContainerData Shop;
    std::array<ItemSaveData, GlobalConstants::CLOTHES_SLOTS> Clothes{};
    // The hotbar place of the stack last taken in hand, counted in the record's own places (the
    // hotbar record drops empty places), so the loaded hotbar has that stack there; -1 for none.
    // Files written before the count was translated hold the place before the gaps were dropped
    // and load as they always did.
    int ActiveSlotNumber = -1;
    bool IsInitialItemsAdded = false;
    // Record-player melodies found; melody i can be played only when its flag is set.
    std::array<bool, GlobalConstants::MELODIES_AMOUNT> CollectedMelodies{};

    // Written when the game prepares a save: the stacks of the grid and the hotbar, the worn places
    // and the hand. The shop, the start-items flag, the melodies and the rows' placement fields
    // (which these rows do not use) are left as they are.
    void SaveInventory(const std::vector<std::shared_ptr<Slot>>& inventory,
                       const std::vector<std::shared_ptr<Slot>>& hotbar,
                       std::span<const std::shared_ptr<ClothSlot>> clothes, int activeNumber);
    void SaveShop(const std::vector<std::shared_ptr<Slot>>& shop);
    // One record at full condition, stacking or not.
    void AddShopSlot(const Slot& shopSlot);

    // Saved stack i into place i, each a new slot of that place's kind: the stacks come back in
    // their order in consecutive places from 0. A record that holds nothing usable gives an empty
    // place, one of several units of an item that does not stack a single unit; records beyond the
    // places are logged and dropped; later places keep what they hold.
    template <class TSlot>
    static void LoadSlots(const ContainerData& record, std::vector<std::shared_ptr<Slot>>& places) {
        const std::size_t count = std::min(record.Items.size(), places.size());
        for (std::size_t i = 0; i < count; ++i) {
            const SaveRepairScope at("[" + std::to_string(i) + "]");
            places[i] = record.Items[i].CreateSlot<TSlot>(true);
        }
        if (record.Items.size() > places.size()) WarnDroppedRecords(record.Items.size(), places.size());
    }
    // The worn places; a record whose item is not a garment of its place loads as an empty place.
    std::array<std::shared_ptr<ClothSlot>, GlobalConstants::CLOTHES_SLOTS> LoadClothes() const;
    // ActiveSlotNumber, or -1 (logged) when it names no place of a hotbar of that size.
    int GetActiveSlotNumber(int hotbarSize) const;

    template <class A>
    void Serialize(A& a) {
        a("Inventory", Inventory);
        a("Hotbar", Hotbar);
        a("Shop", Shop);
        a("Clothes", Clothes);
        a("ActiveSlotNumber", ActiveSlotNumber);
        a("IsInitialItemsAdded", IsInitialItemsAdded);
        a("CollectedMelodies", CollectedMelodies);
        a.CheckRange("ActiveSlotNumber", ActiveSlotNumber, -1, std::numeric_limits<int>::max(), -1);
    }

private:
    static void WarnDroppedRecords(std::size_t records, std::size_t places);
};
