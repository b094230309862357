/*
 * Loads the inventory's tuning and answers cell-size lookups, with the inventory and container
 * tables sharing one search and one order check.
 */
#include "game/inventory/InventorySettingsSO.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

// The comparison is strict and the first match wins: with thresholds 20 and 40, amount 19 takes
// the first entry, 20 the second, and 50 falls through to the last.
InventoryCellSizeData Pick(const std::vector<InventoryCellSizeData>& table, int amount) {
    for (const InventoryCellSizeData& entry : table)
        if (entry.AmountToApplySize > amount) return entry;
    return table.empty() ? InventoryCellSizeData() : table.back();
}

void CheckTable(const std::vector<InventoryCellSizeData>& table, const char* name) {
    if (table.empty()) {
        engine::Log::Warning(std::string("[InventorySettingsSO] ") + name + " is empty: grids get no cell size");
        return;
    }
    // A misplaced entry is only reported and stays in the table. With thresholds 40 then 20,
    // amount 10 still takes the 40 entry, and the 20 entry serves only amounts from 40 up.
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i].AmountToApplySize <= table[i - 1].AmountToApplySize)
            engine::Log::Warning(std::string("[InventorySettingsSO] ") + name +
                                 " is not in ascending AmountToApplySize at entry " + std::to_string(i));
}

}  // namespace

InventorySettingsSO InventorySettingsSO::Load() {
    InventorySettingsSO settings;
    engine::LoadSettings(settings, "InventorySettingsSO");
    return settings;
}

InventoryCellSizeData InventorySettingsSO::GetInventoryCellSize(int amount) const { return Pick(CellSizes, amount); }

InventoryCellSizeData InventorySettingsSO::GetContainerCellSize(int amount) const {
    return Pick(ContainerCellSizes, amount);
}

void InventorySettingsSO::OnLoaded() {
    CheckTable(CellSizes, "CellSizes");
    CheckTable(ContainerCellSizes, "ContainerCellSizes");
}
