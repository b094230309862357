/*
 * Loads a named blizzard asset through the shared settings loader, logging a warning when nothing
 * could be read, and tells by a linear search whether a scene is listed as closed.
 */
#include "game/world/BlizzardSettingsSO.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/world/NamedSettings.h"

std::shared_ptr<const BlizzardSettingsSO> BlizzardSettingsSO::Load(const std::string& name) {
    return LoadNamedSettings<BlizzardSettingsSO>(name, [&name](BlizzardSettingsSO&, bool read) {
        if (!read) engine::Log::Warning("[BlizzardSettingsSO] no " + name + " in the content, blizzards use the defaults");
    });
}

bool BlizzardSettingsSO::IsClosedScene(SceneNames scene) const {
    return std::find(ClosedScenes.begin(), ClosedScenes.end(), scene) != ClosedScenes.end();
}
