/*
 * Starts from the header's defaults and lets the stored settings override them.
 */
#include "game/player/ControlSettings.h"

#include "engine/storage/Settings.h"

ControlSettings ControlSettings::Load() {
    ControlSettings settings;
    engine::LoadSettings(settings, "ControlSettings");
    return settings;
}
