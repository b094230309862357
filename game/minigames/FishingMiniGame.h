#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/inventory/Consumable.h"
#include "game/minigames/FishingCatch.h"
#include "game/minigames/FishingChase.h"
#include "game/minigames/FishingFish.h"
#include "game/minigames/FishingReel.h"
#include "game/minigames/FishingState.h"
#include "game/minigames/FishingTackle.h"
#include "game/minigames/FishingTension.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/MiniGameUI.h"
#include "game/monetisation/AdPlacementTypes.h"

class Item;
class FishingData;
class FishingMiniGame;

// One line of the fishing screen's hint table: the phase, its text's key and how long a timed
// hint stays.
struct FishingStageHintData {
    static constexpr float DefaultShowDuration = 3.0f;
    FishingHintStage Stage = FishingHintStage::None;
    std::string HintText;
    float ShowDuration = DefaultShowDuration;
};

// The fishing screen: the drag area that steers the rod over the whole screen, a hint line that
// explains the phase (for the whole phase until the slot's first fish is landed, for a few seconds
// after), and the exit button, shown while the phase lets the player leave.
class FishingMiniGameUI : public MiniGameUI {
public:
    static constexpr const char* ExitLabelKey = "Pause_Exit";
    static constexpr float DefaultHintFadeDuration = 0.25f;
    // The screen's exit button was pressed.
    static inline engine::Event<> OnExitMiniGameRequested;
    // Declared for listeners to come; nothing raises them.
    static inline engine::Event<FishingHintStage> OnFishingHintStageStarted;
    static inline engine::Event<FishingHintStage> OnFishingHintStageFinished;

    void SetParts(FishingRodControlInput* dragArea, engine::Image* dragImage, engine::GameObject* exitButton,
                  engine::Text* exitLabel, engine::Text* hint, engine::CanvasGroup* hintGroup = nullptr);
    void SetHintData(std::vector<FishingStageHintData> data) { _hintData = std::move(data); }
    void SetHintFadeDuration(float seconds) { _hintFadeDuration = seconds; }
    FishingRodControlInput* DragArea() const { return _dragArea.Get(); }
    engine::GameObject* ExitButton() const { return _exitButton.Get(); }
    engine::Text* Hint() const { return _hint.Get(); }
    engine::CanvasGroup* HintGroup() const { return _hintCanvasGroup.Get(); }
    FishingHintStage CurrentHintStage() const { return _currentHintStage; }
    bool IsHintTimed() const { return _hintRoutine.IsRunning(); }
    bool IsRodControlShown() const;

    void BuildHintMap();
    void HandleHintStageStarted(FishingHintStage stage, bool isFirstFish);
    void HandleHintStageFinished(FishingHintStage stage);
    void ShowHint();
    void ShowHintPersistent() { ShowHint(); }
    engine::Routine ShowHintTemporaryRoutine(float duration);
    void HideHint();
    void HideHintInstant();
    void KillHintTween();

    // The drag area stops taking the finger (after the chase).
    void HideRodControl();
    void HandleExitVisibility(bool visible);
    void SetExitButtonVisible(bool visible) { HandleExitVisibility(visible); }
    void OnExitButtonPressed();
    void OnExitPressed() { OnExitButtonPressed(); }

    void StartHook() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void FadeHint(float to, bool deactivateAtEnd);

    engine::Ref<FishingRodControlInput> _dragArea;
    engine::Ref<engine::Image> _dragImage;
    engine::Ref<engine::GameObject> _exitButton;
    engine::Ref<engine::Text> _exitLabel;
    engine::Ref<engine::Text> _hint;
    engine::Ref<engine::CanvasGroup> _hintCanvasGroup;
    float _hintFadeDuration = DefaultHintFadeDuration;
    std::vector<FishingStageHintData> _hintData;
    std::map<FishingHintStage, FishingStageHintData> _hintDataMap;
    engine::RoutineHandle _hintRoutine;
    engine::TweenHandle _hintTween;
    FishingHintStage _currentHintStage = FishingHintStage::None;
};

// An ice hole: a visit opens a close-up on it without pausing the world and runs fish after fish
// through the chase, the reel and the catch until a fish is landed or the player leaves. It can be
// fished again and again; nothing of a running visit is saved, only the slot's fishing record.
class FishingMiniGame : public MiniGame {
public:
    static constexpr float DefaultDelayToStartFishing = 1.0f;
    static constexpr float DefaultShowRodDuration = 0.5f;
    static constexpr float DefaultShowRodOffsetZ = -1.0f;
    // Seconds after a visit before the hole can be focused again.
    static constexpr float ReenableDelay = 2.0f;
    static constexpr float ExitInterstitialDelay = 0.2f;
    static constexpr const char* StartCallName = "StartFishing";
    static constexpr const char* ReenableCallName = "EnableHole";
    static constexpr const char* MissThoughtKey = "Thought_FishCatchMiss";

    static inline engine::Event<bool> OnSetExitButtonVisible;
    static inline engine::Event<std::string> OnCallThought;
    static inline engine::Event<FishingHintStage> OnSuccessStage;
    static inline engine::Event<FishingHintStage> OnFailStage;
    static inline engine::Event<ConsumableTypes> OnFishCaught;
    // How a visit's end asks for its interstitial; tests put their own here.
    static inline std::function<bool(InterstitialPlacementTypes, float)> AskInterstitial;

    struct HoleParts {
        std::string fishingRodTemplate, fishingFloatTemplate, fishingLineTemplate;
        FishingTargetSpawner* targetSpawner = nullptr;
        FishingFollowEvaluator* followEvaluator = nullptr;
        FishingFishSelector* fishSelector = nullptr;
        FishingTensionController* tensionController = nullptr;
        FishingTensionWorldPresenter* tensionWorldPresenter = nullptr;
        // The game's when empty.
        FishingTensionConfigPtr tensionConfig;
        const Item* fishingRodItem = nullptr;
        const Item* fishingBaitItem = nullptr;
        engine::Transform* fishingRodContainer = nullptr;
        engine::Transform* fishingFloatContainer = nullptr;
        engine::Transform* fishingLineContainer = nullptr;
        std::vector<engine::Transform*> fishDropPoints;
    };
    FishingMiniGame();
    void SetHoleParts(const HoleParts& parts);
    void SetTimings(float delayToStartFishing, float showRodDuration, float showRodOffsetZ);

    // State for dumps and checks.
    bool IsActive() const { return _isActive; }
    int SessionVersion() const { return _sessionVersion; }
    FishingHintStage CurrentPhase() const;
    const FishingCatchContext& CatchContext() const { return *_currentCatchContext; }
    FishingRodController* Rod() const { return _fishingRod.Get(); }
    FishingFloatController* Float() const { return _fishingFloat.Get(); }
    FishingLineRenderer* Line() const { return _fishingLine.Get(); }
    FishingFishSelector* Selector() const { return _fishSelector.Get(); }
    FishingTargetSpawner* Spawner() const { return _targetSpawner.Get(); }
    FishingFollowEvaluator* Evaluator() const { return _followEvaluator.Get(); }
    FishingChaseState* ChaseState() const { return _chaseState.get(); }
    FishingTensionState* TensionState() const { return _tensionState.get(); }
    FishingCatchState* CatchState() const { return _catchState.get(); }
    FishingTensionController* TensionController() const { return _tensionController.Get(); }
    FishingTensionWorldPresenter* TensionPresenter() const { return _tensionWorldPresenter.Get(); }
    engine::Transform* RodContainer() const { return _fishingRodContainer.Get(); }
    engine::Vector3 RodDefaultPosition() const { return _fishingRodDefaultPosition; }
    bool IsStartPending() const { return IsInvoking(StartCallName); }
    bool IsReenablePending() const { return IsInvoking(ReenableCallName); }
    // The open visit's screen; null between visits.
    FishingMiniGameUI* FishingUI() const;

    bool TryToEnterMiniGame() override;
    void FinishMiniGame() override;
    void ClearMiniGameProgress() override;
    void StartHook() override;

    bool NeedsCheck();
    bool IsFirstCaughtFish() const;
    void ChangeState(std::shared_ptr<IFishingState> newState);
    void RefreshExitAvailability();
    void RollCurrentFish();
    bool EnsureCatchContext();
    engine::Transform* GetNextFishDropPoint();

    void OnChaseSuccess();
    void OnChaseFail();
    void OnTensionSuccess();
    void OnTensionFail();
    void OnCatchFinished();

    void ApplyFishingAttemptCost(bool isSuccess);
    void ApplyFishingRodConditionLoss(float conditionLoss);
    void ApplyFishingBaitLoss(int baitLoss);
    void SaveFishingFailedAttempt();
    void SaveCatchedFish();

    void OnDrag(engine::Vector2 delta);
    void HandleExitRequested();
    void OnExitMiniGame();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void DelayedStart(int version);
    void CleanupFishingSessionRuntime();
    void CleanupSpawnedFishingObjects();
    void Thought(const std::string& key);
    // The slot's record, made when missing; null (after the warning) without a save tree.
    FishingData* Record();

    std::string _fishingRodTemplate, _fishingFloatTemplate, _fishingLineTemplate;
    engine::Ref<FishingTargetSpawner> _targetSpawner;
    engine::Ref<FishingFollowEvaluator> _followEvaluator;
    engine::Ref<FishingTensionController> _tensionController;
    engine::Ref<FishingTensionWorldPresenter> _tensionWorldPresenter;
    FishingTensionConfigPtr _tensionConfig;
    engine::Ref<FishingFishSelector> _fishSelector;
    float _delayToStartFishing = DefaultDelayToStartFishing;
    float _showRodDuration = DefaultShowRodDuration;
    float _showRodOffsetZ = DefaultShowRodOffsetZ;
    const Item* _fishingRodItem = nullptr;
    const Item* _fishingBaitItem = nullptr;
    engine::Ref<engine::Transform> _fishingRodContainer;
    engine::Ref<engine::Transform> _fishingFloatContainer;
    engine::Ref<engine::Transform> _fishingLineContainer;
    std::vector<engine::Ref<engine::Transform>> _fishDropPoints;

    std::shared_ptr<FishingCatchContext> _currentCatchContext;
    engine::Ref<FishingFloatController> _fishingFloat;
    engine::Ref<FishingRodController> _fishingRod;
    engine::Ref<FishingLineRenderer> _fishingLine;
    // Shared, so a phase whose outcome ends the visit outlives the call it is in.
    std::shared_ptr<IFishingState> _currentState;
    std::shared_ptr<FishingChaseState> _chaseState;
    std::shared_ptr<FishingTensionState> _tensionState;
    std::shared_ptr<FishingCatchState> _catchState;
    engine::Vector3 _fishingRodDefaultPosition{};
    engine::TweenHandle _rodTween;
    int _sessionVersion = 0;
    // The overlay the visit subscribed to, so the same one is unsubscribed.
    engine::Ref<MiniGameUI> _subscribedUI;
    engine::Ref<FishingRodControlInput> _subscribedDrag;
};
