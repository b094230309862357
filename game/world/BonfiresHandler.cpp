/*
 * Keeps a list of fires fed by create and destroy events, and carries their records between the
 * save slot and the scene. Loading takes each record one of three ways: bound to a scene fire by
 * its id, made anew from the template, or put aside in _unboundRecords. Saving joins the listed
 * fires' records with those put aside, so a record that could not be restored survives when the
 * scene's list is replaced.
 */
#include "game/world/BonfiresHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/construction/FurnaceSaver.h"
#include "game/inventory/SpawnSpreader.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/LocationBounds.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/Bonfire.h"

namespace {

bool IsFinite(const LightVector3& v) { return engine::Finite(v.ToVector3()); }

}  // namespace

std::vector<Bonfire*> BonfiresHandler::Bonfires() const {
    std::vector<Bonfire*> live;
    for (const auto& ref : _bonfires)
        if (Bonfire* fire = ref.Get()) live.push_back(fire);
    return live;
}

void BonfiresHandler::Subscribe(bool on) {
    BindEvent(on, Bonfire::OnCreateBonfire, this, ENGINE_METHOD(BonfiresHandler::OnCreateBonfire));
    BindEvent(on, Bonfire::OnDestroyBonfire, this, ENGINE_METHOD(BonfiresHandler::OnDestroyBonfire));
    // Furnaces enter the same list as other fires, which is how their records get saved.
    BindEvent(on, FurnaceSaver::OnCreateFurnace, this, ENGINE_METHOD(BonfiresHandler::OnCreateBonfire));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(BonfiresHandler::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(BonfiresHandler::OnLoadSave));
}

// Reached both from the create events and directly from OnLoadSave, so a fire may arrive twice; a
// second entry would write its record twice.
void BonfiresHandler::OnCreateBonfire(Bonfire* bonfire) {
    if (!bonfire) return;
    for (const auto& ref : _bonfires)
        if (ref.Get() == bonfire) return;
    _bonfires.emplace_back(bonfire);
}

void BonfiresHandler::OnDestroyBonfire(Bonfire* bonfire) {
    // Matches by live pointer, so a reference that no longer resolves stays listed; the loops that
    // read the list skip it.
    std::erase_if(_bonfires, [bonfire](const engine::Ref<Bonfire>& ref) { return ref.Get() == bonfire; });
}

void BonfiresHandler::OnPrepareToSave() {
    const SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves && saves->Data() ? saves->SaveSlot() : nullptr;
    const GameController* controller = GameController::Instance();
    if (!slot || !controller || !slot->Bonfires) return;
    // Gathered apart from the slot's list, which UpdateBonfires clears before filling. The search
    // below compares shared pointers, not contents: a kept record that a listed fire now uses is
    // written once, while two equal but separate records both stay.
    BonfiresSaveData::Records records;
    for (const auto& ref : _bonfires)
        if (Bonfire* fire = ref.Get()) records.push_back(fire->GetSaveData());
    // Records nobody here restores (a scene fire this scene lost, a furnace the construction mode
    // has not bound yet) stay in the file as they were.
    for (const auto& kept : _unboundRecords)
        if (std::find(records.begin(), records.end(), kept) == records.end()) records.push_back(kept);
    slot->Bonfires->UpdateBonfires(controller->Scene(), records);
}

Bonfire* BonfiresHandler::FindSceneBonfire(const std::string& id) const {
    for (Bonfire* fire : gameObject()->world().FindObjectsOfType<Bonfire>(true))
        if (fire->IsPreloadedBonfire() && fire->SceneId() == id) return fire;
    return nullptr;
}

void BonfiresHandler::OnLoadSave(SaveData& data) {
    const GameController* controller = GameController::Instance();
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!controller || !slot || !slot->Bonfires) return;
    const SceneNames scene = controller->Scene();
    const std::string sceneName(engine::EnumName(scene));
    // The vector is a copy but the records in it are shared, so the repairs below also change what
    // the slot holds and the next save writes.
    const BonfiresSaveData::Records records = slot->Bonfires->GetBonfires(scene);
    // Records put aside by an earlier load must not be written into the slot being loaded now.
    _unboundRecords.clear();
    const auto now = static_cast<float>(slot->Time);
    const LocationBounds bounds = LocationBounds::OfActiveScene();
    constexpr const char* source = "BonfiresHandler";
    SpawnSpreader spreader(RuntimeSpacing);
    int setApart = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::shared_ptr<BonfireSaveData>& record = records[i];
        if (!record) continue;
        const SaveRepairScope at("Bonfires.Bonfires." + sceneName + "[" + std::to_string(i) + "]");
        const std::string what = sceneName + " bonfire " + std::to_string(i);
        // Tested before anything else, so furnace records are put aside without place checks or
        // repairs.
        if (record->IsConstruction) {
            _unboundRecords.push_back(record);
            continue;
        }
        // A fire that cannot be put anywhere stays in the file as it was.
        if (!IsFinite(record->Pos) || !IsFinite(record->Rot)) {
            engine::Log::Warning("[BonfiresHandler] " + what + ": " + (IsFinite(record->Pos) ? "Rot" : "Pos") +
                                 " is not a number, record kept in the file but not loaded");
            _unboundRecords.push_back(record);
            continue;
        }
        if (RefuseSavedPlace(source, bounds, record->Pos.ToVector3(), what,
                             "the record is kept in the file but not loaded")) {
            _unboundRecords.push_back(record);
            continue;
        }
        Bonfire* fire = nullptr;
        // A record with an id belongs to a fire already standing in the scene, so it is only bound
        // and never set apart. One without an id needs a new object.
        if (!record->Id.empty()) {
            fire = FindSceneBonfire(record->Id);
            if (!fire) {
                engine::Log::Warning("[BonfiresHandler] " + what + ": no fire with id '" + record->Id +
                                     "' in the scene, record kept");
                _unboundRecords.push_back(record);
                continue;
            }
        } else {
            // Placed before the fire is made, so that the ground is looked for without it.
            const engine::Vector3 saved = record->Pos.ToVector3();
            if (const engine::Vector3 at = spreader.Place(saved); at != saved) {
                // Written into the record because Load receives nothing else that tells it the new
                // place.
                record->Pos = LightVector3(at);
                ++setApart;
            }
            engine::GameObject* go = engine::Instantiate(_template, transform());
            fire = go ? go->GetComponent<Bonfire>() : nullptr;
            if (!fire) {
                engine::Log::Warning("[BonfiresHandler] " + what + ": template '" + _template +
                                     "' makes no fire, record kept in the file but not loaded");
                // The template may give an object without a Bonfire on it; removing it at once
                // leaves nothing stray in the scene.
                if (go) engine::DestroyImmediate(go);
                _unboundRecords.push_back(record);
                continue;
            }
        }
        // NaN compares false with both bounds, so it needs its own test. With a slot time of 600,
        // a saved 650 becomes 600, while 540 stands and leaves 60 minutes away.
        if (!std::isfinite(record->LastSavedMinute) || record->LastSavedMinute > now || record->LastSavedMinute < 0.0f) {
            // A minute after the slot's own time, or before the game began, cannot have been lived:
            // no time away, never more fuel. Any minute between is time away, burnt as play.
            ReportSaveRepair(source, what + ": LastSavedMinute " + std::to_string(record->LastSavedMinute) +
                                         (record->LastSavedMinute < 0.0f ? " is before the game's start"
                                                                         : " is after the slot's time") +
                                         ", counted as no time away");
            record->LastSavedMinute = now;
        }
        // Infinity is also caught here and becomes 0, not the cap; only a finite excess is lowered
        // to the cap below.
        if (!std::isfinite(record->Health) || record->Health < 0.0f) {
            ReportSaveRepair(source, what + ": Health " + std::to_string(record->Health) + " is not a burn time, held at 0");
            record->Health = 0.0f;
        }
        // The cap is asked of the fire itself, so this check has to wait until the fire is found
        // or made.
        const float cap = fire->GetCurrentMaxHealth();
        if (record->Health > cap) {
            ReportSaveRepair(source, what + ": Health " + std::to_string(record->Health) + " is over the fire's " +
                                         std::to_string(cap) + ", held there");
            record->Health = cap;
        }
        // Comes after every repair, so the fire takes over a record with a finite place, a minute
        // within the slot's time and a burn time within its cap.
        fire->Load(record);
        // Lists the fire whether or not it announced itself; the duplicate check absorbs the
        // second call.
        OnCreateBonfire(fire);
    }
    // One report covers all moved fires, under the scene's path since no single index fits.
    if (setApart > 0) {
        const SaveRepairScope at("Bonfires.Bonfires." + sceneName);
        ReportSaveRepair(source, sceneName + ": " + std::to_string(setApart) + " fires saved on top of others were set apart");
    }
}
