#include "game/shell/save/SaveSystem.h"

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/EnumTraits.h"
#include "engine/storage/SaveStore.h"
#include "game/shell/save/GameShell.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveMigration.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystemInternal.h"
#include "game/shell/scenes/Initializer.h"

// The save system's parts, each readable alone: this file (the tree, start-up and saving),
// SaveSystemReading (the file read into the tree), SaveMigration (older formats and mends),
// SaveSystemLoadProtocol (a scene's load), SaveSystemPlayer (the player's pose and health),
// SaveSystemSlots (slots and scene moves), SaveSystemWallet and SaveSystemMoneyRouting (money).

using save_system_detail::ListenerName;

namespace {

// The total-money hook as this system sets it, so that it can tell later whether the hook is still
// its own.
struct TotalMoneyRequest {
    const SaveSystem* owner;
    int operator()() const { return owner->GetCurrentMoneyTotal(); }
};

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

bool SaveSystem::IsLegacySlotLikelyUsed(const SaveSlotData* slot) { return ::IsLegacySlotLikelyUsed(slot); }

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
    if (!HasPlayer()) {
        engine::Log::Warning("SaveSystem.Save was called without PlayerManager. Use SaveMetaData from Main Menu.");
        return;
    }
    if (!EnsureDataInitialized()) return;
    // Nothing of a dead player is collected: the write keeps the slot as last saved.
    if (IsPlayerDead()) {
        WriteToDisk(false);
        return;
    }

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
    CapturePlayerState(slot);
    slot.MarkAsSaved(engine::DateTime::Now());
    WriteToDisk(showMessage);
}

// A dead player written to the slot would die again at once on the next start, and the game-over
// screen's Load must find the game as it was before the death. The global part of the tree (the
// death count, the wallets, the options) is still written.
void SaveSystem::KeepStoredActiveSlot(engine::Json& tree) const {
    const std::string name(engine::EnumName(_data->ActiveSlotType));
    engine::Json* slots = tree.Find("SaveSlots");
    slots = slots ? slots->Find("Slots") : nullptr;
    if (!slots) return;
    const engine::SaveStore::LoadResult stored = engine::SaveStore::Current().Load(FileName);
    const engine::Json* saved = nullptr;
    if (stored.Loaded() && stored.tree.IsObject())
        if (const engine::Json* all = stored.tree.Find("SaveSlots"))
            if (const engine::Json* list = all->Find("Slots")) saved = list->Find(name);
    if (saved) {
        slots->Set(name, *saved);
        engine::Log::Info("[SaveSystem] the player is dead; the file keeps " + name + " as it was last saved");
    } else {
        // Never saved alive: the slot starts afresh rather than dead.
        slots->Erase(name);
        engine::Log::Info("[SaveSystem] the player is dead; " + name + " was never saved and is written fresh");
    }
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
            NoteFailedWrite();
            return;
        }
        engine::Log::Info("[SaveSystem] the original save file was kept as " + kept->filename().string());
    }
    _keepOriginalAs.clear();
    _data->SaveVersion = SaveData::CurrentVersion;
    engine::Json tree = SaveDataToJson(*_data);
    if (IsPlayerDead()) KeepStoredActiveSlot(tree);
    if (!store.Save(FileName, tree)) {
        // The store kept the previous file whole; nothing was saved, so "saved" is not announced.
        engine::Log::Warning("[SaveSystem] the save file could not be written");
        NoteFailedWrite();
        return;
    }
    _lastWriteFailed = false;
    for (const auto& f : OnSave.InvokeGuarded(showMessage))
        engine::Log::Warning("[SaveSystem] " + ListenerName(f.handler) + " failed after a save: " + f.what);
}

void SaveSystem::NoteFailedWrite() {
    _lastWriteFailed = true;
    for (const auto& f : OnSaveFailed.InvokeGuarded())
        engine::Log::Warning("[SaveSystem] " + ListenerName(f.handler) + " failed after a failed save: " + f.what);
}
