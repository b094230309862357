/*
 * Builds the starting map, with an empty animal record for each of eight listed scenes.
 */
#include "game/wildlife/AnimalsSaveData.h"

std::map<SceneNames, AnimalSceneSaveData> AnimalsSaveData::DefaultScenes() {
    std::map<SceneNames, AnimalSceneSaveData> scenes;
    for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1, SceneNames::SCENE_04,
                             SceneNames::SCENE_05, SceneNames::SCENE_06, SceneNames::SCENE_07, SceneNames::SCENE_08})
        scenes[scene];
    return scenes;
}
