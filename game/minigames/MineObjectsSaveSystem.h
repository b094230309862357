#pragma once
#include <map>
#include <vector>

#include "game/minigames/MineObjectStateData.h"
#include "game/shell/scenes/SceneNames.h"

// The slot's mines: per scene, the states of its entrances, fuses and storage doors, each entry
// keyed by its save identifier (found by identifier, not by place, so a scene may gain or lose mine
// objects between saves). Within a scene's list an identifier is written once; a file that holds
// one twice is read by its first entry.
class MineObjectsSaveSystem {
public:
    using Entries = std::vector<MineObjectStateData>;

    std::map<SceneNames, Entries> Objects = CreateDefaultObjects();

    // An empty list for each of the eight locations.
    static std::map<SceneNames, Entries> CreateDefaultObjects();
    // Every location has its list (an old record missing one gets it empty).
    void EnsureInitialized();
    // The scene's list exists (added empty when missing, for any scene).
    void EnsureSceneEntry(SceneNames scene);
    Entries& GetObjects(SceneNames scene);
    // The first entry of the scene with that identifier; nullptr for none or an empty identifier.
    const MineObjectStateData* GetObject(SceneNames scene, const std::string& saveID);
    // Replaces the scene's first entry of the same identifier or appends the entry; an entry
    // without an identifier is ignored.
    void UpdateObject(SceneNames scene, const MineObjectStateData& entry);
    // UpdateObject for each entry in order.
    void UpdateObjects(SceneNames scene, const Entries& entries);

    template <class A>
    void Serialize(A& a) {
        a("Objects", Objects);
    }
};
