/*
 * Seeds empty scene lists and replaces one scene's list whole; the caller's records must be
 * another vector, since the list is cleared first.
 */
#include "game/world/BonfiresSaveData.h"

BonfiresSaveData::BonfiresSaveData() {
    for (SceneNames scene :
         {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1, SceneNames::SCENE_04, SceneNames::SCENE_05})
        Bonfires[scene];
}

void BonfiresSaveData::UpdateBonfires(SceneNames scene, const Records& bonfires) {
    Records& list = Bonfires[scene];
    list.clear();
    list.insert(list.end(), bonfires.begin(), bonfires.end());
}
