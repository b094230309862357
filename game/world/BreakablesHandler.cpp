/*
 * Objects and saved records are paired by index alone, so SetBreakables has to run before a load
 * and its order must stay the same from one save to the next. Saving rebuilds the whole list from
 * the objects plus the kept extras; loading hands each usable record to its object and puts the
 * object's own record wherever the saved one is null or unusable. Saving, loading and the restore
 * check all return early without objects, an active slot or a GameController.
 */
#include "game/world/BreakablesHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BreakableObject.h"
#include "game/world/BreakableObjectsSaveSystem.h"

using Records = BreakableObjectsSaveSystem::Records;

namespace {

// The field of a saved record that cannot be used, or none: a health that is no number, below 0
// or above the maximum, a maximum of 0 or less, a negative broken hour.
const char* UnusableField(const BreakableObjectData& record) {
    // The finite test is needed because NaN compares false with everything and would pass the
    // range check. The maximum is checked first, so health is then compared with a usable bound:
    // 120 of 100 is reported as "Health", while 0 of 100 is accepted, being a broken object.
    if (!std::isfinite(record.MaxHealth) || record.MaxHealth <= 0.0f) return "MaxHealth";
    if (!std::isfinite(record.Health) || record.Health < 0.0f || record.Health > record.MaxHealth) return "Health";
    if (record.DestroyHour < 0) return "DestroyHour";
    return nullptr;
}

BreakableObjectsSaveSystem& SlotRecord(SaveSlotData& slot) {
    // A slot without a record store gets an empty one here, so callers can use the reference
    // without a null check.
    if (!slot.Breakable) slot.Breakable = std::make_shared<BreakableObjectsSaveSystem>();
    return *slot.Breakable;
}

}  // namespace

void BreakablesHandler::SetBreakables(const std::vector<BreakableObject*>& breakables) {
    _breakables.assign(breakables.begin(), breakables.end());
}

std::vector<BreakableObject*> BreakablesHandler::Breakables() const {
    std::vector<BreakableObject*> list;
    // Missing objects are returned as null entries, which keeps the indices equal to those of the
    // records.
    for (const auto& ref : _breakables) list.push_back(ref.Get());
    return list;
}

void BreakablesHandler::OnEnable() { Bind(true); }
void BreakablesHandler::OnDisable() { Bind(false); }

void BreakablesHandler::Bind(bool on) {
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(BreakablesHandler::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(BreakablesHandler::OnLoadSave));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(BreakablesHandler::CheckRestoredObjects));
}

void BreakablesHandler::OnPrepareToSave() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    GameController* controller = GameController::Instance();
    // With no objects listed, returning here leaves the scene's saved records as they were instead
    // of replacing them with an empty list.
    if (_breakables.empty() || !slot || !controller) return;
    Records records;
    // A missing object keeps its place as a null entry, so every later record stays on its object
    // at the next load.
    for (const auto& ref : _breakables) {
        BreakableObject* breakable = ref.Get();
        records.push_back(breakable ? breakable->Data() : nullptr);
    }
    records.insert(records.end(), _extraRecords.begin(), _extraRecords.end());
    SlotRecord(*slot).UpdateBreakable(controller->Scene(), &records);
}

void BreakablesHandler::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    GameController* controller = GameController::Instance();
    if (_breakables.empty() || !slot || !controller) return;
    const SceneNames scene = controller->Scene();
    // This is a reference, so the additions and replacements below change the slot's own list.
    Records& records = SlotRecord(*slot).GetBreakables(scene);
    // With 5 records and 3 objects, records 3 and 4 are kept as extras. With 2 records and 3
    // objects, the clamp gives begin + 2, which is the end, so the extras become empty instead of
    // the iterator running past the list.
    _extraRecords.assign(records.begin() + static_cast<std::ptrdiff_t>(std::min(records.size(), _breakables.size())),
                         records.end());
    if (records.empty()) {
        // The first visit: the slot takes the objects' fresh records, which they keep using.
        for (const auto& ref : _breakables) {
            BreakableObject* breakable = ref.Get();
            records.push_back(breakable ? breakable->Data() : nullptr);
        }
        return;
    }
    // Objects beyond the last saved record are not touched here; they enter the list at the next
    // save.
    for (size_t i = 0; i < records.size() && i < _breakables.size(); ++i) {
        BreakableObject* breakable = _breakables[i].Get();
        if (!breakable) continue;
        if (!records[i]) {
            records[i] = breakable->Data();  // a placeholder: the object keeps its own record
            continue;
        }
        if (const char* field = UnusableField(*records[i])) {
            // The scope is a named local so that it lives until the end of this block and covers
            // the report below.
            const SaveRepairScope at("Breakable.Breakables." + std::string(engine::EnumName(scene)) + "[" +
                                     std::to_string(i) + "]");
            ReportSaveRepair("BreakablesHandler",
                             std::string(field) + ": unusable value, the object keeps its fresh record");
            records[i] = breakable->Data();
            continue;
        }
        breakable->InitializeData(records[i]);
    }
}

void BreakablesHandler::CheckRestoredObjects() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    GameController* controller = GameController::Instance();
    if (_breakables.empty() || !slot || !controller) return;
    const Records& records = SlotRecord(*slot).GetBreakables(controller->Scene());
    for (size_t i = 0; i < records.size() && i < _breakables.size(); ++i) {
        BreakableObject* breakable = _breakables[i].Get();
        // Only records with exactly zero health are asked to check; an object that is merely
        // damaged is left alone.
        if (breakable && records[i] && records[i]->Health == 0.0f) breakable->CheckToRestore();
    }
}
