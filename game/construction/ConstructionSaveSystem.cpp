/*
 * Turns a scene's saved records into standing pieces at load, and turns the standing pieces back
 * into records before a save. Records that the load does not rebuild go into two kept lists, which
 * the save joins to what stands in the scene. The two halves depend on each other: a save replaces
 * the scene's whole list, so a record that is neither standing nor kept is gone from the file.
 */
#include "game/construction/ConstructionSaveSystem.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/construction/ConstructionObject.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"

namespace {

void Warn(const std::string& message) { engine::Log::Warning("[ConstructionSaveSystem] " + message); }

// False for NaN and for either infinity in any of the three parts.
bool IsFinite(const LightVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Squared metres within which a standing box answers for a saved one.
constexpr float SameBoxSqrDistance = 0.1f;

}  // namespace

void ConstructionSaveSystem::OnEnable() { Bind(true); }
void ConstructionSaveSystem::OnDisable() { Bind(false); }

void ConstructionSaveSystem::Bind(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(ConstructionSaveSystem::OnLoadSave));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(ConstructionSaveSystem::OnPrepareSave));
}

// Without an active slot or a controller it returns before touching anything, so the record, the
// counter and the kept lists stay as the previous load left them.
void ConstructionSaveSystem::OnLoadSave(SaveData& data) {
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    const GameController* controller = GameController::Instance();
    if (!slot || !controller) return;
    if (!slot->Construction) slot->Construction = std::make_shared<ConstructionSaveData>();
    _data = slot->Construction;
    _enterCount = _data->EntersCount;
    // Both lists belong to the scene being loaded; entries left from an earlier load would be
    // written into this scene at its next save.
    _keptContainers.clear();
    _keptRecords.clear();
    const std::string sceneName(engine::EnumName(controller->Scene()));
    // A copy, so the references taken in the loop stay valid even if the scene's list changes
    // while pieces are being made.
    const std::vector<ConstructionSaveStructure> records = _data->GetSceneData(controller->Scene()).Objects;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ConstructionSaveStructure& record = records[i];
        const std::string where = sceneName + " piece " + std::to_string(i);
        if (record.IsContainer()) {
            _keptContainers.push_back(record);
            continue;
        }
        const int type = static_cast<int>(record.Type);
        // The order matters: the range check throws out negative values such as NoType (-1) before
        // they are cast to an unsigned index, and the size check comes before the template list is
        // read.
        if (!IsConstructionObjectType(type) || static_cast<std::size_t>(type) >= _pieceTemplates.size() ||
            _pieceTemplates[static_cast<std::size_t>(type)].empty() ||
            !engine::PrefabRegistry::Has(_pieceTemplates[static_cast<std::size_t>(type)])) {
            Warn(where + ": type " + std::to_string(type) + " names no piece template; skipped, kept in the file");
            _keptRecords.push_back(record);
            continue;
        }
        // Tested before the piece is made, so a broken pose never reaches a transform.
        if (!IsFinite(record.Pos) || !IsFinite(record.Rot)) {
            Warn(where + ": its position or rotation is not a number; skipped, kept in the file");
            _keptRecords.push_back(record);
            continue;
        }
        engine::GameObject* go = engine::Instantiate(_pieceTemplates[static_cast<std::size_t>(type)],
                                                     record.Pos.ToVector3(), nullptr);
        auto* piece = go ? go->GetComponent<ConstructionObject>() : nullptr;
        if (!piece) {
            Warn(where + ": its template made no piece; skipped, kept in the file");
            // An object without the piece component is removed at once, so it does not stay in the
            // scene beside the record kept for it.
            if (go) engine::DestroyImmediate(go);
            _keptRecords.push_back(record);
            continue;
        }
        go->transform()->SetEulerAngles(record.Rot.ToVector3());
        // This only warns: the piece is still made, and the skin number is passed on below as it
        // was read.
        if (record.Skin < 0 || record.Skin >= ConstructionIAPSaveData::MaxSkinsCount)
            Warn(where + ": skin " + std::to_string(record.Skin) + " is outside 0..2; it shows none");
        // Only a surplus of flags is reported; a list shorter than the piece's zones passes
        // without a message.
        if (record.Statuses.size() > piece->Zones().size())
            ReportSaveRepair("ConstructionSaveSystem", where + ": " + std::to_string(record.Statuses.size()) +
                                                           " zone flags for " + std::to_string(piece->Zones().size()) +
                                                           " zones, the rest ignored");
        piece->LoadStatuses(record.Statuses, record.Connections, record.Skin, record.ControlStatus);
    }
}

void ConstructionSaveSystem::OnPrepareSave() {
    auto scene = std::make_shared<ConstructionSceneSaveData>();
    for (const ConstructionObject* piece : ConstructionObject::ScenePieces())
        if (piece) scene->Objects.push_back(piece->GetSavingData());
    // A box saved at x = 2.0 and now standing at 2.2 gives 0.04, within 0.1, so the standing one
    // replaces it; at 2.5 the result is 0.25 and the kept record is written too. Kept records
    // added earlier in this loop also count as answers, so two of one type at one spot are written
    // once.
    for (const ConstructionSaveStructure& kept : _keptContainers) {
        bool answered = false;
        for (const ConstructionSaveStructure& record : scene->Objects)
            answered = answered || (record.Type == kept.Type &&
                                    (record.Pos.ToVector3() - kept.Pos.ToVector3()).sqrMagnitude() <= SameBoxSqrDistance);
        if (!answered) scene->Objects.push_back(kept);
    }
    // These made no piece at load, so they are added without looking for a match.
    scene->Objects.insert(scene->Objects.end(), _keptRecords.begin(), _keptRecords.end());
    // From here each missing object ends the save before the slot is changed, so the scene's
    // former list stays in place.
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) {
        engine::Log::Warning("ConstructionSaveSystem: SaveSystem.Instance is null during OnPrepareSave");
        return;
    }
    SaveSlotData* slot = saves->Data() ? saves->SaveSlot() : nullptr;
    if (!slot) {
        engine::Log::Warning("ConstructionSaveSystem: Save data or active slot is null during OnPrepareSave");
        return;
    }
    const GameController* controller = GameController::Instance();
    if (!controller) {
        engine::Log::Warning("ConstructionSaveSystem: GameController.Instance is null during OnPrepareSave");
        return;
    }
    // A slot without a construction record gets one here; in an existing record only this scene's
    // list is replaced.
    if (!slot->Construction) slot->Construction = std::make_shared<ConstructionSaveData>();
    slot->Construction->UpdateData(controller->Scene(), std::move(scene));
}
