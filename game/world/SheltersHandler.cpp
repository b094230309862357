/*
 * Carries shelters between the live scene and the save slot. Loading turns each usable record into
 * a shelter through CreateShelter and sets aside in _unboundRecords those that must survive
 * without one. Saving joins the live shelters' records with the ones set aside and replaces the
 * scene's list with the result. Records are shared pointers throughout, so a change made to one
 * while loading is also a change in the slot.
 */
#include "game/world/SheltersHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/SpawnSpreader.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/LocationBounds.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/Shelter.h"

namespace {
bool IsFinite(const LightVector3& v) { return engine::Finite(v.ToVector3()); }
}  // namespace

// References that no longer resolve are left out, so the result can be shorter than _shelters.
std::vector<Shelter*> SheltersHandler::Shelters() const {
    std::vector<Shelter*> live;
    for (const auto& ref : _shelters)
        if (Shelter* shelter = ref.Get()) live.push_back(shelter);
    return live;
}

void SheltersHandler::Subscribe(bool on) {
    BindEvent(on, Shelter::OnCreateShelter, this, ENGINE_METHOD(SheltersHandler::OnCreateShelter));
    BindEvent(on, Shelter::OnDeleteShelter, this, ENGINE_METHOD(SheltersHandler::OnDeleteShelter));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(SheltersHandler::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(SheltersHandler::OnLoadSave));
}

// A shelter can be reported twice, by its own event and directly by CreateShelter; the search
// keeps it in the list once, or it would be saved twice.
void SheltersHandler::OnCreateShelter(Shelter* shelter) {
    if (!shelter) return;
    for (const auto& ref : _shelters)
        if (ref.Get() == shelter) return;
    _shelters.emplace_back(shelter);
}

void SheltersHandler::OnDeleteShelter(Shelter* shelter) {
    std::erase_if(_shelters, [shelter](const engine::Ref<Shelter>& ref) { return ref.Get() == shelter; });
}

SheltersSaveData& SheltersHandler::EnsureSheltersSaveData(SaveSlotData& slot) {
    if (!slot.Shelters) slot.Shelters = std::make_shared<SheltersSaveData>();
    return *slot.Shelters;
}

// Saving needs the slot to write into and the controller that tells which scene's list to replace;
// with either absent OnPrepareToSave leaves the slot as it is.
bool SheltersHandler::CanProcessShelters() const {
    const SaveSystem* saves = SaveSystem::Instance();
    return saves && saves->Data() && saves->SaveSlot() && GameController::Instance();
}

void SheltersHandler::OnPrepareToSave() {
    if (!CanProcessShelters()) return;
    SheltersSaveData::Records records;
    for (const auto& ref : _shelters)
        if (Shelter* shelter = ref.Get()) records.push_back(shelter->GetSaveData());
    // Compared by pointer, not by content: two records with equal values both stay, while one
    // already given by a live shelter is not added again.
    for (const auto& kept : _unboundRecords)
        if (std::find(records.begin(), records.end(), kept) == records.end()) records.push_back(kept);
    EnsureSheltersSaveData(*SaveSystem::Instance()->SaveSlot()).UpdateShelters(GameController::Instance()->Scene(), records);
}

// A record leaves this loop in one of three ways: as a live shelter, set aside in _unboundRecords,
// or skipped. Skipped ones (null, at the zero position, or with no condition left) are in neither
// list, so the next save drops them.
void SheltersHandler::OnLoadSave(SaveData& data) {
    const GameController* controller = GameController::Instance();
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!controller || !slot) return;
    const SceneNames scene = controller->Scene();
    // A copy: making a shelter must not walk the list it may change.
    const SheltersSaveData::Records records = EnsureSheltersSaveData(*slot).GetShelters(scene);
    // Minutes become whole hours, the remainder dropped: with 60 minutes to the hour, a Time of
    // 150 gives hour 2.
    const int savedHour = slot->Time / TimeSystem::MinutesInHour;
    const std::string sceneName(engine::EnumName(scene));
    const LocationBounds bounds = LocationBounds::OfActiveScene();
    // Emptied before the loop, so that records set aside by an earlier load are not written into
    // this slot.
    _unboundRecords.clear();
    SpawnSpreader spreader(RuntimeSpacing);
    int setApart = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::shared_ptr<ShelterSaveData>& record = records[i];
        if (!record) continue;
        const SaveRepairScope at("Shelters.Shelters." + sceneName + "[" + std::to_string(i) + "]");
        const std::string what = sceneName + " shelter " + std::to_string(i);
        // Comes before the bounds test and the spreader, which both calculate with the position.
        if (!IsFinite(record->Pos) || !IsFinite(record->Rot)) {
            engine::Log::Warning("[SheltersHandler] " + what + ": " + (IsFinite(record->Pos) ? "Rot" : "Pos") +
                                 " is not a number, record kept in the file but not loaded");
            _unboundRecords.push_back(record);
            continue;
        }
        if (record->Pos == LightVector3::zero()) continue;
        if (RefuseSavedPlace("SheltersHandler", bounds, record->Pos.ToVector3(), what,
                             "the record is kept in the file but not loaded")) {
            _unboundRecords.push_back(record);
            continue;
        }
        // Held before the test below, so a saved -5 becomes 0 and is skipped as broken.
        Shelter::HoldCondition(*record);
        if (record->Condition <= 0.0f) continue;
        // Placed before the shelter is made, so that the ground is looked for without it.
        const engine::Vector3 saved = record->Pos.ToVector3();
        // The new place goes into the record itself, so Load puts the shelter there and the next
        // save stores it. The spreader lives for the whole loop, since each place depends on the
        // ones given out before.
        if (const engine::Vector3 placed = spreader.Place(saved); placed != saved) {
            record->Pos = LightVector3(placed);
            ++setApart;
        }
        // With no prefab, or one that makes no shelter, the record is set aside, so a failed load
        // does not erase the player's shelter from the save.
        if (!CreateShelter(record, savedHour)) _unboundRecords.push_back(record);
    }
    // One report with the total after the loop, instead of one for each shelter moved.
    if (setApart > 0) {
        const SaveRepairScope at("Shelters.Shelters." + sceneName);
        ReportSaveRepair("SheltersHandler", sceneName + ": " + std::to_string(setApart) +
                                                " shelters saved on top of others were set apart");
    }
}

// Null tells the caller that the record has no live shelter and must be kept. An object made
// without a Shelter component is destroyed at once, so it does not stay in the scene under the
// handler.
Shelter* SheltersHandler::CreateShelter(const std::shared_ptr<ShelterSaveData>& data, int savedHour) {
    if (_shelterPrefab.empty()) return nullptr;
    engine::GameObject* go = engine::Instantiate(_shelterPrefab, transform());
    Shelter* shelter = go ? go->GetComponent<Shelter>() : nullptr;
    if (!shelter) {
        engine::Log::Warning("[SheltersHandler] template '" + _shelterPrefab + "' makes no shelter");
        if (go) engine::DestroyImmediate(go);
        return nullptr;
    }
    shelter->Load(data, savedHour);
    // Registered here as well as through the event; OnCreateShelter ignores the second report.
    OnCreateShelter(shelter);
    return shelter;
}
