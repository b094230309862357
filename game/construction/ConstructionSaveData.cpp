/*
 * Keeps a scene's construction record from being null: an entry that is looked up or replaced
 * without one gets an empty record, so callers receive a usable reference.
 */
#include "game/construction/ConstructionSaveData.h"

#include <string>

#include "game/shell/save/SaveRepair.h"

// Counts of 2, -1 and -4 become 2, 0 and 0, with one report of 2 cleared.
void ConstructionIAPSaveData::ClearNegativeCounts() {
    int cleared = 0;
    for (int& count : BuyedCounts) {
        if (count >= 0) continue;
        count = 0;
        ++cleared;
    }
    if (cleared > 0)
        ReportSaveRepair("ConstructionIAPSaveData", std::to_string(cleared) + " negative bought counts read as 0");
}

ConstructionSaveData::ConstructionSaveData() {
    for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1, SceneNames::SCENE_04,
                             SceneNames::SCENE_05, SceneNames::SCENE_06})
        Constructions[scene] = std::make_shared<ConstructionSceneSaveData>();
}

ConstructionSceneSaveData& ConstructionSaveData::GetSceneData(SceneNames scene) {
    // Indexing adds a null entry for an unlisted scene; holding it by reference lets the next line
    // fill that same entry in the map.
    std::shared_ptr<ConstructionSceneSaveData>& record = Constructions[scene];
    if (!record) record = std::make_shared<ConstructionSceneSaveData>();
    return *record;
}

void ConstructionSaveData::UpdateData(SceneNames scene, std::shared_ptr<ConstructionSceneSaveData> saveData) {
    Constructions[scene] = saveData ? std::move(saveData) : std::make_shared<ConstructionSceneSaveData>();
}
