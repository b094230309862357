/*
 * Fills a scene with the animals its spawn rules call for and keeps them in step with the save
 * slot. A load starts a delayed routine that plans identities, creates each animal and applies its
 * saved record, while the save system holds a registered restore operation until the routine
 * completes it. The identity ties everything together: the list of animals, the rule and number
 * each came from, and the saved records are all matched by it. Dead animals come back through one
 * check, run on loading and after a time skip. Before a save the scene's records are rewritten
 * from the listed animals.
 */
#include "game/wildlife/AISpawnSystem.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Format.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalFunctions.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/LoadRestoreStep.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/LocationBounds.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AnimalDeathHandler.h"

namespace {

std::string SceneName(SceneNames scene) { return std::string(engine::EnumName(scene)); }

std::string RuleName(const SpawnRule& rule, size_t index) {
    return "rule " + std::to_string(index) + " (" + (rule.Config ? rule.Config->Name : std::string("no species")) + ")";
}

Difficulties SlotDifficulty() {
    SaveSystem* saves = SaveSystem::Instance();
    DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return difficulty ? difficulty->Difficulty : Difficulties::Normal;
}

int HoursSinceStart() {
    TimeSystem* clock = TimeSystem::Instance();
    return clock && !clock->IsDestroyed() ? clock->HoursSinceStart() : 0;
}

// Gives the first record of the identity. The pointer goes into the vector, so it holds only until
// records are added or removed.
AnimalSaveData* FindRecord(std::vector<AnimalSaveData>& records, int id) {
    for (AnimalSaveData& record : records)
        if (record.ID == id) return &record;
    return nullptr;
}

}  // namespace

// The result has one row per rule, empty for a rule without a species, so a row's index is always
// its rule's index. Identities are claimed in rule order: if two rules of one species ask for 3
// and 5 animals, the first gets numbers 0 to 2 and the second only 3 and 4.
std::vector<std::vector<int>> AISpawnSystem::PlanIdentities(SceneNames scene, const std::vector<SpawnRule>& rules) {
    std::vector<std::vector<int>> plan(rules.size());
    std::set<int> taken;
    for (size_t r = 0; r < rules.size(); ++r) {
        const SpawnRule& rule = rules[r];
        if (!rule.Config) {
            engine::Log::Warning("[AISpawnSystem] " + SceneName(scene) + " " + RuleName(rule, r) +
                                 ": no species, nothing spawned");
            continue;
        }
        if (rule.InitialCount > MaxAnimalsPerRule)
            engine::Log::Warning("[AISpawnSystem] " + SceneName(scene) + " " + RuleName(rule, r) + ": InitialCount " +
                                 std::to_string(rule.InitialCount) + " is more than identities hold (" +
                                 std::to_string(MaxAnimalsPerRule) + "); the animals past it are not spawned");
        bool collided = false;
        const int count = std::min(rule.InitialCount, MaxAnimalsPerRule);
        for (int number = 0; number < count; ++number) {
            const int id = GlobalFunctions::GetSpawnID(scene, static_cast<int>(rule.Config->Type), number);
            // The insert fails when an earlier number or rule has claimed the identity; the flag
            // gathers such cases into one warning per rule.
            if (!taken.insert(id).second) {
                collided = true;
                continue;
            }
            plan[r].push_back(id);
        }
        if (collided)
            engine::Log::Warning("[AISpawnSystem] " + SceneName(scene) + " " + RuleName(rule, r) +
                                 ": another rule of the species makes the same identities; those animals are not spawned");
    }
    return plan;
}

void AISpawnSystem::SetParent(engine::Transform* parent) { _parentObject = parent; }

AIController* AISpawnSystem::GetAnimal(int id) const {
    auto it = _animals.find(id);
    return it == _animals.end() ? nullptr : it->second.Get();
}

std::vector<int> AISpawnSystem::AnimalIDs() const {
    std::vector<int> ids;
    for (const auto& entry : _animals) ids.push_back(entry.first);
    return ids;
}

void AISpawnSystem::OnEnable() { Bind(true); }

void AISpawnSystem::OnDisable() {
    // The save system must never be left waiting for a step that can no longer run.
    CompleteLoadRestore();
    Bind(false);
}

void AISpawnSystem::Bind(bool on) {
    // Repeated calls with the same state do nothing, so each handler is subscribed once at most.
    if (on == _bound) return;
    _bound = on;
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(AISpawnSystem::OnLoadSave));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(AISpawnSystem::OnPrepareSave));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(AISpawnSystem::OnFinishSkipping));
    BindEvent(on, AnimalDeathHandler::OnDeathDeactivate, this, ENGINE_METHOD(AISpawnSystem::OnDeactivateAI));
}

void AISpawnSystem::OnLoadSave(SaveData& data) {
    // The scene is noted now because the routine spawns into it only after the delay; without a
    // game controller the last known scene stays.
    if (GameController* controller = GameController::Instance()) _currentScene = controller->Scene();
    // A second load in the same scene takes over the pending one and its registration.
    if (_spawnRoutine.IsRunning()) StopRoutine(_spawnRoutine);
    // Registered before the routine starts, so the save system knows of the pending work
    // throughout the delay.
    if (!_isLoadRestoreRegistered)
        if (SaveSystem* saves = SaveSystem::Instance())
            _isLoadRestoreRegistered = saves->RegisterLoadRestoreOperation(LoadRestoreSource);
    _spawnRoutine = StartRoutine(DelayedSpawn(data.ActiveSlot()));
}

// The slot is taken by value, so the coroutine shares its ownership through the wait; the lambda's
// reference is to this copy, which outlives the step.
engine::Routine AISpawnSystem::DelayedSpawn(std::shared_ptr<SaveSlotData> slot) {
    co_await engine::WaitForSeconds{SpawnDelay};
    RunLoadRestoreStep(LoadRestoreSource, [this, &slot] {
        if (!slot) {
            engine::Log::Warning("[AISpawnSystem] no active slot: no animals spawned");
            // Leaves only the step, not the routine, so the completion below still runs.
            return;
        }
        if (!slot->Animals) slot->Animals = std::make_shared<AnimalsSaveData>();
        Spawn(slot->Animals->GetSceneData(_currentScene));
    });
    CompleteLoadRestore();
}

void AISpawnSystem::CompleteLoadRestore() {
    // Reached from the end of the routine and from OnDisable; the flag makes sure one registration
    // is completed only once.
    if (!_isLoadRestoreRegistered) return;
    _isLoadRestoreRegistered = false;
    if (SaveSystem* saves = SaveSystem::Instance()) saves->CompleteLoadRestoreOperation(LoadRestoreSource);
}

void AISpawnSystem::DestroySpawned() {
    for (auto& entry : _animals)
        if (AIController* animal = entry.second.Get()) gameObject()->world().Destroy(animal->gameObject());
    // Both tables are emptied together, since an origin is only meaningful for a listed animal.
    _animals.clear();
    _origin.clear();
}

// Works in three passes: clear the old animals, report records that do not fit the plan, then
// create each planned animal and bring it to its saved state. The reporting pass changes no
// record.
void AISpawnSystem::Spawn(AnimalSceneSaveData& sceneData) {
    // Applying a save again in the same scene starts the wildlife over, never beside the old one.
    DestroySpawned();
    const std::vector<std::vector<int>> plan = PlanIdentities(_currentScene, _spawnRules);

    // Records no rule makes any more are dropped at the next save; a second record of an identity
    // is never read. Both are worth a line, since the file did not come from this scene's rules.
    std::set<int> planned;
    for (const auto& ids : plan) planned.insert(ids.begin(), ids.end());
    // Run after the save system's own scope: the records are reported under the slot's path.
    const SaveRepairScope slotAt(ActiveSlotSavePath());
    const std::string listPath = "Animals.Animals." + SceneName(_currentScene) + ".Animals";
    constexpr const char* source = "AISpawnSystem";
    std::set<int> seen;
    for (size_t i = 0; i < sceneData.Animals.size(); ++i) {
        const AnimalSaveData& record = sceneData.Animals[i];
        const SaveRepairScope at(listPath + "[" + std::to_string(i) + "]");
        const std::string what = "animal ID " + std::to_string(record.ID);
        // A record outside the plan gets this one report even when it is repeated; duplicates are
        // looked for only among planned identities.
        if (!planned.count(record.ID))
            ReportSaveRepair(source, what + ": no rule of the scene makes this animal; the record is dropped at the next save");
        else if (!seen.insert(record.ID).second)
            ReportSaveRepair(source, what + ": a second record of this animal; only the first is read");
    }
    const LocationBounds bounds = LocationBounds::OfActiveScene();

    for (size_t r = 0; r < plan.size(); ++r) {
        for (size_t number = 0; number < plan[r].size(); ++number) {
            const int id = plan[r][number];
            // The number is recovered from the identity, not from the position in the row, because
            // collisions leave gaps. If a row holds numbers 3 and 4, its first entry has position
            // 0 but id - first is 3, which picks the right spawn point. This relies on the
            // identities of one species being consecutive. Rows of rules without a species are
            // empty, so Config is set here.
            const int first = GlobalFunctions::GetSpawnID(_currentScene, static_cast<int>(_spawnRules[r].Config->Type), 0);
            AIController* animal = SpawnAnimal(r, id - first, id);
            if (!animal) continue;
            AnimalSaveData* record = FindRecord(sceneData.Animals, id);
            if (!record) {
                animal->Create();
                continue;
            }
            const AITypes expected = _spawnRules[r].Config->Type;
            const SaveRepairScope at(listPath + "[" + std::to_string(record - sceneData.Animals.data()) + "]");
            const std::string what = "animal ID " + std::to_string(id);
            // Checked before anything is loaded, so a record of another species never reaches the
            // animal.
            if (record->Type != expected) {
                ReportSaveRepair(source, what + ": Type " + std::string(engine::EnumName(record->Type)) +
                                             " where the rule makes " + std::string(engine::EnumName(expected)) +
                                             "; the animal is made anew");
                animal->Create();
                continue;
            }
            // Unusable health gives up the whole record, whereas a bad position below costs only
            // the saved place.
            if (std::isnan(record->Health)) {
                ReportSaveRepair(source, what + ": Health missing or not a number; the animal is made anew");
                animal->Create();
                continue;
            }
            if (record->Pos && !bounds.Contains(record->Pos->ToVector3())) {
                const engine::Vector3 p = record->Pos->ToVector3();
                ReportSaveRepair(source, what + " is saved at " + engine::Format("({0}, {1}, {2})", p.x, p.y, p.z) +
                                             ", outside the location; it is placed on its route");
                // Place and rotation are dropped together; the rest of the record, health
                // included, is still loaded.
                record->Pos.reset();
                record->Rot.reset();
            }
            animal->Load(*record);
            if (record->IsAlive()) continue;
            // A dead animal is loaded but hidden, and the check that follows shows it again if its
            // respawn time has come.
            animal->gameObject()->SetActive(false);
            CheckToRestore(r, animal, *record, true);
        }
    }
}

// Creates the rule's template and lists it under the identity with its rule and number, which a
// later respawn needs. On failure it returns null and lists nothing.
AIController* AISpawnSystem::SpawnAnimal(size_t ruleIndex, int number, int id) {
    const SpawnRule& rule = _spawnRules[ruleIndex];
    engine::GameObject* go = engine::Instantiate(rule.Config->Prefab, _parentObject.Get());
    AIController* animal = go ? go->GetComponent<AIController>() : nullptr;
    if (!animal) {
        engine::Log::Warning("[AISpawnSystem] " + SceneName(_currentScene) + " " + RuleName(rule, ruleIndex) +
                             ": template \"" + rule.Config->Prefab + "\" makes no animal");
        // An object without an AIController would otherwise stay in the scene unlisted, where
        // DestroySpawned could not find it.
        if (go) gameObject()->world().Destroy(go);
        return nullptr;
    }
    animal->SetID(id);
    go->name = rule.Config->Prefab + " #" + std::to_string(id);
    // Where the animal stands until its saved place or its route says otherwise: on the snow
    // under its point.
    if (auto point = rule.SpawnPoint(number)) {
        // Where no surface height is found, the point keeps its own height.
        if (auto ground = engine::TerrainCollider::SurfaceHeightAt(*point)) point->y = *ground;
        go->transform()->SetPosition(*point);
    }
    _animals[id] = animal;
    _origin[id] = {ruleIndex, number};
    return animal;
}

void AISpawnSystem::CheckToRestore(size_t ruleIndex, AIController* animal, AnimalSaveData& record, bool isCheckOnLoading) {
    const SpawnRule& rule = _spawnRules[ruleIndex];
    // The animal returns once the hours since death reach the rule's respawn hours. With death at
    // hour 100 and 48 hours to wait, hour 147 gives -1 and it stays dead, while hour 148 gives 0
    // and it comes back.
    if (HoursSinceStart() - record.DeathHour - rule.GetRespawnHours(SlotDifficulty()) < 0) return;
    // On loading, the object was created moments ago by Spawn, so it is shown and reused rather
    // than replaced.
    if (isCheckOnLoading) {
        animal->gameObject()->SetActive(true);
        RestoreAnimal(animal, record);
        return;
    }
    // After a skip the corpse's object may have been anywhere; a fresh one takes its identity.
    const int id = animal->ID();
    const auto origin = _origin[id];
    // The corpse is unlisted before it is destroyed, so the identity does not lead to it even when
    // no fresh animal can be made.
    _animals.erase(id);
    if (AIController* fresh = SpawnAnimal(origin.first, origin.second, id)) RestoreAnimal(fresh, record);
    gameObject()->world().Destroy(animal->gameObject());
}

// The record is a reference into the slot and is overwritten in place. If it stayed dead there,
// the next skip could respawn an animal that is already alive.
void AISpawnSystem::RestoreAnimal(AIController* animal, AnimalSaveData& record) {
    animal->Restore(record);
    // The slot at once holds the living animal.
    record = animal->GetSaveData();
}

void AISpawnSystem::OnFinishSkipping() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot) return;
    if (!slot->Animals) slot->Animals = std::make_shared<AnimalsSaveData>();
    AnimalSceneSaveData& sceneData = slot->Animals->GetSceneData(_currentScene);
    for (size_t r = 0; r < _spawnRules.size(); ++r) {
        if (!_spawnRules[r].Config) continue;
        // The loop walks a copy because restoring an animal rewrites its record in the live list.
        // The copy only selects candidates; the record to change is looked up again by identity
        // below.
        const std::vector<AnimalSaveData> snapshot = sceneData.Animals;
        for (const AnimalSaveData& saved : snapshot) {
            // Records of other species, living animals and records without a usable health are
            // passed over.
            if (saved.Type != _spawnRules[r].Config->Type || !saved.IsDead() || std::isnan(saved.Health)) continue;
            auto origin = _origin.find(saved.ID);
            // Only the rule that made the animal brings it back, so a species with two rules is
            // never respawned twice.
            if (origin == _origin.end() || origin->second.first != r) continue;
            AIController* animal = GetAnimal(saved.ID);
            AnimalSaveData* record = FindRecord(sceneData.Animals, saved.ID);
            if (animal && record) CheckToRestore(r, animal, *record, false);
        }
    }
}

void AISpawnSystem::OnDeactivateAI(AIController* animal) {
    // It stays listed, so the next save writes it as a dead record with its death hour.
    if (animal && !animal->IsDestroyed()) animal->gameObject()->SetActive(false);
}

// Each early return leaves the slot's earlier records as they were, because the list is cleared
// only after every check has passed.
void AISpawnSystem::OnPrepareSave() {
    GameController* controller = GameController::Instance();
    if (!controller) {
        engine::Log::Warning("AISpawnSystem: GameController.Instance is null during OnPrepareSave");
        return;
    }
    _currentScene = controller->Scene();
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) {
        engine::Log::Warning("AISpawnSystem: SaveSystem.Instance is null during OnPrepareSave");
        return;
    }
    SaveSlotData* slot = saves->Data() ? saves->SaveSlot() : nullptr;
    // Unlike loading and skipping, saving does not create a missing animals container.
    if (!slot || !slot->Animals) {
        engine::Log::Warning("AISpawnSystem: Save data or animals container is null during OnPrepareSave");
        return;
    }
    AnimalSceneSaveData& sceneData = slot->Animals->GetSceneData(_currentScene);
    sceneData.IsInitialized = true;
    // The list is rebuilt from the listed animals alone, hidden dead ones included, which is how
    // records without an animal disappear. Only the current scene's data is touched.
    sceneData.Animals.clear();
    for (const auto& entry : _animals)
        if (const AIController* animal = entry.second.Get()) sceneData.Animals.push_back(animal->GetSaveData());
}
