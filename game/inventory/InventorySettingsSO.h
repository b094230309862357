#pragma once
#include <vector>

#include "game/inventory/InventoryCellSizeData.h"

// The inventory's tuning, from content/settings/InventorySettingsSO.json; the initialisers are the
// defaults of a new asset.
class InventorySettingsSO {
public:
    // Hard cap in kg for adding items; bonuses and skills never move it.
    float MaxInventoryWeight = 60.0f;
    float DelayBetweenOverweightThought = 150.0f;
    float DelayBetweenToolSoonBreakThought = 20.0f;
    // Seconds after a shot during which the hotbar buttons do nothing.
    float ShotDelay = 0.5f;
    // Ascending AmountToApplySize.
    std::vector<InventoryCellSizeData> CellSizes;
    std::vector<InventoryCellSizeData> ContainerCellSizes;

    // The file's values, or the defaults (logged) when it cannot be read.
    static InventorySettingsSO Load();

    // The first entry that still applies to a grid whose last occupied place is `amount`, else the
    // largest. An empty table (logged) gives an all-zero entry.
    InventoryCellSizeData GetInventoryCellSize(int amount) const;
    InventoryCellSizeData GetContainerCellSize(int amount) const;

    void OnLoaded();

    template <class A>
    void Serialize(A& a) {
        a("MaxInventoryWeight", MaxInventoryWeight);
        a("DelayBetweenOverweightThought", DelayBetweenOverweightThought);
        a("DelayBetweenToolSoonBreakThought", DelayBetweenToolSoonBreakThought);
        a("ShotDelay", ShotDelay);
        a("CellSizes", CellSizes);
        a("ContainerCellSizes", ContainerCellSizes);
        a.CheckRange("MaxInventoryWeight", MaxInventoryWeight, 0.0f, 1.0e6f, 60.0f);
        a.CheckRange("DelayBetweenOverweightThought", DelayBetweenOverweightThought, 0.0f, 1.0e6f, 150.0f);
        a.CheckRange("DelayBetweenToolSoonBreakThought", DelayBetweenToolSoonBreakThought, 0.0f, 1.0e6f, 20.0f);
        a.CheckRange("ShotDelay", ShotDelay, 0.0f, 60.0f, 0.5f);
    }
};
