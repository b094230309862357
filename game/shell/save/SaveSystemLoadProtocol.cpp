#include "game/shell/save/SaveSystem.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSystemInternal.h"

// The scene-load protocol: a gameplay scene's start hands the tree to every OnLoadSave listener,
// places the player and waits for the restore steps registered meanwhile; any failure blocks
// writes and returns to the main menu.

using save_system_detail::kMainMenuScene;
using save_system_detail::ListenerName;

void SaveSystem::OnLoadScene() {
    if (_hasFailedLoad) {
        ReturnToMainMenuAfterLoadFailure();
        return;
    }
    // After a scene move the restore begins here; after a slot load it began before the scene
    // load, which also read the file.
    if (!_isRestoringLoadedSave) {
        BeginLoadedSaveRestore();
        TryLoadData();
    }
    LoadSaveData();
}

void SaveSystem::LoadSaveData() {
    // Held here: a listener may replace the tree (a reset), the one being applied stays alive.
    std::shared_ptr<SaveData> data = _data;
    struct ApplyingScope {
        bool& flag;
        explicit ApplyingScope(bool& f) : flag(f) { flag = true; }
        ~ApplyingScope() { flag = false; }
    } applying(_isApplyingLoadedSave);
    try {
        if (!data) throw std::runtime_error("no save tree");
        // Repairs the features make as they apply their records are reported under the slot.
        std::optional<SaveRepairScope> slotScope;
        slotScope.emplace("SaveSlots.Slots." + std::string(engine::EnumName(data->ActiveSlotType)));
        auto failure = OnLoadSave.InvokeUntilFailure(*data);
        slotScope.reset();
        if (failure) {
            MarkLoadFailed("Обработчик OnLoadSave завершился с ошибкой: " + ListenerName(failure->handler),
                           failure->what);
            ReturnToMainMenuAfterLoadFailure();
            return;
        }
        try {
            SetPlayerPosition();
            if (auto failure = OnPlayerStateLoaded.InvokeUntilFailure())
                throw std::runtime_error(ListenerName(failure->handler) + ": " + failure->what);
        } catch (const std::exception& e) {
            MarkLoadFailed("Не удалось применить загруженный save", e.what());
            ReturnToMainMenuAfterLoadFailure();
            return;
        }
        _isSynchronousLoadRestoreCompleted = true;
        TryCompleteLoadedSaveRestore();
    } catch (const std::exception& e) {
        MarkLoadFailed("Не удалось применить загруженный save", e.what());
        ReturnToMainMenuAfterLoadFailure();
    }
}

bool SaveSystem::RegisterLoadRestoreOperation(std::string_view) {
    if (!_isRestoringLoadedSave || _hasFailedLoad) return false;
    ++_pendingLoadRestoreOperations;
    return true;
}

void SaveSystem::CompleteLoadRestoreOperation(std::string_view) {
    if (_pendingLoadRestoreOperations <= 0) return;
    --_pendingLoadRestoreOperations;
    TryCompleteLoadedSaveRestore();
}

void SaveSystem::FailLoadRestoreOperation(std::string_view source, std::string_view error) {
    MarkLoadFailed("Асинхронное восстановление завершилось с ошибкой: " + std::string(source), error);
    ReturnToMainMenuAfterLoadFailure();
}

void SaveSystem::FailLoadRestoreOperation(std::string_view source, const std::exception& exception) {
    FailLoadRestoreOperation(source, std::string_view(exception.what()));
}

void SaveSystem::TryCompleteLoadedSaveRestore() {
    if (_hasFailedLoad || !_isRestoringLoadedSave) return;
    if (!_isSynchronousLoadRestoreCompleted || _pendingLoadRestoreOperations > 0) return;
    EndLoadedSaveRestore();
}

void SaveSystem::EndLoadedSaveRestore() {
    _isRestoringLoadedSave = false;
    _isSynchronousLoadRestoreCompleted = false;
}

void SaveSystem::BeginLoadedSaveRestore() {
    _isSynchronousLoadRestoreCompleted = false;
    _isRestoringLoadedSave = true;
    _pendingLoadRestoreOperations = 0;
}

void SaveSystem::MarkLoadFailed(std::string_view reason, std::string_view error) {
    _isSynchronousLoadRestoreCompleted = false;
    _isRestoringLoadedSave = true;
    _hasFailedLoad = true;
    _pendingLoadRestoreOperations = 0;
    engine::Log::Error("SaveSystem: " + std::string(reason) + ". Запись save-файла заблокирована. " +
                       std::string(error));
}

void SaveSystem::ReturnToMainMenuAfterLoadFailure() {
    if (engine::SceneManager::GetActiveScene().name == kMainMenuScene) return;
    engine::SceneManager::LoadScene(kMainMenuScene);
}

bool SaveSystem::ConsumeLoadAfterDeathRequest() {
    return std::exchange(_isLoadAfterDeathRequested, false);
}
