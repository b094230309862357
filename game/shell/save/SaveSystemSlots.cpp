/*
 * Choosing or clearing a slot must first pass BeginSlotChange, which re-reads the file in the menu
 * if a load had failed; the change is then made in the tree and written only when asked. Entering
 * a game scene takes two steps: PrepareToLoadGameScene drops the scene services and schedules
 * DelayedLoadScene, which reads the file and loads the active slot's scene. The restore opened
 * there stays open across the scene change, and the new scene's start carries it on. ClearSave
 * instead deletes the file and starts from a fresh tree.
 */
#include "game/shell/save/SaveSystem.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EnumTraits.h"
#include "engine/storage/SaveStore.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystemInternal.h"
#include "game/shell/scenes/SceneServices.h"

// The five slots and the moves between scenes: the slot choice, a slot cleared, the load of the
// active slot's scene and a new save.

using save_system_detail::kMainMenuScene;

namespace {
constexpr float kLoadSceneDelay = 0.1f;
}  // namespace

// The pointer is borrowed from the tree: do not keep it across TryLoadData or ClearSave, which
// replace the tree.
SaveSlotData* SaveSystem::GetSlot(SaveSlotTypes slotType) const {
    if (!_data) return nullptr;
    return _data->GetSlot(slotType).get();
}

void SaveSystem::RecoverFromFailedLoadInMenu() {
    if (!_hasFailedLoad || engine::SceneManager::GetActiveScene().name != kMainMenuScene) return;
    engine::Log::Info("[SaveSystem] a slot was chosen after a failed load; the save file is read again");
    // The half-applied tree is dropped for the file's own before anything can be written.
    TryLoadData();
    // A failed load leaves the restoring flag set and TryLoadData does not clear it; left on, the
    // next OnLoadScene would skip its own read.
    EndLoadedSaveRestore();
    _pendingLoadRestoreOperations = 0;
}

bool SaveSystem::BeginSlotChange(const char* operation, SaveSlotTypes slotType) {
    RecoverFromFailedLoadInMenu();
    if (ShouldRejectWrite(operation) || !_data) {
        LogRejectedWrite(operation);
        return false;
    }
    if (!engine::IsEnumMember(slotType)) {
        engine::Log::Warning(std::string("[SaveSystem] ") + operation + ": no slot " +
                             std::to_string(static_cast<int>(slotType)));
        return false;
    }
    return true;
}

void SaveSystem::SetActiveSlot(SaveSlotTypes slotType, bool saveToDisk) {
    if (!BeginSlotChange("SetActiveSlot", slotType)) return;
    _data->ActiveSlotType = slotType;
    AnnounceMoney();
    if (saveToDisk) SaveMetaData(false);
}

void SaveSystem::ClearSlot(SaveSlotTypes slotType, bool saveToDisk) {
    if (!BeginSlotChange("ClearSlot", slotType)) return;
    _data->SaveSlots->ResetSlot(slotType);
    EnsureDataInitialized();

    if (slotType == _data->ActiveSlotType) {
        // The first other slot with a save is taken whatever its date, later ones only if newer:
        // saves from days 3, 5 and 5 give the second. With no other save, the cleared slot stays
        // active.
        std::optional<SaveSlotTypes> fallback;
        engine::DateTime latest;
        for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
            if (type == slotType) continue;
            auto slot = _data->GetSlot(type);
            if (!slot || !slot->HasSave) continue;
            // Strictly later only: on equal dates the earlier slot stays chosen.
            if (!fallback || slot->LastSaveDate > latest) {
                fallback = type;
                latest = slot->LastSaveDate;
            }
        }
        if (fallback) _data->ActiveSlotType = *fallback;
    }
    AnnounceMoney();
    if (saveToDisk) SaveMetaData(false);
}

void SaveSystem::PrepareToLoadGameScene(bool isLoadAfterDeath) {
    _isLoadAfterDeathRequested = isLoadAfterDeath;
    ClearInstances();
    Invoke("DelayedLoadScene", kLoadSceneDelay, [this] { DelayedLoadScene(); });
}

void SaveSystem::DelayedLoadScene() {
    // Must come before the scene load: the flag it sets tells OnLoadScene that the file was
    // already read.
    BeginLoadedSaveRestore();
    TryLoadData();
    SaveSlotData* slot = SaveSlot();
    const SceneNames scene = LoadableLocation(slot ? slot->Location->CurrentScene : SceneNames::SCENE_01);
    engine::SceneManager::LoadScene(std::string(engine::EnumName(scene)));
}

SceneNames SaveSystem::LoadableLocation(SceneNames location) {
    const std::string name(engine::EnumName(location));
    if (engine::SceneManager::SceneExists(name)) return location;
    engine::Log::Warning("[SaveSystem] the slot's location " + name + " has no scene file; SCENE_01 is loaded at its start point");
    // SetPlayerPosition consumes this flag and ignores the saved pose, which belongs to the other
    // scene.
    _placeAtStartPoint = true;
    return SceneNames::SCENE_01;
}

void SaveSystem::ClearInstances() { ForgetSceneServices(); }

void SaveSystem::ClearSave() {
    ForgetServicesForNewSave();
    engine::SaveStore::Current().Delete(FileName);
    // With the file deleted there is no original left to copy aside.
    _keepOriginalAs.clear();
    _data = std::make_shared<SaveData>();
    _isRestoringLoadedSave = false;
    _hasFailedLoad = false;
    _isSynchronousLoadRestoreCompleted = false;
    _pendingLoadRestoreOperations = 0;
    // The options service reads the tree's record, so this is the automatic pick-up it shows.
    _data->Settings->AutoPickup = true;
    AnnounceMoney();
}

void SaveSystem::ClearTutorialSave() {
    if (ShouldRejectWrite("ClearTutorialSave") || !_data) {
        LogRejectedWrite("ClearTutorialSave");
        return;
    }
    // Changes memory only; the fresh record reaches the file with a later write.
    SaveSlot()->Tutorial = std::make_shared<TutorialData>();
}
