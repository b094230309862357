#pragma once
#include <map>
#include <memory>
#include <vector>

#include "game/inventory/CollectableObjectData.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/shell/save/SharedRecordSerial.h"

// The slot's collectables, per scene. Each scene's list is matched to the scene's own collectables
// by index: its head holds one entry per collectable placed in the scene, in the scene's order, and
// what follows are pick-ups spawned while playing (loot, fish, arrows), re-created at load.
class CollectablesObjectsSaveSystem {
public:
    using Entries = std::vector<std::shared_ptr<CollectableObjectData>>;

    // A null entry (a damaged file) counts as missing: its index keeps its place.
    std::map<SceneNames, Entries> Collectables;
    // How many entries at the head of each scene's list belong to the collectables placed in the
    // scene. A scene whose placed collectables are no longer as many as when it was saved cannot be
    // matched by index, and the loader says so instead of giving records to the wrong objects.
    std::map<SceneNames, int> SceneLengths;

    CollectablesObjectsSaveSystem() {
        for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1,
                                 SceneNames::SCENE_04, SceneNames::SCENE_05})
            Collectables[scene];
    }

    // The scene's list, added empty when missing.
    Entries& GetCollectable(SceneNames scene) { return Collectables[scene]; }

    // The scene's list becomes the given entries, in order.
    void UpdateCollectables(SceneNames scene, const Entries& list) {
        Entries& entries = Collectables[scene];
        entries.clear();
        entries.insert(entries.end(), list.begin(), list.end());
    }

    // The number of placed collectables the scene's list was saved with; -1 when not recorded.
    int GetSceneLength(SceneNames scene) const {
        auto it = SceneLengths.find(scene);
        return it == SceneLengths.end() ? -1 : it->second;
    }
    void SetSceneLength(SceneNames scene, int length) { SceneLengths[scene] = length; }

    template <class A>
    void Serialize(A& a) {
        a("Collectables", Collectables);
        a("SceneLengths", SceneLengths);
    }
};
