#pragma once
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/shell/save/SaveSlotTypes.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

namespace engine {
class Json;
}

class SaveData;
class SaveSlotData;
class TutorialData;
class DifficultyData;
class DifficultySettingsSO;

// The one reader and writer of the save file (its parts: see SaveSystem.cpp). It keeps the whole
// save tree in memory, reads it when the process starts and again at the start of every gameplay
// scene, brings old files up to the current format, hands the tree to every feature when a
// gameplay scene starts, collects the features' state before a gameplay save, and keeps the five
// game slots.
//
// While a loaded game is still being applied, and after a load failed, every write is refused
// without a message, so that a half-applied or broken state never reaches the file:
//
//   Idle       nothing to apply; writes allowed.
//   Restoring  from the start of a scene (or a slot load) until every OnLoadSave listener ran, the
//              player was placed and every registered restore step completed.
//   Failed     a listener, the placement or a restore step failed; the main menu is loaded and
//              only a later successful read of the file (a slot load, or the menu's slot choice,
//              which reads the file again first) leaves this state.
class SaveSystem : public SingletonBehaviourDontDestroy<SaveSystem> {
public:
    // The save store's entry for the tree.
    static constexpr const char* FileName = "Kelvaro.Quillmere";

    // Raised before a gameplay save collects state: each listener copies its runtime state into its
    // record of the active slot. A listener that throws stops the save (the file keeps the last
    // consistent state).
    static inline engine::Event<> OnPrepareToSave;
    // Raised when a gameplay scene starts, with the tree to apply. Listeners run one by one; the
    // first that throws fails the load and the later ones are not called.
    static inline engine::Event<SaveData&> OnLoadSave;
    // Raised after the load listeners ran and the player was placed.
    static inline engine::Event<> OnPlayerStateLoaded;
    // Raised after every write of the file, with whether a "saved" message should show.
    static inline engine::Event<bool> OnSave;
    // Raised when a write of the file failed (a full or read-only disk, a data folder that cannot
    // be made): the file keeps its last good state, and the player is told.
    static inline engine::Event<> OnSaveFailed;

    // ----- the tree ------------------------------------------------------------------------------

    SaveData* Data() const { return _data.get(); }
    // The active slot: the usual way features reach their per-slot record. nullptr only without a
    // tree.
    SaveSlotData* SaveSlot() const;
    TutorialData* Tutorial() const;
    DifficultyData* Difficulty() const;
    const DifficultySettingsSO* DifficultySettings() const { return _difficultySettings.get(); }
    // True while the active slot's tutorial is not completed.
    bool IsActiveTutorial() const;
    // The running save system's IsActiveTutorial(); false while there is none.
    static bool IsTutorialActive();

    // A value read from the file was changed while the game applied it (ReportSaveRepair): the
    // file's original is copied aside before the next write over it, unless it already will be.
    void KeepOriginalBeforeNextWrite();

    bool IsRestoringLoadedSave() const { return _isRestoringLoadedSave; }
    // True while the loaded save's handlers run (OnLoadSave, the player's placement and
    // OnPlayerStateLoaded): what a handler re-raises from a record then is restored state, not
    // something the player just did. The restore as a whole may stay open longer.
    bool IsApplyingLoadedSave() const { return _isApplyingLoadedSave; }
    bool HasFailedLoad() const { return _hasFailedLoad; }

    // ----- saving --------------------------------------------------------------------------------

    // The gameplay save of the game's events (scene moves, milestones, sleep, purchases...).
    // Ignored when saving is disabled, in a Test build while the sound setting is off, and while a
    // load is applied or has failed.
    void Save(bool showMessage);
    // The gameplay save of the pause menu: the same without the build and sound condition.
    void SaveFromPause();
    // Writes the tree as it stands, without collecting gameplay state (main menu, achievements,
    // leaderboard, tokens, slot choice).
    void SaveMetaData(bool showMessage);
    // The one write of the file.
    void WriteToDisk(bool showMessage);
    // Whether the last write tried failed: what the game held since the last good write (if any)
    // is not on disk. The front ends end such a run with their own exit status.
    bool LastWriteFailed() const { return _lastWriteFailed; }
    bool ShouldRejectWrite(std::string_view entryPoint) const;
    // Rejected writes are expected while a load is applied; they are not worth a line.
    void LogRejectedWrite(std::string_view) const {}

    // ----- loading -------------------------------------------------------------------------------

    // (Re)reads the file into the tree; a file that cannot be read is moved aside and a new game
    // begins. Always true.
    bool TryLoadData();
    // The start of a gameplay scene (from its GameController): applies the tree.
    void OnLoadScene();

    // Restore steps that finish after the scene started (the clock, animal spawning, the vehicle
    // pose) hold the load open: register in the OnLoadSave handler, and after the deferred work
    // call Complete in every case (Fail first if the work threw). Register answers false when no
    // restore is under way; the caller then neither completes nor fails.
    bool RegisterLoadRestoreOperation(std::string_view source);
    void CompleteLoadRestoreOperation(std::string_view source);
    void FailLoadRestoreOperation(std::string_view source, std::string_view error);
    void FailLoadRestoreOperation(std::string_view source, const std::exception& exception);
    void TryCompleteLoadedSaveRestore();
    void BeginLoadedSaveRestore();
    void MarkLoadFailed(std::string_view reason, std::string_view error);
    void ReturnToMainMenuAfterLoadFailure();
    // Whether the scene load under way follows the player's death; cleared by the read.
    bool ConsumeLoadAfterDeathRequest();

    // ----- slots and scenes ----------------------------------------------------------------------

    // The main menu's slot choice. After a failed load it first reads the file again and leaves
    // the failed state, so that the player can pick another slot; nothing half-applied is written.
    void SetActiveSlot(SaveSlotTypes slotType, bool saveToDisk);
    // nullptr only when there is no tree.
    SaveSlotData* GetSlot(SaveSlotTypes slotType) const;
    // Replaces the slot by a fresh one; when it was the active slot, the most recently saved other
    // slot becomes active (the earlier slot on equal dates).
    // Recovers from a failed load like SetActiveSlot.
    void ClearSlot(SaveSlotTypes slotType, bool saveToDisk);
    // Loads the active slot: per-scene services forgotten, then after 0.1 s the file re-read and the
    // slot's scene loaded.
    void PrepareToLoadGameScene(bool isLoadAfterDeath);
    // Forgets the per-scene services before a scene change.
    static void ClearInstances();
    // The scene to load for the slot's location: the location itself, or SCENE_01 when it has no
    // scene file (logged with the location's name). The slot's records are left as they are; the
    // player then starts at SCENE_01's start point, since the saved place and the arrival belong
    // to the missing scene.
    SceneNames LoadableLocation(SceneNames location);
    // A new save: the file deleted and a fresh tree.
    void ClearSave();
    void ClearTutorialSave();

    // A slot holds a game by the look of it (old files had no reliable flag).
    static bool IsLegacySlotLikelyUsed(const SaveSlotData* slot);

    // ----- money ---------------------------------------------------------------------------------

    int GlobalMoney() const;
    int SlotMoney() const;
    // The two wallets together, held at the ends of the int range (a file may hold wallets whose
    // sum does not fit).
    int Money() const;
    // The spendable total; 0 without a tree.
    int GetCurrentMoneyTotal() const;
    void OnGettingSlotContainerMoney(int count);
    void OnGettingRewardedMoney(int count);
    void OnGettingInAppMoney(int count);
    void OnGettingTaskMoney(int count);
    void OnGettingLevelUpMoney(int count);
    void OnDecreaseMoney(int count);

    // ----- settings of the scene object ----------------------------------------------------------

    void SetSaveDisabled(bool disabled) { _isSaveDisabled = disabled; }
    void SetDifficultySettings(std::shared_ptr<const DifficultySettingsSO> settings) {
        _difficultySettings = std::move(settings);
    }

    // The tree in memory as the file would hold it (developer tools).
    engine::Json DumpData() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Closing the window, quitting or leaving the game's window would lose everything since the
    // last event that saved: the pause menu's save runs then, when the save system is idle and a
    // location is running.
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;

protected:
    void AfterInit() override;

private:
    bool EnsureDataInitialized();
    void CreateNewDataAfterUnreadableSave(const std::string& error, bool isKeptAside);
    void SaveGameplayData(bool showMessage);
    // While the scene's player is dead, writes keep the active slot as the file holds it.
    void KeepStoredActiveSlot(engine::Json& tree) const;
    void LoadSaveData();
    // The player in the slot (SaveSystemPlayer.cpp): whether one runs, its pose and health into
    // the slot, and its placement after a load.
    bool HasPlayer() const;
    // The scene's player is dead (health at 0).
    static bool IsPlayerDead();
    void CapturePlayerState(SaveSlotData& slot) const;
    void SetPlayerPosition();
    void DelayedLoadScene();
    void EndLoadedSaveRestore();
    // In the main menu after a failed load: the tree is read again from the file and writes are
    // allowed again.
    void RecoverFromFailedLoadInMenu();
    // A slot change may go ahead: the file read again after a failed load, no write refused, and
    // slotType one of the five slots (each refusal logged under the operation's name).
    bool BeginSlotChange(const char* operation, SaveSlotTypes slotType);
    void AnnounceMoney() const;
    void SaveOnLeavingTheGame();
    void NoteFailedWrite();
    // The income and spending events of the game routed to the wallets (SaveSystemMoneyRouting.cpp).
    void SubscribeMoneyEvents();
    void UnsubscribeMoneyEvents();

    bool _isSaveDisabled = false;
    std::shared_ptr<const DifficultySettingsSO> _difficultySettings;

    std::shared_ptr<SaveData> _data;
    bool _isRestoringLoadedSave = false;
    bool _hasFailedLoad = false;
    bool _isSynchronousLoadRestoreCompleted = false;
    bool _isApplyingLoadedSave = false;
    int _pendingLoadRestoreOperations = 0;
    bool _isLoadAfterDeathRequested = false;
    // Set when the slot's location had no scene file: the next placement uses the start point.
    bool _placeAtStartPoint = false;
    // Set when the file on disk needed repairs to be read or came from a newer version: its
    // original is copied aside under this label before the first write over it.
    std::string _keepOriginalAs;
    bool _lastWriteFailed = false;
};
