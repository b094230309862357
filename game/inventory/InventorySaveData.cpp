#include "game/inventory/InventorySaveData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/ClothSlot.h"
#include "game/shell/save/SaveRepair.h"

void InventorySaveData::SaveInventory(const std::vector<std::shared_ptr<Slot>>& inventory,
                                      const std::vector<std::shared_ptr<Slot>>& hotbar,
                                      std::span<const std::shared_ptr<ClothSlot>> clothes, int activeNumber) {
    // Only the stacks are the inventory's: the rest of these records (a place, a type, an hour)
    // means nothing to it and is written back as the file had it.
    Inventory.Items = ContainerData(inventory).Items;
    Hotbar.Items = ContainerData(hotbar).Items;
    for (std::size_t i = 0; i < Clothes.size(); ++i) {
        const ClothSlot* place = i < clothes.size() ? clothes[i].get() : nullptr;
        if (!place) {
            Clothes[i] = ItemSaveData();
        } else if (place->IsEmpty()) {
            // The place's own condition: full once a garment was taken off.
            Clothes[i] = ItemSaveData(-1, 0, place->Condition());
        } else {
            Clothes[i] = ItemSaveData(place->Item(), place->Quantity(), place->Condition());
        }
    }
    ActiveSlotNumber = activeNumber;
}

void InventorySaveData::SaveShop(const std::vector<std::shared_ptr<Slot>>& shop) { Shop.Items = ContainerData(shop).Items; }

void InventorySaveData::AddShopSlot(const Slot& shopSlot) {
    Shop.Items.emplace_back(shopSlot.Item(), shopSlot.Quantity(), Slot::FullCondition);
}

std::array<std::shared_ptr<ClothSlot>, GlobalConstants::CLOTHES_SLOTS> InventorySaveData::LoadClothes() const {
    std::array<std::shared_ptr<ClothSlot>, GlobalConstants::CLOTHES_SLOTS> places;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const SaveRepairScope at("Clothes[" + std::to_string(i) + "]");
        // An empty place is written as no item and no units: units without an item are a garment
        // that lost its ID.
        if (Clothes[i].ID == -1 && Clothes[i].Amount > 0) Clothes[i].ReportEmptyRecord();
        places[i] = Clothes[i].CreateSlot<ClothSlot>();
        const auto* cloth = dynamic_cast<const Cloth*>(places[i]->Item());
        if (places[i]->Item() && (!cloth || static_cast<std::size_t>(cloth->Type) != i)) {
            ReportSaveRepair("InventorySaveData", places[i]->Item()->name + " cannot be worn in place " +
                                                      std::to_string(i) + ", loading an empty place");
            places[i] = std::make_shared<ClothSlot>();
        }
    }
    return places;
}

int InventorySaveData::GetActiveSlotNumber(int hotbarSize) const {
    if (ActiveSlotNumber < -1 || ActiveSlotNumber >= hotbarSize) {
        ReportSaveRepair("InventorySaveData", "ActiveSlotNumber " + std::to_string(ActiveSlotNumber) +
                                                  " is no place of a hotbar of " + std::to_string(hotbarSize) +
                                                  ", the hand stays empty");
        return -1;
    }
    return ActiveSlotNumber;
}

void InventorySaveData::WarnDroppedRecords(std::size_t records, std::size_t places) {
    ReportSaveRepair("InventorySaveData", std::to_string(records) + " saved stacks for " + std::to_string(places) +
                                              " places, the last " + std::to_string(records - places) + " are dropped");
}
