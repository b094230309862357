/*
 * Reads and writes both reach a scene's list through GetObjects, which first adds the missing
 * lists, so even a lookup can grow the record.
 */
#include "game/minigames/MineObjectsSaveSystem.h"

std::map<SceneNames, MineObjectsSaveSystem::Entries> MineObjectsSaveSystem::CreateDefaultObjects() {
    std::map<SceneNames, Entries> scenes;
    for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1, SceneNames::SCENE_04,
                             SceneNames::SCENE_05, SceneNames::SCENE_06, SceneNames::SCENE_07, SceneNames::SCENE_08})
        scenes[scene];
    return scenes;
}

void MineObjectsSaveSystem::EnsureInitialized() {
    // operator[] inserts an empty list only where the key is absent, so entries already held are
    // kept.
    for (const auto& entry : CreateDefaultObjects()) Objects[entry.first];
}

void MineObjectsSaveSystem::EnsureSceneEntry(SceneNames scene) {
    EnsureInitialized();
    Objects[scene];
}

MineObjectsSaveSystem::Entries& MineObjectsSaveSystem::GetObjects(SceneNames scene) {
    EnsureSceneEntry(scene);
    return Objects[scene];
}

const MineObjectStateData* MineObjectsSaveSystem::GetObject(SceneNames scene, const std::string& saveID) {
    if (saveID.empty()) return nullptr;
    for (const MineObjectStateData& entry : GetObjects(scene))
        if (entry.SaveID == saveID) return &entry;
    return nullptr;
}

void MineObjectsSaveSystem::UpdateObject(SceneNames scene, const MineObjectStateData& entry) {
    if (entry.SaveID.empty()) return;
    Entries& list = GetObjects(scene);
    for (MineObjectStateData& kept : list)
        if (kept.SaveID == entry.SaveID) {
            // Overwriting in place keeps the entry's position in the list.
            kept = entry;
            return;
        }
    list.push_back(entry);
}

void MineObjectsSaveSystem::UpdateObjects(SceneNames scene, const Entries& entries) {
    // If two entries share a new identifier, the first is appended and the second overwrites it,
    // so the last state wins.
    for (const MineObjectStateData& entry : entries) UpdateObject(scene, entry);
}
