/*
 * The static local runs its lambda on the first call only, so later callers share one loaded
 * object.
 */
#include "game/progression/GamesServiceSettings.h"

#include "engine/storage/Settings.h"

const GamesServiceSettings& GamesServiceSettings::Content() {
    static const GamesServiceSettings settings = [] {
        GamesServiceSettings loaded;
        engine::LoadSettings(loaded, "GamesServiceSettings");
        return loaded;
    }();
    return settings;
}
