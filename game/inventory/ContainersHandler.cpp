/*
 * Carries a scene's containers between the live world and the active save slot. On load the saved
 * list is walked by index: the first records refill containers already listed, and later ones are
 * spawned from the template of their type or set aside if they cannot be. On save the list is
 * rebuilt from the live containers and the set-aside records are put back in, so data this scene
 * could not use survives. The scene's containers must be registered before a load, because the
 * index is what ties a record to one of them. Create and destroy events keep the list current in
 * between.
 */
#include "game/inventory/ContainersHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Format.h"
#include "game/inventory/ContainersSaveData.h"
#include "game/inventory/Item.h"
#include "game/inventory/SpawnSpreader.h"
#include "game/inventory/TrashContainer.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/LocationBounds.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

namespace {

// Compares the numeric values, so it holds for 10 to 13 and relies on the craft and construction
// types staying next to each other in the enum.
bool KeepsLidYaw(ContainerTypes type) {
    return static_cast<int>(type) >= static_cast<int>(ContainerTypes::Craft_Small) &&
           static_cast<int>(type) <= static_cast<int>(ContainerTypes::Construction_Large);
}

}  // namespace

// Replaces the whole list, including containers added at run time. _sceneCount remembers where the
// scene's own part ends, which a save needs to place the kept scene records.
void ContainersHandler::SetSceneContainers(const std::vector<Container*>& containers) {
    _containers.clear();
    for (Container* container : containers) _containers.emplace_back(container);
    _sceneCount = _containers.size();
}

// Skips references whose container is gone, so an index in this result can differ from the index
// in _containers.
std::vector<Container*> ContainersHandler::Containers() const {
    std::vector<Container*> live;
    for (const auto& ref : _containers)
        if (Container* container = ref.Get()) live.push_back(container);
    return live;
}

// The three creation events share one handler, so every container placed at run time is appended
// to the same list whatever its kind.
void ContainersHandler::Subscribe(bool on) {
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(ContainersHandler::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(ContainersHandler::OnLoadSave));
    BindEvent(on, TrashContainer::OnCreateContainer, this, ENGINE_METHOD(ContainersHandler::OnCreateContainer));
    BindEvent(on, CraftedContainer::OnCreateContainer, this, ENGINE_METHOD(ContainersHandler::OnCreateContainer));
    BindEvent(on, ConstructionContainer::OnCreateContainer, this, ENGINE_METHOD(ContainersHandler::OnCreateContainer));
    BindEvent(on, Container::OnDestroyContainer, this, ENGINE_METHOD(ContainersHandler::OnDestroyContainer));
}

// Builds the records in list order, merges the kept ones in, then replaces the scene's list in the
// slot. Without a controller, slot or container store it returns before touching the records of
// the previous save.
void ContainersHandler::OnPrepareToSave() {
    const GameController* controller = GameController::Instance();
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!controller || !slot || !slot->Containers) return;

    _containersData.clear();
    // An emptied box gives a record too: the records are matched to the list by position.
    for (const auto& ref : _containers) {
        const Container* container = ref.Get();
        if (!container) continue;
        std::vector<std::shared_ptr<Slot>> slots;
        for (const auto& held : container->Slots()) {
            // Empty cells are left out, so the record lists the filled stacks in order and not the
            // cell each one lay in.
            if (!held || !held->Item()) continue;
            slots.push_back(held);
        }
        const engine::Transform* t = container->transform();
        ContainerData data(slots, t->position(), t->eulerAngles(), container->ContainerType());
        auto loaded = _loadedRecords.find(container);
        // One made where a dead one stood in memory was loaded from nothing.
        if (loaded != _loadedRecords.end() && loaded->second.container.Get() != container) loaded = _loadedRecords.end();
        // The first child is taken to be the lid, the same child Spawn turns on load.
        const bool hasLid = KeepsLidYaw(container->ContainerType()) && t->childCount() > 0;
        if (hasLid) {
            data.LocalAngleY = t->GetChild(0)->localEulerAngles().y;
            data.HasLocalAngleY = true;
        }
        // The file's own pose is preferred while the container still stands as loaded, so that
        // repeated loading and saving does not let the numbers drift.
        if (loaded != _loadedRecords.end()) {
            const ContainerData& record = loaded->second.record;
            data.Position = LightVector3::KeptPlace(record.Position, t->position());
            data.Angle = LightVector3::KeptTurn(record.Angle, t->rotation());
            // With no lid to read, the yaw and its flag pass through from the record; otherwise a
            // save would drop them.
            if (!hasLid) {
                data.LocalAngleY = record.LocalAngleY;
                data.HasLocalAngleY = record.HasLocalAngleY;
            } else if (record.HasLocalAngleY &&
                       std::fabs(engine::Mathf::DeltaAngle(record.LocalAngleY, data.LocalAngleY)) < 0.01f) {
                // A difference under 0.01 degrees is taken as rounding. A record of 90 with a lid
                // read back as 90.004 is written as 90 again; one read as 95 is written as 95.
                data.LocalAngleY = record.LocalAngleY;
            }
        }
        data.SpawnHour = container->SpawnHour();
        _containersData.push_back(std::move(data));
    }
    // Kept scene records go right after the scene's own containers, kept placed ones at the end.
    // With 3 scene containers, 2 placed ones and one kept record of each sort, the order is 3
    // scene, 1 kept scene, 2 placed, 1 kept placed. The minimum keeps the insertion point inside
    // the list when fewer records than _sceneCount were built.
    const auto sceneEnd = static_cast<std::ptrdiff_t>(std::min(_sceneCount, _containersData.size()));
    _containersData.insert(_containersData.begin() + sceneEnd, _keptSceneRecords.begin(), _keptSceneRecords.end());
    _containersData.insert(_containersData.end(), _keptPlacedRecords.begin(), _keptPlacedRecords.end());
    std::vector<ContainerData>& scene = slot->Containers->GetOrCreateSceneContainers(controller->Scene());
    // A copy, not a move, because LastSavedData still hands out _containersData.
    scene = _containersData;
}

// Used for both refilled and spawned containers. Records are read in order, and one that yields no
// item is left out, so the result can be shorter than the saved list.
std::vector<Slot> ContainersHandler::SlotsFrom(const ContainerData& data) {
    std::vector<Slot> slots;
    for (const ItemSaveData& record : data.Items) {
        // Each unit of an item that does not stack is a record of its own; a record claiming more
        // would come back as a stack that the next save writes out as that many records.
        const auto slot = record.CreateSlot<ContainerSlot>(true);
        if (slot->Item()) slots.push_back(*slot);
    }
    return slots;
}

// Refills or spawns what it can and sorts the rest into the two kept lists. Those lists and the
// loaded records are cleared first, or a second load would write records of the earlier game into
// this one.
void ContainersHandler::OnLoadSave(SaveData& data) {
    const GameController* controller = GameController::Instance();
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!controller || !slot || !slot->Containers) return;
    const std::string sceneName(engine::EnumName(controller->Scene()));
    // A copy, so the loop does not depend on the slot's own list staying unchanged while
    // containers are restored and spawned.
    const std::vector<ContainerData> entries = slot->Containers->GetOrCreateSceneContainers(controller->Scene());
    _keptSceneRecords.clear();
    _keptPlacedRecords.clear();
    _loadedRecords.clear();
    const LocationBounds bounds = LocationBounds::OfActiveScene();
    // Dropped bags saved on top of one another are set apart, so that their bodies do not start
    // inside each other.
    SpawnSpreader spreader(RuntimeSpacing);
    int setApart = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Lives until the end of the iteration, so it is in force for whatever CheckScenePlace and
        // Spawn report about this record.
        const SaveRepairScope at("Containers.Containers." + sceneName + "[" + std::to_string(i) + "]");
        // The size is read anew on each pass because the list can grow through OnCreateContainer;
        // Spawn itself adds nothing to it.
        if (i < _containers.size()) {
            if (Container* container = _containers[i].Get()) {
                container->Restore(SlotsFrom(entries[i]), entries[i].SpawnHour);
                CheckScenePlace(*container, entries[i], sceneName + " container " + std::to_string(i));
                _loadedRecords[container] = {engine::Ref<Container>(container), entries[i]};
            }
            continue;
        }
        const ContainerData& entry = entries[i];
        const std::string what = sceneName + " container " + std::to_string(i) + " (" +
                                 std::string(engine::EnumName(entry.Type)) + ", " +
                                 std::to_string(entry.Items.size()) + " stacks)";
        // A record past the listed containers that is not world-placed stands for a scene
        // container. It has no template to come from, so it waits among the scene records.
        if (!entry.IsWorldPlaced()) {
            engine::Log::Warning("[ContainersHandler] " + what + ": the scene has no container in this place; the "
                                 "record is kept in the file but not loaded");
            _keptSceneRecords.push_back(entry);
            continue;
        }
        // The saved position is checked before the spreader sees it, so a refused record does not
        // take up room among the bags.
        if (RefuseSavedPlace("ContainersHandler", bounds, entry.Position.ToVector3(), what,
                             "the record is kept in the file but not loaded")) {
            _keptPlacedRecords.push_back(entry);
            continue;
        }
        const engine::Vector3 place = spreader.Place(entry.Position.ToVector3());
        // A record is either spawned or kept, not both; a kept one that was also spawned would be
        // saved twice. Only a bag that was made and moved is counted.
        if (!Spawn(entry, place))
            _keptPlacedRecords.push_back(entry);
        else if (place != entry.Position.ToVector3())
            ++setApart;
    }
    if (setApart > 0) {
        const SaveRepairScope at("Containers.Containers." + sceneName);
        ReportSaveRepair("ContainersHandler",
                         sceneName + ": " + std::to_string(setApart) + " bags saved on top of others were set apart");
    }
}

// Makes a container from the first template entry with the record's type. The position is passed
// separately because the spreader may have moved it from the one in the record. On false nothing
// is left in the scene, and the caller must keep the record.
bool ContainersHandler::Spawn(const ContainerData& data, engine::Vector3 position) {
    const auto spawn = std::find_if(_spawnData.begin(), _spawnData.end(),
                                    [&](const ContainerSpawnData& entry) { return entry.Type == data.Type; });
    if (spawn == _spawnData.end()) {
        engine::Log::Warning("[ContainersHandler] no template for a container of type " +
                             std::string(engine::EnumName(data.Type)) +
                             "; the record is kept in the file but not loaded");
        return false;
    }
    engine::GameObject* go = engine::Instantiate(spawn->Prefab, transform());
    Container* container = go ? go->GetComponent<Container>() : nullptr;
    if (!container) {
        engine::Log::Warning("[ContainersHandler] template " + spawn->Prefab +
                             " makes no container; the record is kept in the file but not loaded");
        // The object was made but has no Container on it, so it is removed again before reporting
        // failure.
        if (go) engine::DestroyImmediate(go);
        return false;
    }
    engine::Transform* t = go->transform();
    t->SetPosition(position);
    t->SetEulerAngles(data.Angle.ToVector3());
    // Only the yaw is replaced; the lid keeps the other two angles its prefab gave it.
    if (data.HasLocalAngleY && t->childCount() > 0) {
        engine::Transform* lid = t->GetChild(0);
        engine::Vector3 angles = lid->localEulerAngles();
        angles.y = data.LocalAngleY;
        lid->SetLocalEulerAngles(angles);
    }
    container->Restore(SlotsFrom(data), data.SpawnHour);
    // Remembers the record as saved, with its original position, for the next save to compare
    // against.
    _loadedRecords[container] = {engine::Ref<Container>(container), data};
    return true;
}

// Only reports; neither the container nor the record is changed. The position, the turn and the
// type are checked, the first two sharing one message.
void ContainersHandler::CheckScenePlace(const Container& container, const ContainerData& record, const std::string& what) {
    // The scene's own containers stand where the scene puts them and are what the scene makes
    // them; a record that says otherwise is written over with the scene's.
    const engine::Transform* t = container.transform();
    // KeptPlace and KeptTurn give back the record's own value while it agrees with the live pose,
    // so a result that differs from the record means the two disagree.
    if (!(LightVector3::KeptPlace(record.Position, t->position()) == record.Position) ||
        !(LightVector3::KeptTurn(record.Angle, t->rotation()) == record.Angle)) {
        const engine::Vector3 p = record.Position.ToVector3();
        const engine::Vector3 a = record.Angle.ToVector3();
        ReportSaveRepair("ContainersHandler",
                         what + " is saved at " + engine::Format("({0}, {1}, {2})", p.x, p.y, p.z) + " turned " +
                             engine::Format("({0}, {1}, {2})", a.x, a.y, a.z) +
                             "; it stands where the scene puts it");
    }
    if (record.Type != container.ContainerType())
        ReportSaveRepair("ContainersHandler", what + " is saved as " + std::string(engine::EnumName(record.Type)) +
                                                  " but the scene's is " +
                                                  std::string(engine::EnumName(container.ContainerType())) +
                                                  "; it stays the scene's");
}

// A container already listed is ignored. Listed twice, it would be saved as two records and come
// back as two containers.
void ContainersHandler::OnCreateContainer(Container* container) {
    if (!container) return;
    for (const auto& ref : _containers)
        if (ref.Get() == container) return;
    _containers.emplace_back(container);
}

// The pointer serves only as a key and for comparison here; it is not dereferenced. Dropping the
// record as well keeps it from being applied to another container at the same address.
void ContainersHandler::OnDestroyContainer(Container* container) {
    _loadedRecords.erase(container);
    std::erase_if(_containers, [container](const engine::Ref<Container>& ref) { return ref.Get() == container; });
}
