#pragma once
#include <map>
#include <memory>
#include <vector>

#include "game/shell/save/SharedRecordSerial.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/world/ShelterSaveData.h"

// The slot's placed shelters, per scene. The lists hold the very records the live shelters use.
class SheltersSaveData {
public:
    using Records = std::vector<std::shared_ptr<ShelterSaveData>>;

    std::map<SceneNames, Records> Shelters;

    // A new record holds an empty list for each of the five first locations.
    SheltersSaveData();

    // The scene's list, created empty when the scene has no key yet.
    Records& GetShelters(SceneNames scene) { return Shelters[scene]; }
    // The scene's list becomes exactly the given records, in order.
    void UpdateShelters(SceneNames scene, const Records& shelters);

    template <class A>
    void Serialize(A& a) {
        a("Shelters", Shelters);
    }
};
