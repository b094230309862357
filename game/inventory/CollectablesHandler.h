#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/inventory/CollectablesObjectsSaveSystem.h"

namespace engine {
class Transform;
}
class Collectable;
class SaveData;

// The collectables of one gameplay scene in one ordered list, saved per scene in the active slot.
// The head of the list is what the scene places (the handler's children, in scene order); pick-ups
// spawned while playing (animal loot, caught fish, shot arrows) are appended and re-created at the
// next load from their item's pick-up template. Saved entries are matched to the scene's own by
// index, so the handler also records how many the scene placed: a scene whose placed collectables
// changed in number since the save is logged and starts its placed ones afresh, rather than giving
// each one another's record.
class CollectablesHandler : public engine::Behaviour {
public:
    // The least distance between run-time pick-ups recreated from a save.
    static constexpr float RuntimeSpacing = 0.35f;
    // The scene's placed collectables, in order (tests and set-up; otherwise taken from the
    // children when the handler wakes).
    void SetSceneCollectables(const std::vector<Collectable*>& collectables);
    // A run-time pick-up joins the list (and the next save).
    void AddCollectable(Collectable* collectable);
    // The pick-ups under another of the scene's objects (a hut whose shelf holds them, named by the
    // story's path) are placed by the scene too: they follow the handler's own children in the list.
    void AddPlacedUnder(engine::GameObject* root);
    // The prefab the handler takes from the pool for an arrow that stopped without a hit.
    void SetArrowPrefab(std::string prefab) { _arrowPrefab = std::move(prefab); }

    const std::vector<engine::Ref<Collectable>>& Collectables() const { return _collectables; }
    int SceneCollectableCount() const { return _sceneCount; }
    bool IsLoaded() const { return _isLoaded; }

    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    // A time skip is when a long absence passes at once: the collected ones are checked.
    void OnStartSkipping();
    void OnDropLoot(Collectable* collectable) { AddCollectable(collectable); }
    void OnSpawnFish(Collectable* collectable) { AddCollectable(collectable); }
    void OnSpawnCollectableArrow(engine::Transform* arrow);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);
    // The handler's scene as the save keys it; false (logged) without a game controller.
    bool CurrentScene(SceneNames& scene) const;
    // A pick-up of the item's template from the pool, under the handler, at the pose; nullptr when
    // the item has none or the template makes no collectable.
    Collectable* Spawn(const std::string& prefab, engine::Vector3 position, engine::Vector3 euler);
    void RecreateRuntime(const CollectablesObjectsSaveSystem::Entries& saved, std::size_t from,
                         CollectablesObjectsSaveSystem::Entries& kept, const std::string& listPath);

    std::vector<engine::Ref<Collectable>> _collectables;
    // Saved run-time pick-ups made nothing here (an item without a pick-up template, a place outside
    // the location): written back after the live ones as they were.
    CollectablesObjectsSaveSystem::Entries _unboundRecords;
    int _sceneCount = 0;
    bool _hasSceneList = false;
    bool _isLoaded = false;
    bool _awake = false;
    // Roots named before the handler woke; their pick-ups join the list when it is made.
    std::vector<engine::Ref<engine::GameObject>> _placedUnder;
    std::string _arrowPrefab;
};
