/*
 * Makes sure the antenna map holds a list for each of the eight scenes, adding an empty one where
 * it is missing.
 */
#include "game/minigames/AntennaObjectsSaveSystem.h"

std::map<SceneNames, AntennaObjectsSaveSystem::Entries> AntennaObjectsSaveSystem::CreateDefaultObjects() {
    std::map<SceneNames, Entries> scenes;
    for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1, SceneNames::SCENE_04,
                             SceneNames::SCENE_05, SceneNames::SCENE_06, SceneNames::SCENE_07, SceneNames::SCENE_08})
        scenes[scene];
    return scenes;
}

void AntennaObjectsSaveSystem::EnsureInitialized() {
    // Indexing alone inserts an empty list for a missing scene and leaves a filled one untouched.
    for (const auto& entry : CreateDefaultObjects()) Objects[entry.first];
}

AntennaObjectsSaveSystem::Entries& AntennaObjectsSaveSystem::GetObjects(SceneNames scene) {
    EnsureInitialized();
    return Objects[scene];
}
