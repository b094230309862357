#pragma once
#include <map>
#include <vector>

#include "game/player/InteractionObjectStateData.h"
#include "game/shell/scenes/SceneNames.h"

// The slot's saved interaction states, per scene. Entries are matched to the scene's objects by
// their save identifier, not by position, so a scene may gain or lose such objects between saves.
class InteractionObjectsSaveSystem {
public:
    using Entries = std::vector<InteractionObjectStateData>;

    std::map<SceneNames, Entries> Objects;

    InteractionObjectsSaveSystem() { EnsureInitialized(); }

    // Every location of the story has its list; other scenes get theirs when first used.
    void EnsureInitialized() {
        for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1,
                                 SceneNames::SCENE_04, SceneNames::SCENE_05})
            Objects[scene];
    }

    // The scene's list, added empty when missing.
    Entries& GetObjects(SceneNames scene) { return Objects[scene]; }

    // The scene's list becomes the given entries, in order.
    void UpdateObjects(SceneNames scene, const Entries& objects) {
        Entries& entries = Objects[scene];
        entries.clear();
        entries.insert(entries.end(), objects.begin(), objects.end());
    }

    template <class A>
    void Serialize(A& a) {
        a("Objects", Objects);
    }
};
