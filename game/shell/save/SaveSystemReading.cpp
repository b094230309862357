#include "game/shell/save/SaveSystem.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveMigration.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveRepair.h"

// Reading the file into the tree: a file that cannot be read is kept aside and a new game
// begins; one that needed repairs or comes from a newer game is copied aside before the first
// write over it.

namespace {
std::string JoinPaths(const std::vector<std::string>& paths, std::size_t total) {
    std::string joined;
    for (const std::string& path : paths) joined += (joined.empty() ? "" : ", ") + path;
    if (total > paths.size()) joined += ", ...";
    return joined;
}
}  // namespace

bool SaveSystem::TryLoadData() {
    bool isKeptAside = false;
    try {
        engine::SaveStore& store = engine::SaveStore::Current();
        engine::SaveStore::LoadResult result = store.Load(FileName);
        if (result.status == engine::SaveStore::Status::Unreadable) {
            isKeptAside = !result.keptAsPath.empty();
            throw std::runtime_error(result.error);
        }
        if (result.status == engine::SaveStore::Status::Loaded) {
            if (result.tree.IsNull()) throw std::runtime_error("Десериализованный SaveData равен null.");
            const engine::Json* settings = result.tree.IsObject() ? result.tree.Find("Settings") : nullptr;
            const bool isGlobalSettingsMissing = !settings || settings->IsNull();
            auto loaded = std::make_shared<SaveData>();
            SaveFieldsUnread unread;
            const int repairs = SaveDataFromJson(result.tree, *loaded, &unread);
            // Writing the tree back would drop what this game does not know (a newer file) or
            // what it had to repair: the first write keeps the original beside.
            if (loaded->SaveVersion > SaveData::CurrentVersion) {
                if (_keepOriginalAs.empty())
                    engine::Log::Warning("[SaveSystem] the save file comes from a newer version of the game (SaveVersion " +
                                         std::to_string(loaded->SaveVersion) + ", this game knows " +
                                         std::to_string(SaveData::CurrentVersion) +
                                         "); the original is copied aside before the first write");
                _keepOriginalAs = "newer";
            } else if (const std::size_t lost = unread.count; repairs > 0 || lost > 0 || result.duplicateKeys > 0) {
                if (_keepOriginalAs.empty()) {
                    if (repairs > 0)
                        engine::Log::Warning("[SaveSystem] " + std::to_string(repairs) +
                                             " values of the save file were unusable and took their defaults; the "
                                             "original is copied aside before the first write");
                    if (lost > 0)
                        engine::Log::Warning("[SaveSystem] " + std::to_string(lost) +
                                             " fields of the save file are unknown to this game (" +
                                             JoinPaths(unread.paths, lost) +
                                             "); the original is copied aside before the first write");
                    if (result.duplicateKeys > 0)
                        engine::Log::Warning("[SaveSystem] " + std::to_string(result.duplicateKeys) +
                                             " keys of the save file are given twice (the first \"" +
                                             result.firstDuplicateKey +
                                             "\"), and only the last value of each is read; the original is "
                                             "copied aside before the first write");
                }
                _keepOriginalAs = "repaired";
            } else {
                _keepOriginalAs.clear();
            }
            _data = std::move(loaded);
            EnsureDataInitialized();
            MigrateSaveData(*_data, false, isGlobalSettingsMissing);
            // After the migration: a slot whose scene is no location was still played somewhere,
            // and the slot flag of an old file is judged by the scene as it was saved.
            ValidateSaveData(*_data);
        } else {
            _keepOriginalAs.clear();
            _data = std::make_shared<SaveData>();
            EnsureDataInitialized();
            MigrateSaveData(*_data, true, false);
        }
        _hasFailedLoad = false;
    } catch (const std::exception& e) {
        CreateNewDataAfterUnreadableSave(e.what(), isKeptAside);
    }
    return true;
}

void SaveSystem::CreateNewDataAfterUnreadableSave(const std::string& error, bool isKeptAside) {
    engine::Log::Error(
        "SaveSystem: существующий save-файл не удалось прочитать. Он будет удалён, игра продолжится с "
        "новой игрой. " +
        error);
    // Kept beside under a dated name rather than deleted: every slot and every purchase record
    // of the player are in it, and a reader fixed later may still open it.
    if (!isKeptAside) {
        engine::SaveStore& store = engine::SaveStore::Current();
        if (auto kept = store.KeepAside(FileName)) {
            engine::Log::Info("[SaveSystem] the unreadable save was kept as " + kept->filename().string());
        } else if (store.Exists(FileName)) {
            engine::Log::Error(
                "SaveSystem: не удалось удалить нечитаемый save-файл. Следующее безопасное сохранение "
                "заменит его. " +
                store.PathOf(FileName).string() + " could not be moved aside");
        }
    }
    _keepOriginalAs.clear();
    _data = std::make_shared<SaveData>();
    EnsureDataInitialized();
    MigrateSaveData(*_data, true, false);
    _hasFailedLoad = false;
}

void SaveSystem::KeepOriginalBeforeNextWrite() {
    if (!_keepOriginalAs.empty()) return;
    engine::Log::Warning("[SaveSystem] values of the save file were changed as the game applied them; the original "
                         "is copied aside before the first write");
    _keepOriginalAs = "repaired";
}

bool SaveSystem::EnsureDataInitialized() {
    if (!_data) {
        if (_hasFailedLoad) return false;
        _data = std::make_shared<SaveData>();
    }
    _data->EnsureInitialized();
    return true;
}
