/*
 * Reads both start presets anew on each call and keeps no cached copy.
 */
#include "game/inventory/StartInventoryItemsSettings.h"

#include "engine/storage/Settings.h"

StartInventoryItemsPresets StartInventoryItemsPresets::Load() {
    StartInventoryItemsPresets presets;
    engine::LoadSettings(presets, "StartInventoryItemsSettings");
    return presets;
}
