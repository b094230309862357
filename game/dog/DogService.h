#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "game/dog/DogState.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

class AIController;
class DogConfig;
class DogSaveData;
class SaveData;

// The one owner of the dog's model, for the whole run: its state, health and stamina, the single
// active task, taming, name, skin and remembered poses. It holds the active slot's dog record
// itself, not a copy, so every change is already in the save tree and reaches the file with the
// next save anyone makes; the service never saves. Only the task and the minutes of the last
// search and hunt live here alone.
//
// While the feature is switched off, or before a record is bound, every query answers false, 0 or
// an empty text and every command does nothing, unless its comment says otherwise.
class DogService : public SingletonBehaviourDontDestroy<DogService> {
public:
    // Thought keys the callers turn into the player's thought line.
    static constexpr const char* DogNeedsHelpThoughtKey = "Thought_DogNeedsHelp";
    static constexpr const char* DogNeedsFoodThoughtKey = "Thought_DogNeedsFood";
    static constexpr const char* DogNoFeedingResourceThoughtKey = "Thought_DogNoFoodToFeed";
    static constexpr const char* DogTooFullToEatThoughtKey = "Thought_DogTooFullToEat";
    static constexpr const char* DogNoSearchTargetThoughtKey = "Thought_DogNoSearchTarget";
    static constexpr const char* DogNoHuntTargetThoughtKey = "Thought_DogNoHuntTarget";
    static constexpr const char* DogSearchCooldownThoughtKey = "Thought_DogSearchCooldown";
    static constexpr const char* DogHuntCooldownThoughtKey = "Thought_DogHuntCooldown";
    static constexpr const char* DefaultFallbackName = "Пёс";
    static constexpr int DefaultMaxNameLength = 16;
    // "Never" for the recorded start minutes.
    static constexpr std::int32_t NeverStarted = std::numeric_limits<std::int32_t>::min();

    // On every change of the state; again (unchanged) when a task ends and on every load.
    static inline engine::Event<DogState> OnDogStateChanged;
    // The dog's pose on a scene: after taming, waiting, exhaustion, a pose report and a load.
    static inline engine::Event<SceneNames, engine::Vector3, engine::Vector3> OnDogTransformChanged;
    static inline engine::Event<> OnDogTamed;
    // A feeding of the tamed dog completed.
    static inline engine::Event<> OnDogFed;
    static inline engine::Event<const std::string&> OnDogNameChanged;
    static inline engine::Event<float> OnDogHealthChanged;
    static inline engine::Event<float> OnDogStaminaChanged;
    static inline engine::Event<> OnDogWaiting;
    static inline engine::Event<> OnDogFollowing;
    static inline engine::Event<> OnDogExhausted;
    static inline engine::Event<> OnDogRestored;
    static inline engine::Event<> OnDogTamingRequested;
    static inline engine::Event<> OnDogRecoveryRequested;
    static inline engine::Event<> OnDogEditRequested;
    static inline engine::Event<bool> OnDogGlobalUnlockChanged;
    static inline engine::Event<int> OnDogFreeRenamesChanged;
    static inline engine::Event<int> OnDogSkinChanged;
    // The running task must stop at once.
    static inline engine::Event<> OnDogTaskCancelled;
    static inline engine::Event<DogActiveTaskType> OnDogActiveTaskChanged;
    // A loss of health of the tamed dog: the reason, the amount and whether it reached 0.
    static inline engine::Event<DogHealthChangeReason, float, bool> OnDogDamaged;
    static inline engine::Event<float, bool> OnDogHealthDrainedByEmptyStamina;
    // Once-per-slot milestones (and the two tamings) for the analytics.
    static inline engine::Event<> OnDogAnalyticsFirstInterest;
    static inline engine::Event<> OnDogAnalyticsTamedByIap;
    static inline engine::Event<> OnDogAnalyticsTamedByResources;
    static inline engine::Event<> OnDogAnalyticsFirstFed;
    static inline engine::Event<> OnDogAnalyticsFirstExhausted;
    static inline engine::Event<> OnDogAnalyticsFirstRecovered;

    // ----- settings of the scene object -----------------------------------------------------------
    void SetConfig(std::shared_ptr<const DogConfig> config) { _config = std::move(config); }
    // The feature's master switch (on by default); nothing in the game changes it.
    void SetSystemEnabled(bool enabled);

    // ----- queries ---------------------------------------------------------------------------------
    const DogConfig* Config() const { return _config.get(); }
    DogSaveData* Data() const { return _saveData.get(); }
    bool IsSystemEnabled() const { return _isSystemEnabled; }
    bool IsInitialized() const;
    DogState State() const;
    bool IsTamed() const;
    bool IsAvailableUntamed() const;
    bool IsExhausted() const;
    // The purchase flag of the whole save (every slot), whatever the switch says.
    bool IsDogUnlockedGlobally() const;
    bool HasAssignedName() const;
    int RemainingFreeRenames() const;
    float CurrentHealth() const;
    float CurrentStamina() const;
    int CurrentSkinNumber() const;
    std::string CurrentName() const;
    std::string GetFallbackName() const;
    // The scene the dog is on; binds the record first.
    SceneNames CurrentScene() { return GetCurrentScene(); }
    SceneNames GetCurrentScene();
    DogActiveTaskType ActiveTaskType() const { return _activeTaskType; }
    bool IsBusy() const { return _activeTaskType != DogActiveTaskType::None; }
    bool CanReceiveCommands() const;
    bool CanFollow() const { return CanReceiveCommands(); }
    bool CanWait() const { return CanReceiveCommands(); }
    bool CanStartFeeding() const;
    float GetStaminaNormalized() const;
    bool HasEnoughStamina(float cost) const;
    bool CanStartSearchBase(std::string& failureThoughtKey) const;
    bool CanStartHuntBase(std::string& failureThoughtKey) const;
    bool IsSearchOnCooldown() const;
    bool IsHuntOnCooldown() const;
    bool CanStartTamingFlow() const;
    bool ShouldShowDogPurchaseButton() const;
    bool ShouldShowOwnedUnlockClaimButton() const;
    bool CanOpenEditWindow() const;
    bool CanStartRecoveryFlow() const;
    bool NeedsInitialName() const;
    bool CanRenameDog() const;
    bool CanRenameDogAny() const;
    bool HasDifferentRenameName(const std::string& dogName);
    int GetMaxNameLength() const;
    // The first GetMaxNameLength() UTF-16 units of the text, never half a character.
    std::string TrimToMaxLength(const std::string& dogName) const;
    std::string GetSuggestedName() const;
    bool IsDogSkinUnlocked(int skinNumber);
    bool CanStartCombatAssist(const AIController* attacker);
    bool CanStartCombatAssist(const AIController* attacker, const engine::Vector3* dogPositionOverride);
    bool CanCallDog(SceneNames playerScene, engine::Vector3 playerPosition) const;
    bool IsOnScene(SceneNames scene) { return scene == GetCurrentScene(); }
    bool IsWaitingOnAnotherScene(SceneNames playerScene);
    bool IsExhaustedOnAnotherScene(SceneNames playerScene);
    std::string GetDebugSummary();
    // The pose of the dog where its state puts it (see the comment in the source); false without one.
    bool TryGetScenePoseForState(SceneNames& scene, engine::Vector3& position, engine::Vector3& rotation);

    // ----- state -----------------------------------------------------------------------------------
    void TameDog();
    void SetAvailableUntamed();
    void SetFollowing();
    void SetWaiting(SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation);
    void RestoreFromExhausted();
    bool TryCallDog(SceneNames playerScene, engine::Vector3 playerPosition, engine::Vector3 playerEulerRotation,
                    std::string& failureThoughtKey);

    // ----- tasks -----------------------------------------------------------------------------------
    bool TryBeginActiveTask(DogActiveTaskType taskType);
    void CompleteActiveTask(DogActiveTaskType taskType);
    void CancelActiveTask();
    void MarkSearchStarted();
    void MarkHuntStarted();

    // ----- stats -----------------------------------------------------------------------------------
    bool TryConsumeStamina(float cost);
    void ChangeStamina(float delta);
    void RestoreStamina(float amount);
    void ChangeHealth(float delta, SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation,
                      DogHealthChangeReason reason = DogHealthChangeReason::Unknown);
    void ApplyPlayerDamage(float rawDamage, SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation);

    // ----- location, flows, names, skins, purchase, reports ------------------------------------------
    void SetTransformAndScene(SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation);
    void MarkDogSeen();
    void RequestTamingFlow();
    void RequestEditFlow();
    void RequestRecoveryFlow();
    void SetDogName(const std::string& dogName);
    bool TryAssignInitialName(const std::string& dogName, std::string& appliedName);
    void RenameDog(const std::string& dogName);
    bool TryRenameDog(const std::string& dogName, std::string& appliedName);
    bool TryRenameDogByRewarded(const std::string& dogName, std::string& appliedName);
    bool TryUnlockDogSkin(int skinNumber);
    bool TrySetDogSkin(int skinNumber);
    void SetGlobalUnlockPurchased(bool isUnlocked);
    void TrackTamedByIapAnalytics();
    void TrackTamedByResourcesAnalytics();
    void TrackSuccessfulFeedingAnalytics();
    void NotifyDogFed();

    // ----- the listeners -----------------------------------------------------------------------------
    void OnLoadSave(SaveData& data);
    void OnNewMinute(int minute);
    void OnStartSceneTransition();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);
    bool Enabled() const { return _isSystemEnabled; }
    bool Bound() const { return _isSystemEnabled && _saveData; }
    bool IsTamedState(DogState state) const;
    bool IsCommandableState(DogState state) const;
    // Binds the active slot's record (or one of no save) and completes it.
    void EnsureRuntimeData();
    void SetState(DogState state);
    void SetExhausted(SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation);
    void ClearActiveTask();
    void ResetActiveTaskToBaseState();
    void RaiseTransformChanged();
    void NotifySystemDisabled();
    // The trimmed, cut candidate; false when nothing of it is left.
    bool TryNormalizeName(const std::string& dogName, std::string& normalized) const;
    bool IsDifferentFromCurrentName(const std::string& normalized) const;
    bool IsCooldownRunning(std::int32_t startedAt, std::int32_t cooldownMinutes) const;
    // Repairs what the bound record held that the settings cannot use, each logged.
    void RepairBoundRecord();
    static bool TryGetPlayerPose(engine::Vector3& position, engine::Vector3& rotation);

    std::shared_ptr<const DogConfig> _config;
    bool _isSystemEnabled = true;
    std::shared_ptr<DogSaveData> _saveData;
    DogActiveTaskType _activeTaskType = DogActiveTaskType::None;
    std::int32_t _lastSearchStartMinute = NeverStarted;
    std::int32_t _lastHuntStartMinute = NeverStarted;
    bool _isSubscribed = false;
};
