#pragma once
#include <map>
#include <vector>

#include "game/inventory/ContainerData.h"
#include "game/shell/scenes/SceneNames.h"

// The slot's world containers, per scene, in the order of each scene's handler list.
class ContainersSaveData {
public:
    std::map<SceneNames, std::vector<ContainerData>> Containers;

    // A new record holds an empty list for every gameplay scene.
    ContainersSaveData();

    // The scene's list, created when absent.
    std::vector<ContainerData>& GetOrCreateSceneContainers(SceneNames scene) { return Containers[scene]; }

    template <class A>
    void Serialize(A& a) {
        a("Containers", Containers);
    }
};
