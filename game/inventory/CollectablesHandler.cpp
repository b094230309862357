/*
 * Holds the list of a scene's pick-ups and carries their state to and from the save slot. The
 * first _sceneCount entries are the placed ones, matched to saved records by index; behind them
 * come run-time ones such as shot arrows, which a load builds again from their item's prefab.
 * Awake settles the placed part, OnLoadSave then binds the records, and until that has happened
 * OnPrepareToSave writes nothing. Records that cannot be spawned wait in _unboundRecords and go
 * back into the next save.
 */
#include "game/inventory/CollectablesHandler.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectPool.h"
#include "engine/text/Format.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/FishCollectable.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsList.h"
#include "game/inventory/PhysicalCollectable.h"
#include "game/inventory/SpawnSpreader.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/LocationBounds.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AnimalDeathHandler.h"
#include "game/wildlife/Arrow.h"

using Entries = CollectablesObjectsSaveSystem::Entries;

// Replaces the list outright; called before Awake, it also keeps Awake from gathering the
// handler's children. The order given here is the order of the saved records, so it has to be the
// same at each visit to the scene.
void CollectablesHandler::SetSceneCollectables(const std::vector<Collectable*>& collectables) {
    _collectables.assign(collectables.begin(), collectables.end());
    _sceneCount = static_cast<int>(_collectables.size());
    _hasSceneList = true;
}

// Appends without raising _sceneCount, which is what makes the pick-up a run-time one for saving
// and loading.
void CollectablesHandler::AddCollectable(Collectable* collectable) {
    if (!collectable) return;
    // The same pick-up announced twice would be saved, and re-created, twice.
    for (const auto& entry : _collectables)
        if (entry.Get() == collectable) return;
    _collectables.emplace_back(collectable);
}

// Extends the placed part with the pick-ups under another object. Before Awake a root is only
// queued, since the handler's own children have to come first in the list.
void CollectablesHandler::AddPlacedUnder(engine::GameObject* root) {
    if (!root) return;
    if (!_awake) {
        _placedUnder.emplace_back(root);
        return;
    }
    // Only while nothing was spawned or loaded yet: later, the placed head of the list is fixed.
    if (_isLoaded || static_cast<int>(_collectables.size()) != _sceneCount) {
        engine::Log::Warning("[CollectablesHandler] " + gameObject()->name + ": the pick-ups under " + root->name +
                             " came after the load; they are not saved");
        return;
    }
    // Inactive ones are gathered too, so switching a pick-up off in the scene does not shift the
    // index of those after it.
    for (Collectable* c : root->GetComponentsInChildren<Collectable>(true)) {
        // Roots may overlap each other or the handler's children. A pick-up listed twice would
        // take two records and push the later ones out of step.
        bool known = false;
        for (const auto& entry : _collectables) known = known || entry.Get() == c;
        if (!known) _collectables.emplace_back(c);
    }
    // The new ones all count as placed. Taking the full length is right only because the check
    // above made sure that no run-time pick-up is in the list.
    _sceneCount = static_cast<int>(_collectables.size());
}

void CollectablesHandler::Awake() {
    // Set before the loop below: otherwise AddPlacedUnder would queue each root again, into the
    // very vector being walked.
    _awake = true;
    if (!_hasSceneList) {
        std::vector<Collectable*> placed;
        for (Collectable* c : gameObject()->GetComponentsInChildren<Collectable>(true))
            if (c->gameObject() != gameObject()) placed.push_back(c);
        SetSceneCollectables(placed);
    }
    for (const auto& root : _placedUnder) AddPlacedUnder(root.Get());
    _placedUnder.clear();
}

void CollectablesHandler::OnEnable() { Subscribe(true); }

void CollectablesHandler::OnDisable() { Subscribe(false); }

// One list of bindings serves both directions, so a new event added here is also released in
// OnDisable. While disabled, the handler takes no part in saves or loads.
void CollectablesHandler::Subscribe(bool on) {
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(CollectablesHandler::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(CollectablesHandler::OnLoadSave));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(CollectablesHandler::OnStartSkipping));
    BindEvent(on, AnimalDeathHandler::OnDropLoot, this, ENGINE_METHOD(CollectablesHandler::OnDropLoot));
    BindEvent(on, FishCollectable::OnSpawnFish, this, ENGINE_METHOD(CollectablesHandler::OnSpawnFish));
    BindEvent(on, Arrow::OnSpawnCollectableArrow, this, ENGINE_METHOD(CollectablesHandler::OnSpawnCollectableArrow));
}

// On false the scene is left as it was. The callers pass an uninitialised variable, so they must
// not read it then.
bool CollectablesHandler::CurrentScene(SceneNames& scene) const {
    GameController* controller = GameController::Instance();
    if (!controller) {
        engine::Log::Warning("[CollectablesHandler] " + gameObject()->name +
                             ": no game controller names the scene, the collectables are not saved or loaded");
        return false;
    }
    scene = controller->Scene();
    return true;
}

// ----- saving ------------------------------------------------------------------------------------

void CollectablesHandler::OnPrepareToSave() {
    // Before this scene's load the handler holds only fresh records: writing them would bring back
    // everything the player collected here.
    if (!_isLoaded) return;
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    SceneNames scene;
    if (!slot || !slot->Collectables || !CurrentScene(scene)) return;
    CollectablesObjectsSaveSystem& record = *slot->Collectables;
    const Entries& previous = record.GetCollectable(scene);

    // Built apart from the slot's list, because previous refers to that one and is still read in
    // the loop.
    Entries entries;
    std::vector<engine::Ref<Collectable>> kept;
    // With _sceneCount 3 and five pick-ups, indices 0 to 2 yield a record each whatever their
    // state, while 3 and 4 are left out when gone or collected for good.
    for (std::size_t i = 0; i < _collectables.size(); ++i) {
        Collectable* c = _collectables[i].Get();
        if (static_cast<int>(i) < _sceneCount) {
            // A placed one keeps its place in the list whatever became of it.
            if (c)
                entries.push_back(c->GetSaveData());
            else if (i < previous.size() && previous[i])
                entries.push_back(previous[i]);
            else
                entries.push_back(std::make_shared<CollectableObjectData>());
            // An empty Ref is kept as well: without it each later placed pick-up would slide to an
            // index below that of its record.
            kept.push_back(_collectables[i]);
            continue;
        }
        // A run-time pick-up that is gone, or collected for good, would only make the list grow
        // with every arrow shot and every fish caught.
        if (!c || (c->IsCollected() && !c->CanBeRestored())) continue;
        entries.push_back(c->GetSaveData());
        kept.push_back(_collectables[i]);
    }
    // Added last, so the records of the listed pick-ups keep the same indices as in kept.
    entries.insert(entries.end(), _unboundRecords.begin(), _unboundRecords.end());
    _collectables = std::move(kept);
    record.UpdateCollectables(scene, entries);
    // The count travels with the list: OnLoadSave compares it with the scene's own to tell whether
    // the indices still fit.
    record.SetSceneLength(scene, _sceneCount);
}

// ----- loading -----------------------------------------------------------------------------------

void CollectablesHandler::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    SceneNames scene;
    if (!slot || !CurrentScene(scene)) return;
    if (!slot->Collectables) slot->Collectables = std::make_shared<CollectablesObjectsSaveSystem>();
    CollectablesObjectsSaveSystem& record = *slot->Collectables;
    // A reference into the slot, so filling or replacing saved changes the save data itself.
    Entries& saved = record.GetCollectable(scene);
    const std::size_t placed = static_cast<std::size_t>(_sceneCount);

    // A second load in the same scene starts again from what the scene placed.
    for (std::size_t i = placed; i < _collectables.size(); ++i)
        if (Collectable* c = _collectables[i].Get()) engine::ObjectPool::Return(c->gameObject());
    // The min keeps resize from lengthening a shorter list with empty entries.
    _collectables.resize(std::min(_collectables.size(), placed));
    _unboundRecords.clear();
    // Set ahead of the first-visit return as well. From here on saves are written, and
    // AddPlacedUnder takes no further roots.
    _isLoaded = true;

    if (saved.empty()) {
        // First visit: the list is the scene's collectables as they lie, none collected.
        for (const auto& ref : _collectables) {
            Collectable* c = ref.Get();
            // A placed one that is gone still gets a blank record, so that record i goes on
            // meaning pick-up i.
            saved.push_back(c ? c->GetSaveData() : std::make_shared<CollectableObjectData>());
        }
        record.SetSceneLength(scene, _sceneCount);
        return;
    }

    // A list saved before the count was recorded is taken to start with the placed ones.
    int savedLength = record.GetSceneLength(scene);
    // For a scene placing 3, an uncounted list of 5 records is read as 3 placed and 2 run-time
    // ones; a list of 2 gives 2 and so fails the match below.
    if (savedLength < 0) savedLength = static_cast<int>(std::min(saved.size(), placed));
    // The count alone is not enough: with 3 recorded but only 2 records in the list, saved[i] in
    // the loop would run past the end.
    const bool matches = savedLength == _sceneCount && saved.size() >= placed;
    const std::string sceneName(engine::EnumName(scene));
    const std::string listPath = "Collectables.Collectables." + sceneName;
    if (!matches) {
        const SaveRepairScope at(listPath);
        ReportSaveRepair("CollectablesHandler", sceneName + ": the scene places " + std::to_string(_sceneCount) +
                                                    " collectables but its save was made with " +
                                                    std::to_string(savedLength) +
                                                    "; the placed ones start afresh instead of taking records by a "
                                                    "shifted index");
    }

    const LocationBounds bounds = LocationBounds::OfActiveScene();
    Entries kept;
    for (std::size_t i = 0; i < placed; ++i) {
        Collectable* c = _collectables[i].Get();
        // Null for all the placed ones when the counts differ, and for a single one whose record
        // is missing; both take the fresh path below.
        const std::shared_ptr<CollectableObjectData> entry = matches ? saved[i] : nullptr;
        if (!c) {
            // The record outlives its pick-up, so that what was saved for this place is not lost.
            kept.push_back(entry ? entry : std::make_shared<CollectableObjectData>());
            continue;
        }
        if (!entry) {
            kept.push_back(c->GetSaveData());
            continue;
        }
        const SaveRepairScope at(listPath + "[" + std::to_string(i) + "]");
        if (bounds.Contains(entry->Pos.ToVector3())) {
            c->transform()->SetPosition(entry->Pos.ToVector3());
            c->transform()->SetEulerAngles(entry->Rot.ToVector3());
        } else {
            // It stays where the scene put it, and the next save writes that place.
            const engine::Vector3 p = entry->Pos.ToVector3();
            ReportSaveRepair("CollectablesHandler",
                             sceneName + " pick-up " + std::to_string(i) + " is saved at " +
                                 engine::Format("({0}, {1}, {2})", p.x, p.y, p.z) +
                                 ", outside the location; it lies where the scene places it");
        }
        // What a placed pick-up gives is the scene's; a record naming another item does not
        // belong to it, and the next save writes the scene's item over it.
        if (ItemsList* list = ItemsList::Instance()) {
            const int sceneItem = list->GetItemID(c->CollectableItem);
            if (entry->ID != sceneItem)
                ReportSaveRepair("CollectablesHandler", sceneName + " pick-up " + std::to_string(i) + " is saved as item " +
                                                            std::to_string(entry->ID) + " but the scene places item " +
                                                            std::to_string(sceneItem) + " there; it gives that");
        }
        c->InitializeData(entry);
        // One switched off in the scene cannot wait for its check: it is checked now, so that it
        // neither shows when switched on nor loses its pick-up at the next save.
        if (!c->isActiveAndEnabled()) c->CheckToRestore();
        // Kept even when its place or item was reported above, so the hour of collecting survives
        // the repair.
        kept.push_back(entry);
    }
    // Say the save was made with 4 placed and holds 6 records, and the scene now places 5: records
    // 0 to 3 are dropped, 4 and 5 come back as run-time ones. The min covers a count beyond the
    // list: 8 against 6 records gives 6, and nothing is re-created.
    const std::size_t runtimeFrom = matches ? placed : std::min(saved.size(), static_cast<std::size_t>(savedLength));
    RecreateRuntime(saved, runtimeFrom, kept, listPath);
    // Until here saved was still being read by RecreateRuntime. The list now runs in step with
    // _collectables; records set aside as unbound return to it at the next save.
    saved = std::move(kept);
    record.SetSceneLength(scene, _sceneCount);
}

// Spawns a pick-up for each usable record starting at index from. The pick-up goes to
// _collectables and its record to kept in the same pass, which keeps the two in step; a record
// that fails on the way goes to neither, only to _unboundRecords.
void CollectablesHandler::RecreateRuntime(const Entries& saved, std::size_t from, Entries& kept,
                                          const std::string& listPath) {
    ItemsList* list = ItemsList::Instance();
    const LocationBounds bounds = LocationBounds::OfActiveScene();
    // Pick-ups are a hand's width across; saved ones that would start inside each other are set
    // apart (their record takes the new place with the next save).
    SpawnSpreader spreader(RuntimeSpacing);
    int setApart = 0;
    for (std::size_t i = from; i < saved.size(); ++i) {
        const std::shared_ptr<CollectableObjectData>& entry = saved[i];
        // An empty slot holds nothing worth keeping, so it is dropped and not set aside.
        if (!entry) continue;
        const SaveRepairScope scope(listPath + "[" + std::to_string(i) + "]");
        const std::string what = "saved pick-up " + std::to_string(i) + " (item " + std::to_string(entry->ID) + ")";
        const Item* item = list ? list->GetItem(entry->ID) : nullptr;
        if (!item || item->CollectablePrefab.empty()) {
            engine::Log::Warning("[CollectablesHandler] " + what +
                                 " has no pick-up template; the record is kept in the file but not loaded");
            _unboundRecords.push_back(entry);
            continue;
        }
        // Down to the end of the pass saved means this position and hides the list of the same
        // name.
        const engine::Vector3 saved = entry->Pos.ToVector3();
        // Checked before the spreader is asked, so a refused place does not count as taken for the
        // ones that follow.
        if (RefuseSavedPlace("CollectablesHandler", bounds, saved, what, "the record is kept in the file but not loaded")) {
            _unboundRecords.push_back(entry);
            continue;
        }
        const engine::Vector3 at = spreader.Place(saved);
        Collectable* c = Spawn(item->CollectablePrefab, at, entry->Rot.ToVector3());
        if (!c) {
            _unboundRecords.push_back(entry);
            continue;
        }
        c->InitializeData(entry);
        // The record just bound still names the old place, so the new one is set again after it.
        // The position differs only for a pick-up the spreader moved.
        if (at != saved) {
            c->transform()->SetPosition(at);
            ++setApart;
        }
        _collectables.emplace_back(c);
        kept.push_back(entry);
    }
    // One report with the total instead of one per pick-up.
    if (setApart > 0) {
        const SaveRepairScope at(listPath);
        ReportSaveRepair("CollectablesHandler",
                         std::to_string(setApart) + " pick-ups saved on top of others were set apart");
    }
}

// Gives a shown pick-up lying still, or null when the pool has none or the template makes no
// collectable. Binding a record and adding it to the list are left to the caller; an unlisted one
// is not saved.
Collectable* CollectablesHandler::Spawn(const std::string& prefab, engine::Vector3 position, engine::Vector3 euler) {
    engine::GameObject* go = engine::ObjectPool::Take(prefab, position, engine::Quaternion::Euler(euler), transform());
    if (!go) return nullptr;
    auto* c = go->GetComponent<Collectable>();
    if (!c) {
        engine::Log::Warning("[CollectablesHandler] the template \"" + prefab + "\" makes no collectable");
        // Handed back so that the useless object does not stay in the scene.
        engine::ObjectPool::Return(go);
        return nullptr;
    }
    // A reused instance may still be hidden, or falling, from its last life.
    c->Activate();
    if (auto* physical = dynamic_cast<PhysicalCollectable*>(c)) physical->DisablePhysicState();
    return c;
}

// ----- restoring and run-time spawns -------------------------------------------------------------

void CollectablesHandler::OnStartSkipping() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    SceneNames scene;
    if (!_isLoaded || !slot || !slot->Collectables || !CurrentScene(scene)) return;
    const Entries& saved = slot->Collectables->GetCollectable(scene);
    // Pick-ups spawned since the last load or save have no record in the slot's list yet, so the
    // two lengths can differ.
    const std::size_t count = std::min(saved.size(), _collectables.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!saved[i] || !saved[i]->IsCollected()) continue;
        if (Collectable* c = _collectables[i].Get()) c->CheckToRestore();
    }
}

void CollectablesHandler::OnSpawnCollectableArrow(engine::Transform* arrow) {
    if (!arrow) return;
    if (_arrowPrefab.empty()) {
        engine::Log::Warning("[CollectablesHandler] " + gameObject()->name + ": no arrow template, the arrow is lost");
        return;
    }
    Collectable* c = Spawn(_arrowPrefab, arrow->position(), arrow->eulerAngles());
    if (!c) return;
    // A reused instance may still be bound to the record of its last life, and a collected hour in
    // there would hide this arrow.
    c->InitializeData(std::make_shared<CollectableObjectData>());
    // Listed behind the placed ones; the slot gets its record at the next save.
    AddCollectable(c);
}
