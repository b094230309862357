/*
 * Prepares and replaces the lists of shelter records, one per scene.
 */
#include "game/world/SheltersSaveData.h"

SheltersSaveData::SheltersSaveData() {
    for (SceneNames scene :
         {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1, SceneNames::SCENE_04, SceneNames::SCENE_05})
        Shelters[scene];
}

// The argument must not be the scene's own list: it is cleared before the copy, and nothing would
// be left to insert.
void SheltersSaveData::UpdateShelters(SceneNames scene, const Records& shelters) {
    Records& list = Shelters[scene];
    list.clear();
    list.insert(list.end(), shelters.begin(), shelters.end());
}
