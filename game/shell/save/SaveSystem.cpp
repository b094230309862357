#include "game/shell/save/SaveSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/EnumTraits.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Serial.h"
#include "game/inventory/ItemsList.h"
#include "game/player/CollisionHandler.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/SkillSystem.h"
#include "game/progression/TaskSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/GameShell.h"
#include "game/shell/scenes/Initializer.h"
#include "game/shell/services/QualitySystem.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/CombatActorRegistry.h"
#include "game/wildlife/RetreatPointsHolder.h"

namespace {

constexpr const char* kMainMenuScene = "Main_Menu";
constexpr float kLoadSceneDelay = 0.1f;
// A saved position closer to the origin than this is "no position": the scene's own placement stays.
constexpr float kMinSavedPositionSqr = 1e-10f;

// "Class::Method" as the event names a handler; the reason names it "Class.Method".
std::string ListenerName(const std::string& handler) {
    auto at = handler.rfind("::");
    if (at == std::string::npos) return handler;
    return handler.substr(0, at) + "." + handler.substr(at + 2);
}

// The total-money hook as this system sets it, so that it can tell later whether the hook is still
// its own.
struct TotalMoneyRequest {
    const SaveSystem* owner;
    int operator()() const { return owner->GetCurrentMoneyTotal(); }
};

// Until the player has a character movement component of its own, the character is the object of
// its movement controller (the player's root when none is wired).
engine::Transform* CharacterTransform(PlayerManager& player) {
    if (MobileController* controller = player.Controller()) return controller->transform();
    return player.transform();
}

}  // namespace

// ----- the tree ----------------------------------------------------------------------------------

SaveSlotData* SaveSystem::SaveSlot() const {
    if (!_data) return nullptr;
    return _data->GetSlot(_data->ActiveSlotType).get();
}

TutorialData* SaveSystem::Tutorial() const {
    SaveSlotData* slot = SaveSlot();
    return slot ? slot->Tutorial.get() : nullptr;
}

DifficultyData* SaveSystem::Difficulty() const {
    SaveSlotData* slot = SaveSlot();
    return slot ? slot->Difficulty.get() : nullptr;
}

bool SaveSystem::IsActiveTutorial() const {
    TutorialData* tutorial = Tutorial();
    return tutorial && !tutorial->IsTutorialCompleted;
}

bool SaveSystem::IsTutorialActive() {
    const SaveSystem* saves = Instance();
    return saves && saves->IsActiveTutorial();
}

engine::Json SaveSystem::DumpData() const {
    if (!_data) return engine::Json();
    return SaveDataToJson(*_data);
}

// ----- start-up ----------------------------------------------------------------------------------

void SaveSystem::AfterInit() {
    SingletonBehaviourDontDestroy<SaveSystem>::AfterInit();
    TryLoadData();
    PlayerMoneySaveData::OnRequestTotalMoney = TotalMoneyRequest{this};

    // Developer tools see the tree in memory, which after a read of an old file is the migrated
    // tree while the file itself stays as it was until the first write.
    GameShell::SetSaveTreeSource([this]() -> const SaveData* {
        return Instance() == this ? _data.get() : nullptr;
    });
    engine::DebugHooks::saveTree = [] { return GameShell::DumpSaveTree(); };
}

void SaveSystem::OnEnable() {
    // A duplicate placed in a later scene is on its way out and must not take the hook over.
    if (Instance() != this) return;
    PlayerMoneySaveData::OnRequestTotalMoney = TotalMoneyRequest{this};
    SubscribeMoneyEvents();
}

void SaveSystem::OnDisable() {
    UnsubscribeMoneyEvents();
    auto& hook = PlayerMoneySaveData::OnRequestTotalMoney;
    if (const auto* request = hook.target<TotalMoneyRequest>(); request && request->owner == this) hook = nullptr;
}

void SaveSystem::OnDestroy() {
    if (Instance() == this) GameShell::SetSaveTreeSource(nullptr);
}

void SaveSystem::OnApplicationQuit() { SaveOnLeavingTheGame(); }

void SaveSystem::OnApplicationFocus(bool focused) {
    if (!focused) SaveOnLeavingTheGame();
}

void SaveSystem::SaveOnLeavingTheGame() {
    if (Instance() != this || ShouldRejectWrite("SaveOnLeavingTheGame")) return;
    // A location is running: its controller and player are alive and it is the active scene.
    GameController* controller = GameController::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (!controller || controller->IsDestroyed() || !player || player->IsDestroyed()) return;
    const auto scene = engine::EnumFromName<SceneNames>(engine::SceneManager::GetActiveScene().name);
    if (!scene || !IsGameplayScene(*scene)) return;
    SaveFromPause();
}

// ----- reading -----------------------------------------------------------------------------------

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
            const int repairs = SaveDataFromJson(result.tree, *loaded);
            // Writing the tree back would drop what this game does not know (a newer file) or
            // what it had to repair: the first write keeps the original beside.
            if (loaded->SaveVersion > SaveData::CurrentVersion) {
                if (_keepOriginalAs.empty())
                    engine::Log::Warning("[SaveSystem] the save file comes from a newer version of the game (SaveVersion " +
                                         std::to_string(loaded->SaveVersion) + ", this game knows " +
                                         std::to_string(SaveData::CurrentVersion) +
                                         "); the original is copied aside before the first write");
                _keepOriginalAs = "newer";
            } else if (repairs > 0) {
                if (_keepOriginalAs.empty())
                    engine::Log::Warning("[SaveSystem] " + std::to_string(repairs) +
                                         " values of the save file were unusable and took their defaults; the "
                                         "original is copied aside before the first write");
                _keepOriginalAs = "repaired";
            } else {
                _keepOriginalAs.clear();
            }
            _data = std::move(loaded);
            EnsureDataInitialized();
            MigrateLoadedData(false, isGlobalSettingsMissing);
            // After the migration: a slot whose scene is no location was still played somewhere,
            // and the slot flag of an old file is judged by the scene as it was saved.
            ValidateLoadedData();
        } else {
            _keepOriginalAs.clear();
            _data = std::make_shared<SaveData>();
            EnsureDataInitialized();
            MigrateLoadedData(true, false);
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
    MigrateLoadedData(true, false);
    _hasFailedLoad = false;
}

bool SaveSystem::EnsureDataInitialized() {
    if (!_data) {
        if (_hasFailedLoad) return false;
        _data = std::make_shared<SaveData>();
    }
    _data->EnsureInitialized();
    return true;
}

void SaveSystem::ValidateLoadedData() {
    // The slot's scene is loaded by name when the slot is played: a scene that is no location
    // (the menu, the loading screen) would load a scene without a game controller, and the load
    // would never end.
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
        SaveSlotData* slot = _data->GetSlot(type).get();
        if (!slot || !slot->Location) continue;
        PlayerLocationData& location = *slot->Location;
        if (!IsGameplayScene(location.CurrentScene)) {
            engine::Log::Warning("[SaveSystem] " + std::string(engine::EnumName(type)) + " is in scene " +
                                 std::to_string(static_cast<int>(location.CurrentScene)) +
                                 ", which is no location; using SCENE_01");
            location.CurrentScene = SceneNames::SCENE_01;
        }
        // PreviousScene is left as it is: the main menu sets it to Main_Menu before a slot load,
        // and the spawn choice depends on it.
    }
}

void SaveSystem::MigrateLoadedData(bool isNewData, bool isGlobalSettingsMissing) {
    const int version = _data->SaveVersion;
    if (isNewData) {
        if (version <= 4) _data->SaveVersion = SaveData::CurrentVersion;
        return;
    }

    SaveSlotData* active = _data->ActiveSlot().get();

    // Files before version 1 had no slot flag: a slot was a game when it was played.
    if (active && !active->HasSave) {
        if (version == 0 || IsLegacySlotLikelyUsed(active)) active->HasSave = true;
    }

    // Money found and earned in play used to be global; it belongs to the slot it was found in.
    if (version <= 1 && active) {
        PlayerMoneySaveData& global = *_data->Money;
        PlayerMoneySaveData& slot = *active->Money;
        slot.MoneyFromContainers += global.MoneyFromContainers;
        slot.MoneyFromTasks += global.MoneyFromTasks;
        slot.MoneyFromLevelUp += global.MoneyFromLevelUp;
        global.MoneyFromContainers = 0;
        global.MoneyFromTasks = 0;
        global.MoneyFromLevelUp = 0;
    }

    // Options used to be kept per slot; the active slot's (or the first slot that has them) become
    // the options of the whole file.
    if (version < 3 || isGlobalSettingsMissing || !_data->Settings) {
        if (!_data->Settings) _data->Settings = std::make_shared<SettingsData>();
        std::shared_ptr<SettingsData> source = active ? active->Settings : nullptr;
        if (!source) {
            for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
                if (auto slot = _data->GetSlot(type); slot && slot->Settings) {
                    source = slot->Settings;
                    break;
                }
            }
        }
        if (source) _data->Settings->CopyFrom(source.get());
        for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>())
            if (auto slot = _data->GetSlot(type)) slot->Settings.reset();
    }

    // Runs of games saved before the speedrun timer existed cannot be verified.
    if (version <= 4) {
        for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
            auto slot = _data->GetSlot(type);
            if (!slot || !slot->HasSave) continue;
            if (!slot->Speedrun) slot->Speedrun = std::make_shared<SpeedrunPlayerData>();
            if (slot->Speedrun->State == SpeedrunState::NotStarted) {
                slot->Speedrun->State = SpeedrunState::Invalid;
                slot->Speedrun->InvalidReason = SpeedrunInvalidReason::LegacySave;
            }
        }
        _data->SaveVersion = SaveData::CurrentVersion;
    }
}

bool SaveSystem::IsLegacySlotLikelyUsed(const SaveSlotData* slot) {
    if (!slot) return false;
    if (slot->Location) {
        if (slot->Location->CurrentScene != SceneNames::SCENE_01) return true;
        if (slot->Location->Position.Position.sqrMagnitude() >= kMinSavedPositionSqr) return true;
    }
    if (slot->Time > SaveSlotData::InitialTimeOffsetMinutes) return true;
    if (const TutorialData* t = slot->Tutorial.get()) {
        if (t->CurrentTutorialNumber > 0 || t->IsTutorialCompleted || t->IsContextTutorialPassed ||
            t->IsShopTutorialPassed || t->IsCutscenePassed || t->IsSkillsTutorialCompleted ||
            t->ShopOpeningCount > 0 || t->LoadSceneCounter > 0)
            return true;
    }
    if (const DifficultyData* d = slot->Difficulty.get()) {
        if (d->IsDifficultyChoosen || d->Playmode != Playmodes::Story) return true;
    }
    if (slot->ViewedNotes > 0) return true;
    if (slot->TotalNotes > 1) return true;
    return false;
}

// ----- saving ------------------------------------------------------------------------------------

bool SaveSystem::ShouldRejectWrite(std::string_view) const { return _isRestoringLoadedSave || _hasFailedLoad; }

void SaveSystem::Save(bool showMessage) {
    if (_isSaveDisabled) return;
    // A Test build lets a developer play without touching the file: sound off means no saving.
    Initializer* initializer = Initializer::Instance();
    const bool isTestBuild = initializer && initializer->BuildType() == BuildTypes::Test;
    if (isTestBuild && _data && _data->Settings && !_data->Settings->Sound) return;
    if (ShouldRejectWrite("Save")) {
        LogRejectedWrite("Save");
        return;
    }
    SaveGameplayData(showMessage);
}

void SaveSystem::SaveFromPause() {
    if (_isSaveDisabled) return;
    if (ShouldRejectWrite("SaveFromPause")) {
        LogRejectedWrite("SaveFromPause");
        return;
    }
    SaveGameplayData(false);
}

void SaveSystem::SaveMetaData(bool showMessage) {
    if (_isSaveDisabled) return;
    if (ShouldRejectWrite("SaveMetaData")) {
        LogRejectedWrite("SaveMetaData");
        return;
    }
    WriteToDisk(showMessage);
}

void SaveSystem::SaveGameplayData(bool showMessage) {
    if (ShouldRejectWrite("SaveGameplayData")) {
        LogRejectedWrite("SaveGameplayData");
        return;
    }
    PlayerManager* player = PlayerManager::Instance();
    if (!player) {
        engine::Log::Warning("SaveSystem.Save was called without PlayerManager. Use SaveMetaData from Main Menu.");
        return;
    }
    if (!EnsureDataInitialized()) return;

    // A listener that fails has not copied its state; writing the others' fresh state beside its
    // old one could pair an inventory with containers of another moment. The file keeps the last
    // consistent save instead.
    auto failures = OnPrepareToSave.InvokeGuarded();
    if (!failures.empty()) {
        for (const auto& f : failures)
            engine::Log::Warning("[SaveSystem] " + ListenerName(f.handler) + " failed before a save (" + f.what +
                                 "); nothing written");
        return;
    }

    SaveSlotData& slot = *SaveSlot();
    engine::Transform* character = CharacterTransform(*player);
    const engine::Vector3 position = player->transform()->position();
    const engine::Quaternion rotation = character->rotation();
    // JSON has no NaN: a broken pose would be written as null and come back as the origin.
    if (engine::Finite(position) && engine::Finite(rotation)) {
        slot.Location->Position.Position = position;
        slot.Location->Position.CharacterRotation = rotation;
    } else {
        engine::Log::Warning("[SaveSystem] the player's pose is not finite; the last saved pose is kept");
    }
    if (HealthController* health = player->Health()) {
        const float value = health->CurrentValue();
        if (std::isfinite(value))
            slot.Health->SetHealth(value);
        else
            engine::Log::Warning("[SaveSystem] the player's health is not finite; the last saved health is kept");
    }
    slot.MarkAsSaved(engine::DateTime::Now());
    WriteToDisk(showMessage);
}

void SaveSystem::WriteToDisk(bool showMessage) {
    if (ShouldRejectWrite("WriteToDisk")) {
        LogRejectedWrite("WriteToDisk");
        return;
    }
    if (!EnsureDataInitialized()) return;
    engine::SaveStore& store = engine::SaveStore::Current();
    if (!_keepOriginalAs.empty() && store.Exists(FileName)) {
        auto kept = store.CopyAside(FileName, _keepOriginalAs);
        if (!kept) {
            // Writing now would lose what only the original holds.
            engine::Log::Warning("[SaveSystem] the original save file could not be copied aside; nothing written");
            return;
        }
        engine::Log::Info("[SaveSystem] the original save file was kept as " + kept->filename().string());
    }
    _keepOriginalAs.clear();
    _data->SaveVersion = SaveData::CurrentVersion;
    if (!store.Save(FileName, SaveDataToJson(*_data))) {
        // The store kept the previous file whole; nothing was saved, so nothing is announced.
        engine::Log::Warning("[SaveSystem] the save file could not be written");
        return;
    }
    for (const auto& f : OnSave.InvokeGuarded(showMessage))
        engine::Log::Warning("[SaveSystem] " + ListenerName(f.handler) + " failed after a save: " + f.what);
}

// ----- the load protocol -------------------------------------------------------------------------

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
    try {
        if (!data) throw std::runtime_error("no save tree");
        if (auto failure = OnLoadSave.InvokeUntilFailure(*data)) {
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

void SaveSystem::SetPlayerPosition() {
    SaveSlotData* slot = SaveSlot();
    if (!slot) return;
    PlayerLocationData& location = *slot->Location;
    PlayerManager* player = PlayerManager::Instance();
    if (!player) {
        engine::Log::Warning("[SaveSystem] no PlayerManager in the scene; the player is not placed");
        location.IsTransite = false;
        return;
    }
    engine::Transform* character = CharacterTransform(*player);

    if (_placeAtStartPoint) {
        _placeAtStartPoint = false;
        if (MobileController* mobile = player->Controller()) mobile->ReturnToStartPoint(true);
    } else if (location.IsTransite) {
        GameController* controller = GameController::Instance();
        engine::Transform* point = controller ? controller->GetSpawnPoint(location.PreviousScene) : nullptr;
        if (!point) {
            if (MobileController* mobile = player->Controller()) mobile->ReturnToStartPoint();
        } else {
            player->transform()->SetPosition(point->position());
            character->SetRotation(point->rotation());
        }
    } else {
        const PlayerTransfromData& saved = location.Position;
        // A zero position (a new game) leaves the player where the scene put it.
        const bool zero = engine::Finite(saved.Position) && saved.Position.sqrMagnitude() < kMinSavedPositionSqr;
        if (!zero && !MobileController::IsPlaceable(saved.Position)) {
            // A broken or buried position would leave the player inside the ground or falling for
            // good: the scene's start point is always safe ground.
            engine::Log::Warning("[SaveSystem] the saved player position is not on the ground; the player starts "
                                 "at the scene's start point");
            if (MobileController* mobile = player->Controller()) mobile->ReturnToStartPoint(true);
        } else if (!zero) {
            player->transform()->SetPosition(saved.Position);
            if (engine::Finite(saved.CharacterRotation)) character->SetRotation(saved.CharacterRotation);
        }
    }
    // Reaches the file with the next write: the move has arrived.
    location.IsTransite = false;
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

// ----- slots and scenes --------------------------------------------------------------------------

SaveSlotData* SaveSystem::GetSlot(SaveSlotTypes slotType) const {
    if (!_data) return nullptr;
    return _data->GetSlot(slotType).get();
}

void SaveSystem::RecoverFromFailedLoadInMenu() {
    if (!_hasFailedLoad || engine::SceneManager::GetActiveScene().name != kMainMenuScene) return;
    engine::Log::Info("[SaveSystem] a slot was chosen after a failed load; the save file is read again");
    // The half-applied tree is dropped for the file's own before anything can be written.
    TryLoadData();
    EndLoadedSaveRestore();
    _pendingLoadRestoreOperations = 0;
}

void SaveSystem::SetActiveSlot(SaveSlotTypes slotType, bool saveToDisk) {
    RecoverFromFailedLoadInMenu();
    if (ShouldRejectWrite("SetActiveSlot") || !_data) {
        LogRejectedWrite("SetActiveSlot");
        return;
    }
    if (!engine::IsEnumMember(slotType)) {
        engine::Log::Warning("[SaveSystem] SetActiveSlot: no slot " + std::to_string(static_cast<int>(slotType)));
        return;
    }
    _data->ActiveSlotType = slotType;
    AnnounceMoney();
    if (saveToDisk) SaveMetaData(false);
}

void SaveSystem::ClearSlot(SaveSlotTypes slotType, bool saveToDisk) {
    RecoverFromFailedLoadInMenu();
    if (ShouldRejectWrite("ClearSlot") || !_data) {
        LogRejectedWrite("ClearSlot");
        return;
    }
    if (!engine::IsEnumMember(slotType)) {
        engine::Log::Warning("[SaveSystem] ClearSlot: no slot " + std::to_string(static_cast<int>(slotType)));
        return;
    }
    _data->SaveSlots->ResetSlot(slotType);
    EnsureDataInitialized();

    if (slotType == _data->ActiveSlotType) {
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
    _placeAtStartPoint = true;
    return SceneNames::SCENE_01;
}

void SaveSystem::ClearInstances() {
    GameController::ClearInstance();
    PlayerManager::ClearInstance();
    CollisionHandler::ClearInstance();
    ItemsList::ClearInstance();
    CombatActorRegistry::ClearInstance();
    TaskSystem::ClearInstance();
    QuestSystem::ClearInstance();
    RetreatPointsHolder::ClearInstance();
    QualitySystem::ClearInstance();
    TimeSystem::ClearInstance();
}

void SaveSystem::ClearSave() {
    ClearInstances();
    engine::SaveStore::Current().Delete(FileName);
    _keepOriginalAs.clear();
    if (SkillSystem* skills = SkillSystem::Instance()) skills->Clear();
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
    SaveSlot()->Tutorial = std::make_shared<TutorialData>();
}

// ----- money -------------------------------------------------------------------------------------

int SaveSystem::GlobalMoney() const { return _data && _data->Money ? _data->Money->Money() : 0; }

int SaveSystem::SlotMoney() const {
    SaveSlotData* slot = SaveSlot();
    return slot && slot->Money ? slot->Money->Money() : 0;
}

int SaveSystem::Money() const {
    const std::int64_t sum = static_cast<std::int64_t>(GlobalMoney()) + SlotMoney();
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaveSystem::GetCurrentMoneyTotal() const { return _data ? Money() : 0; }

void SaveSystem::AnnounceMoney() const { PlayerMoneySaveData::NotifyMoneyChanged(Money()); }

void SaveSystem::OnGettingSlotContainerMoney(int count) {
    if (SaveSlotData* slot = SaveSlot()) slot->Money->TryToAddContainerMoney(count);
}

void SaveSystem::OnGettingRewardedMoney(int count) {
    if (_data) _data->Money->TryToAddRVMoney(count);
}

void SaveSystem::OnGettingInAppMoney(int count) {
    if (_data) _data->Money->TryToAddInAppMoney(count);
}

void SaveSystem::OnGettingTaskMoney(int count) {
    if (SaveSlotData* slot = SaveSlot()) slot->Money->TryToAddTaskMoney(count);
}

void SaveSystem::OnGettingLevelUpMoney(int count) {
    if (SaveSlotData* slot = SaveSlot()) slot->Money->TryToAddLevelUpMoney(count);
}

void SaveSystem::OnDecreaseMoney(int count) {
    SaveSlotData* slot = SaveSlot();
    if (!slot || !_data) return;
    // Money earned in play goes before bought or ad money.
    const int remaining = slot->Money->TryToDecreaseMoneyAndGetRemaining(count);
    if (remaining > 0) _data->Money->TryToDecreaseMoneyAndGetRemaining(remaining);
}
