#pragma once
#include <map>
#include <memory>
#include <vector>

#include "game/shell/save/SharedRecordSerial.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/world/BonfireSaveData.h"

// The slot's fires, per scene. The lists hold the very records the live fires use.
class BonfiresSaveData {
public:
    using Records = std::vector<std::shared_ptr<BonfireSaveData>>;

    std::map<SceneNames, Records> Bonfires;

    // A new record holds an empty list for each of the five first locations.
    BonfiresSaveData();

    // The scene's list, created empty when the scene has no key yet.
    Records& GetBonfires(SceneNames scene) { return Bonfires[scene]; }
    // The scene's list becomes exactly the given records, in order.
    void UpdateBonfires(SceneNames scene, const Records& bonfires);

    template <class A>
    void Serialize(A& a) {
        a("Bonfires", Bonfires);
    }
};
