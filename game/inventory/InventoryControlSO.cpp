/*
 * Loads the drag thresholds over a default-built object and returns it.
 */
#include "game/inventory/InventoryControlSO.h"

#include "engine/storage/Settings.h"

InventoryControlSO InventoryControlSO::Load() {
    InventoryControlSO settings;
    engine::LoadSettings(settings, "InventoryControlSO");
    return settings;
}
