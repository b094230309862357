#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/inventory/Container.h"
#include "game/inventory/ContainerData.h"

class SaveData;

// The object template that re-creates a container of one type placed at run time (a crafted or
// built box, the bag); `Prefab` is a prefab name.
struct ContainerSpawnData {
    ContainerTypes Type = ContainerTypes::Craft_Small;
    std::string Prefab;

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("Prefab", Prefab);
    }
};

// One per gameplay scene: saves what every container of the scene holds into the active slot and
// refills them when a game is loaded. Saved records are matched by position in the list: first
// the scene's own containers in the order set in the scene, then those placed at run time, which
// are re-created from the template of their type. A record the scene cannot load (a scene
// container past the scene's own, a type without a template, a place outside the location) is
// kept in the list as it was: after the scene's own containers when it stands for one, so that a
// version of the scene that has that container again finds it, else at the end.
class ContainersHandler : public engine::Behaviour {
public:
    // The least distance between dropped bags recreated from a save.
    static constexpr float RuntimeSpacing = 0.7f;
    // The scene's own containers, in order; set once by the scene.
    void SetSceneContainers(const std::vector<Container*>& containers);
    void SetSpawnData(std::vector<ContainerSpawnData> spawnData) { _spawnData = std::move(spawnData); }

    // Live containers, in list order.
    std::vector<Container*> Containers() const;
    // The records built by the last save.
    const std::vector<ContainerData>& LastSavedData() const { return _containersData; }

    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    void OnCreateContainer(Container* container);
    void OnDestroyContainer(Container* container);

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

private:
    void Subscribe(bool on);
    static std::vector<Slot> SlotsFrom(const ContainerData& data);
    // False when nothing could be made for the record.
    bool Spawn(const ContainerData& data, engine::Vector3 position);
    // Reports a record of a scene container that puts it elsewhere or makes it another type.
    static void CheckScenePlace(const Container& container, const ContainerData& record, const std::string& what);

    std::vector<engine::Ref<Container>> _containers;
    std::size_t _sceneCount = 0;
    // Records this scene loaded nothing from, written back as they were.
    std::vector<ContainerData> _keptSceneRecords;
    std::vector<ContainerData> _keptPlacedRecords;
    std::vector<ContainerSpawnData> _spawnData;
    std::vector<ContainerData> _containersData;
    // The record each container was loaded from: what the container does not hold itself (a pose
    // nothing has moved, the yaw of a lid it lacks) is written back as the file had it.
    struct Loaded {
        engine::Ref<Container> container;
        ContainerData record;
    };
    std::unordered_map<const Container*, Loaded> _loadedRecords;
};
