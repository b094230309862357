#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/AnimalsSaveData.h"

class AIController;
class SaveData;
class SaveSlotData;
namespace engine {
class Transform;
}

// The wildlife of one gameplay scene. When the scene's save is applied it makes every animal its
// rules call for, each with a stable identity, and brings each back from the slot: alive where it
// stood, dead and hidden, or respawned once its species' respawn hours have passed since its death.
// Before every save it writes one record per animal; at the end of a time skip it respawns the dead
// whose time has come. During normal play nothing comes back.
class AISpawnSystem : public engine::Behaviour {
public:
    static constexpr const char* LoadRestoreSource = "AISpawnSystem";
    // Game seconds between the save being applied and the animals being made: the clock has
    // taken the slot's time by then, which the respawn check reads.
    static constexpr float SpawnDelay = 0.5f;
    // Identities hold this many animals of one species in a rule.
    static constexpr int MaxAnimalsPerRule = 100;

    // The rules in spawn order; the parent of every spawned animal.
    void SetSpawnRules(std::vector<SpawnRule> rules) { _spawnRules = std::move(rules); }
    const std::vector<SpawnRule>& SpawnRules() const { return _spawnRules; }
    void SetParent(engine::Transform* parent);

    // Every animal of the scene by identity, the dead ones included; a destroyed one reads null.
    AIController* GetAnimal(int id) const;
    std::vector<int> AnimalIDs() const;
    bool IsLoadRestorePending() const { return _isLoadRestoreRegistered; }

    // The identities each rule makes, in order; an identity that another rule already makes, or a
    // number past what identities hold, is left out (so never spawned) and its rule logged once.
    static std::vector<std::vector<int>> PlanIdentities(SceneNames scene, const std::vector<SpawnRule>& rules);

    void OnLoadSave(SaveData& data);
    void OnPrepareSave();
    void OnFinishSkipping();
    void OnDeactivateAI(AIController* animal);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine DelayedSpawn(std::shared_ptr<SaveSlotData> slot);
    void Spawn(AnimalSceneSaveData& sceneData);
    AIController* SpawnAnimal(size_t ruleIndex, int number, int id);
    void CheckToRestore(size_t ruleIndex, AIController* animal, AnimalSaveData& record, bool isCheckOnLoading);
    void RestoreAnimal(AIController* animal, AnimalSaveData& record);
    void CompleteLoadRestore();
    void Bind(bool on);
    void DestroySpawned();

    std::vector<SpawnRule> _spawnRules;
    engine::Ref<engine::Transform> _parentObject;
    std::map<int, engine::Ref<AIController>> _animals;
    // Which rule and number made each identity, so that a respawn re-creates it from that rule.
    std::map<int, std::pair<size_t, int>> _origin;
    SceneNames _currentScene = SceneNames::SCENE_01;
    bool _isLoadRestoreRegistered = false;
    bool _bound = false;
    engine::RoutineHandle _spawnRoutine;
};
