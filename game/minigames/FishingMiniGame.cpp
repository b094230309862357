/*
 * Runs a visit to a fishing hole and the hint line and exit button of its screen. Entering checks
 * needs and inventory, waits a moment, then sets out rod, float and line and builds three phases;
 * Update ticks the current one, and its callbacks lead from chase to reel to landing, or back to a
 * new chase after a miss. The phases share one catch context, which holds the rolled fish. Screen
 * and hole speak to each other through static events, bound while they are enabled. The endings
 * here meet in FinishMiniGame, which tears the session down before the base class finishes.
 */
#include "game/minigames/FishingMiniGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryManager.h"
#include "game/minigames/FishingData.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/EnergyController.h"
#include "game/player/HungerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/TemperatureController.h"
#include "game/player/ThirstController.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

// --- the screen ------------------------------------------------------------------------------

void FishingMiniGameUI::SetParts(FishingRodControlInput* dragArea, engine::Image* dragImage,
                                 engine::GameObject* exitButton, engine::Text* exitLabel, engine::Text* hint,
                                 engine::CanvasGroup* hintGroup) {
    _dragArea = dragArea;
    _dragImage = dragImage;
    _exitButton = exitButton;
    _exitLabel = exitLabel;
    _hint = hint;
    _hintCanvasGroup = hintGroup;
    // Hidden until a phase that may be left begins.
    if (exitButton) exitButton->SetActive(false);
}

bool FishingMiniGameUI::IsRodControlShown() const {
    const engine::Image* image = _dragImage.Get();
    return image && image->enabled();
}

void FishingMiniGameUI::HideRodControl() {
    // Without its image the area takes no pointer events.
    if (auto* image = _dragImage.Get()) image->SetEnabled(false);
}

void FishingMiniGameUI::HandleExitVisibility(bool visible) {
    if (auto* button = _exitButton.Get()) button->SetActive(visible);
}

void FishingMiniGameUI::OnExitButtonPressed() {
    if (OnExitMiniGameRequested.HasListeners()) OnExitMiniGameRequested.Invoke();
}

void FishingMiniGameUI::StartHook() {
    // The fishing screen has no header or rules; its own button says how to leave.
    MiniGameUI::StartHook();
    // Until this map is built a hint event finds no entry and is ignored.
    BuildHintMap();
    HideHintInstant();
    if (auto* area = _dragArea.Get()) area->gameObject()->SetActive(true);
    if (auto* image = _dragImage.Get()) image->SetEnabled(true);
    if (auto* label = _exitLabel.Get()) label->SetText(engine::Localized(ExitLabelKey));
}

// The first usable entry of a stage wins and later ones are only warned about. None is left out
// because _currentHintStage uses it for "no hint running".
void FishingMiniGameUI::BuildHintMap() {
    _hintDataMap.clear();
    for (const FishingStageHintData& entry : _hintData) {
        if (entry.Stage == FishingHintStage::None) continue;
        if (entry.HintText.empty()) {
            engine::Log::Warning("FishingMiniGameUI: the hint of stage " + std::string(engine::EnumName(entry.Stage)) +
                                 " has no text, it is skipped");
            continue;
        }
        if (_hintDataMap.count(entry.Stage)) {
            engine::Log::Warning("FishingMiniGameUI: duplicate hint data for stage " +
                                 std::string(engine::EnumName(entry.Stage)));
            continue;
        }
        _hintDataMap.emplace(entry.Stage, entry);
    }
}

void FishingMiniGameUI::HandleHintStageStarted(FishingHintStage stage, bool isFirstFish) {
    auto it = _hintDataMap.find(stage);
    // A stage without a hint returns before anything is touched, so a hint already on show keeps
    // its routine and its fade.
    if (it == _hintDataMap.end()) return;
    _currentHintStage = stage;
    // The old routine has to go before the new text is set: at the end of its wait it would call
    // HideHint and fade out a hint that is not its own.
    StopRoutine(_hintRoutine);
    _hintRoutine.Clear();
    KillHintTween();
    if (engine::Text* text = _hint.Get()) text->SetText(engine::Localized(it->second.HintText));
    // On the first fish the hint stays until its stage finishes; later it goes by itself after
    // ShowDuration. The switch is fixed for a visit, since both phases get it when they are built.
    if (isFirstFish)
        ShowHintPersistent();
    else if (isActiveAndEnabled())
        _hintRoutine = StartRoutine(ShowHintTemporaryRoutine(it->second.ShowDuration));
}

void FishingMiniGameUI::HandleHintStageFinished(FishingHintStage stage) {
    // Only the stage on show may hide the hint, so a finish that arrives after another stage has
    // started does nothing. A timed hint that has already faded still matches, and is simply faded
    // to 0 again.
    if (stage != _currentHintStage) return;
    _currentHintStage = FishingHintStage::None;
    StopRoutine(_hintRoutine);
    _hintRoutine.Clear();
    HideHint();
}

engine::Routine FishingMiniGameUI::ShowHintTemporaryRoutine(float duration) {
    ShowHint();
    // The wait starts together with the fade-in, not after it: with a duration of 3 seconds and a
    // fade of 0.5 the hint is fully opaque for about 2.5 seconds.
    co_await engine::WaitForSeconds{duration};
    HideHint();
    _hintRoutine.Clear();
}

// Callers make sure the group exists and kill the previous fade first. The fade starts from the
// alpha of the moment, so a hint caught at 0.4 goes on from there without a jump. The callbacks
// hold a Ref and test it on each use, because the group can be gone while the tween still runs.
void FishingMiniGameUI::FadeHint(float to, bool deactivateAtEnd) {
    engine::CanvasGroup* group = _hintCanvasGroup.Get();
    engine::Ref<engine::CanvasGroup> ref = group;
    _hintTween = engine::Tween::To([ref] { return ref.Get() ? ref.Get()->alpha() : 0.0f; },
                                   [ref](float a) {
                                       if (engine::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                                   },
                                   to, _hintFadeDuration);
    _hintTween->SetLink(group);
    if (deactivateAtEnd)
        _hintTween->OnComplete([ref] {
            if (engine::CanvasGroup* g = ref.Get()) g->gameObject()->SetActive(false);
        });
}

void FishingMiniGameUI::ShowHint() {
    engine::CanvasGroup* group = _hintCanvasGroup.Get();
    if (!group) return;
    KillHintTween();
    // A finished fade-out leaves the object inactive, so it must be switched on before its alpha
    // can be seen to rise.
    group->gameObject()->SetActive(true);
    FadeHint(1.0f, false);
}

void FishingMiniGameUI::HideHint() {
    if (!_hintCanvasGroup.Get()) return;
    // Without the kill, a fade-in still under way would pull the same alpha up while this one
    // pulls it down.
    KillHintTween();
    FadeHint(0.0f, true);
}

void FishingMiniGameUI::HideHintInstant() {
    KillHintTween();
    if (engine::CanvasGroup* group = _hintCanvasGroup.Get()) {
        // Alpha goes to 0 as well as the object going inactive, so that the next ShowHint fades in
        // from nothing.
        group->SetAlpha(0.0f);
        group->gameObject()->SetActive(false);
    }
}

void FishingMiniGameUI::KillHintTween() {
    if (_hintTween && _hintTween->IsActive()) _hintTween->Kill();
    _hintTween = nullptr;
}

// One list serves both directions, so whatever is bound is also unbound. The events are static and
// outlive this screen: an event added here is covered by OnDisable without further work. Chase and
// reel share the same two handlers, which tell them apart by the stage they pass.
void FishingMiniGameUI::Bind(bool on) {
    BindEvent(on, FishingMiniGame::OnSetExitButtonVisible, this, ENGINE_METHOD(FishingMiniGameUI::HandleExitVisibility));
    BindEvent(on, FishingTensionState::OnHintStageStarted, this, ENGINE_METHOD(FishingMiniGameUI::HandleHintStageStarted));
    BindEvent(on, FishingChaseState::OnHintStageStarted, this, ENGINE_METHOD(FishingMiniGameUI::HandleHintStageStarted));
    BindEvent(on, FishingTensionState::OnHintStageFinished, this, ENGINE_METHOD(FishingMiniGameUI::HandleHintStageFinished));
    BindEvent(on, FishingChaseState::OnHintStageFinished, this, ENGINE_METHOD(FishingMiniGameUI::HandleHintStageFinished));
}

void FishingMiniGameUI::OnEnable() { Bind(true); }

void FishingMiniGameUI::OnDisable() {
    // Listening ends first, so no hint event can start a new routine or fade after the running
    // ones are stopped.
    Bind(false);
    KillHintTween();
    StopRoutine(_hintRoutine);
    _hintRoutine.Clear();
}

// --- the hole --------------------------------------------------------------------------------

FishingMiniGame::FishingMiniGame() : _currentCatchContext(std::make_shared<FishingCatchContext>()) {
    _type = MiniGameTypes::Fishing;
    _pausesWorld = false;
}

void FishingMiniGame::SetHoleParts(const HoleParts& parts) {
    _fishingRodTemplate = parts.fishingRodTemplate;
    _fishingFloatTemplate = parts.fishingFloatTemplate;
    _fishingLineTemplate = parts.fishingLineTemplate;
    _targetSpawner = parts.targetSpawner;
    _followEvaluator = parts.followEvaluator;
    _fishSelector = parts.fishSelector;
    _tensionController = parts.tensionController;
    _tensionWorldPresenter = parts.tensionWorldPresenter;
    _tensionConfig = parts.tensionConfig ? parts.tensionConfig : FishingTensionConfig::Game();
    // The controller gets the same config that DelayedStart later hands to the reel phase, so both
    // work from one set of numbers.
    if (auto* controller = _tensionController.Get()) controller->SetConfig(_tensionConfig);
    _fishingRodItem = parts.fishingRodItem;
    _fishingBaitItem = parts.fishingBaitItem;
    _fishingRodContainer = parts.fishingRodContainer;
    _fishingFloatContainer = parts.fishingFloatContainer;
    _fishingLineContainer = parts.fishingLineContainer;
    _fishDropPoints.assign(parts.fishDropPoints.begin(), parts.fishDropPoints.end());
    // This is the rod's place at rest, to which the slide-in and the cleanup return it. It must be
    // read while the container is at rest; read in mid-slide, it would keep part of the offset for
    // good.
    if (auto* container = _fishingRodContainer.Get()) _fishingRodDefaultPosition = container->localPosition();
}

// The delay is read on entering, the other two when the rod is set out; a change after that counts
// from the next visit.
void FishingMiniGame::SetTimings(float delayToStartFishing, float showRodDuration, float showRodOffsetZ) {
    _delayToStartFishing = delayToStartFishing;
    _showRodDuration = showRodDuration;
    _showRodOffsetZ = showRodOffsetZ;
}

FishingHintStage FishingMiniGame::CurrentPhase() const {
    const IFishingState* state = _currentState.get();
    // The null test has to come first: outside a visit the three phase pointers are null too, and
    // an empty state would match the chase.
    if (!state) return FishingHintStage::None;
    if (state == _chaseState.get()) return FishingHintStage::Chase;
    if (state == _tensionState.get()) return FishingHintStage::Tension;
    if (state == _catchState.get()) return FishingHintStage::Catch;
    return FishingHintStage::None;
}

FishingMiniGameUI* FishingMiniGame::FishingUI() const { return dynamic_cast<FishingMiniGameUI*>(UI()); }

void FishingMiniGame::StartHook() {
    MiniGame::StartHook();
    if (auto* container = _fishingRodContainer.Get()) _fishingRodDefaultPosition = container->localPosition();
}

void FishingMiniGame::OnEnable() {
    MiniGame::OnEnable();
    BindEvent(true, FishingMiniGameUI::OnExitMiniGameRequested, this,
              ENGINE_METHOD(FishingMiniGame::HandleExitRequested));
}

void FishingMiniGame::OnDisable() {
    BindEvent(false, FishingMiniGameUI::OnExitMiniGameRequested, this,
              ENGINE_METHOD(FishingMiniGame::HandleExitRequested));
    MiniGame::OnDisable();
}

void FishingMiniGame::Update() {
    // During the start delay the visit is already active but has no phase, so nothing is ticked.
    if (!_isActive) return;
    // Held here: an outcome of this tick may end the visit and drop the phase.
    if (std::shared_ptr<IFishingState> state = _currentState) state->Tick();
}

void FishingMiniGame::Thought(const std::string& key) {
    if (OnCallThought.HasListeners()) OnCallThought.Invoke(engine::Localized(key));
}

bool FishingMiniGame::NeedsCheck() {
    PlayerManager* player = PlayerManager::Instance();
    // With no player there is no need to test, and the hole does not refuse.
    if (!player) return true;
    struct Need {
        const NeedController* need;
        const char* thought;
    };
    // The order is the priority: with warmth and thirst both at 0 only the temperature thought is
    // called, because the loop returns at the first empty need.
    const Need needs[] = {{player->TemperatureNeed(), "Thought_Temperature"},
                          {player->Thirst(), "Thought_Thirst"},
                          {player->Hunger(), "Thought_Hunger"},
                          {player->Energy(), "Thought_Energy"}};
    for (const Need& n : needs) {
        // Only an empty need refuses: a player near the end can still fish.
        if (n.need && n.need->Value() == 0.0f) {
            Thought(n.thought);
            return false;
        }
    }
    return true;
}

bool FishingMiniGame::TryToEnterMiniGame() {
    if (_isActive) return false;
    CancelInvoke(ReenableCallName);
    if (!NeedsCheck() || !InventoryCheck()) return false;
    // Set before the close-up and the start event, so a second attempt to enter made from within
    // them is turned away at the top.
    _isActive = true;
    OpenCloseUp();
    if (MiniGameUI* ui = UI()) {
        ui->AddOnExitMiniGamePressed(this, ENGINE_METHOD(FishingMiniGame::OnExitMiniGame));
        // The very objects subscribed to are remembered, so that cleanup unsubscribes from these
        // and need not look them up again.
        _subscribedUI = ui;
    }
    if (engine::GameObject* overlay = UIObject())
        if (auto* drag = overlay->GetComponentInChildren<FishingRodControlInput>(true)) {
            drag->OnDragDelta.Subscribe(this, ENGINE_METHOD(FishingMiniGame::OnDrag));
            _subscribedDrag = drag;
        }
    OnStartMiniGame.Invoke(_type);
    // Each visit gets its own number, and cleanup raises it once more: if entering makes it 7,
    // leaving makes it 8, and a start still carrying 7 returns without setting anything out.
    const int version = ++_sessionVersion;
    CancelInvoke(StartCallName);
    Invoke(StartCallName, _delayToStartFishing, [this, version] { DelayedStart(version); });
    return true;
}

void FishingMiniGame::DelayedStart(int version) {
    if (!_isActive || version != _sessionVersion) return;
    // No fish can bite here (none listed, or none with a weight): the selector has said why; the
    // visit ends before anything is set out or spent.
    if (!EnsureCatchContext()) {
        FinishMiniGame();
        return;
    }
    // Rod, float and line are set out in this order because the float needs the rod's tip and the
    // line needs the tips of both. A piece without template or container is left null, and the
    // code after it passes null on.
    engine::Transform* rodContainer = _fishingRodContainer.Get();
    if (engine::GameObject* rod = _fishingRodTemplate.empty() || !rodContainer
                                      ? nullptr
                                      : engine::Instantiate(_fishingRodTemplate, rodContainer)) {
        _fishingRod = rod->GetComponent<FishingRodController>();
        // The container jumps back by the offset and slides home: with a rest z of 0.2 and an
        // offset of -0.5 it starts at -0.3 and ends at 0.2.
        rodContainer->SetLocalPosition(_fishingRodDefaultPosition + engine::Vector3{0, 0, _showRodOffsetZ});
        _rodTween = engine::Tween::LocalMove(rodContainer, _fishingRodDefaultPosition, _showRodDuration);
        _rodTween->SetLink(rodContainer);
    }
    engine::Transform* rodTip = _fishingRod.Get() ? _fishingRod->RodTip() : nullptr;
    engine::Transform* floatContainer = _fishingFloatContainer.Get();
    if (engine::GameObject* go = _fishingFloatTemplate.empty() || !floatContainer
                                     ? nullptr
                                     : engine::Instantiate(_fishingFloatTemplate, floatContainer)) {
        _fishingFloat = go->GetComponent<FishingFloatController>();
        if (auto* f = _fishingFloat.Get()) f->Setup(rodTip, _showRodDuration, floatContainer->position().y);
    }
    engine::Transform* lineContainer = _fishingLineContainer.Get();
    if (engine::GameObject* go = _fishingLineTemplate.empty() || !lineContainer
                                     ? nullptr
                                     : engine::Instantiate(_fishingLineTemplate, lineContainer)) {
        _fishingLine = go->GetComponent<FishingLineRenderer>();
        if (auto* line = _fishingLine.Get())
            line->Setup(rodTip, _fishingFloat.Get() ? _fishingFloat->FloatTip() : nullptr);
    }
    // Read once for both phases. It holds for the whole visit, since a miss leaves the catch count
    // alone and a catch ends the visit.
    const bool first = IsFirstCaughtFish();
    _chaseState = std::make_shared<FishingChaseState>(
        _fishingFloat.Get(), _targetSpawner.Get(), _followEvaluator.Get(), _currentCatchContext, first,
        [this] { OnChaseSuccess(); }, [this] { OnChaseFail(); });
    FishingTensionState::Parts reel;
    reel.runner = this;
    reel.rod = _fishingRod.Get();
    reel.fishingFloat = _fishingFloat.Get();
    reel.line = _fishingLine.Get();
    reel.controller = _tensionController.Get();
    reel.presenter = _tensionWorldPresenter.Get();
    reel.config = _tensionConfig;
    reel.context = _currentCatchContext;
    reel.rodControlMultiplier = 1.0f;
    reel.onSuccess = [this] { OnTensionSuccess(); };
    reel.onFail = [this] { OnTensionFail(); };
    reel.isFirstCaughtFish = first;
    _tensionState = std::make_shared<FishingTensionState>(std::move(reel));
    // The drop point is passed as a function, so it is looked up when the landing asks for it and
    // not now, when the ice may look different.
    _catchState = std::make_shared<FishingCatchState>(
        this, _currentCatchContext, [this] { return GetNextFishDropPoint(); }, [this] { OnCatchFinished(); },
        FishingCatchState::DefaultFlightDuration, FishingCatchState::DefaultFlightArcHeight,
        FishingCatchState::DefaultFinishDelay);
    // Comes last because the callbacks switch to these same phase objects: all three must exist
    // before the first one is entered.
    ChangeState(_chaseState);
}

// The old phase leaves before the new one enters. Both may be the same object, as after a missed
// chase, and Exit followed by Enter then restarts it.
void FishingMiniGame::ChangeState(std::shared_ptr<IFishingState> newState) {
    if (std::shared_ptr<IFishingState> old = _currentState) old->Exit();
    _currentState = newState;
    if (newState) newState->Enter();
    RefreshExitAvailability();
}

void FishingMiniGame::RefreshExitAvailability() {
    // Read from _currentState and not from the phase just entered: should its Enter end the visit,
    // the state is null by now and the button is hidden.
    const bool canExit = _currentState && _currentState->CanExitEarly();
    if (OnSetExitButtonVisible.HasListeners()) OnSetExitButtonVisible.Invoke(canExit);
}

void FishingMiniGame::RollCurrentFish() {
    // Cleared before the selector is looked up, so a failed roll leaves no fish behind. Callers
    // find out through HasFishConfig.
    _currentCatchContext->Clear();
    FishingFishSelector* selector = _fishSelector.Get();
    if (!selector) {
        engine::Log::Error("FishingMiniGame: no fish selector at '" + (gameObject() ? gameObject()->name : "?") + "'.");
        return;
    }
    _currentCatchContext->SetFish(selector->SelectRandomFish());
}

bool FishingMiniGame::EnsureCatchContext() {
    if (!_currentCatchContext) _currentCatchContext = std::make_shared<FishingCatchContext>();
    // A fish already in the context is kept; only an empty context is rolled.
    if (!_currentCatchContext->HasFishConfig()) RollCurrentFish();
    return _currentCatchContext->HasFishConfig();
}

// Takes the first point in list order without an active child: if a fish still lies at point 0,
// point 1 is next. A fish that was removed or switched off frees its point. With all of them taken
// a random one is shared, and the result can be null if that entry's transform is gone.
engine::Transform* FishingMiniGame::GetNextFishDropPoint() {
    if (_fishDropPoints.empty()) {
        engine::Log::Error("FishingMiniGame: fish drop points are not assigned.");
        return nullptr;
    }
    for (const auto& ref : _fishDropPoints) {
        engine::Transform* point = ref.Get();
        if (!point) continue;
        bool taken = false;
        for (int i = 0; i < point->childCount() && !taken; ++i) {
            const engine::Transform* child = point->GetChild(i);
            taken = child && child->gameObject()->activeInHierarchy();
        }
        if (!taken) return point;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(_fishDropPoints.size()));
    return _fishDropPoints[static_cast<std::size_t>(pick)].Get();
}

void FishingMiniGame::OnChaseSuccess() {
    // The phase changes before the event goes out, so a listener already reads Tension from
    // CurrentPhase while the event names Chase, the stage that was won.
    ChangeState(_tensionState);
    if (FishingMiniGameUI* ui = FishingUI()) ui->HideRodControl();
    if (OnSuccessStage.HasListeners()) OnSuccessStage.Invoke(FishingHintStage::Chase);
}

void FishingMiniGame::OnChaseFail() {
    // A missed chase counts as a failed attempt but costs neither rod condition nor bait; those
    // are paid for a reel. It is counted before the roll, so it stands even if the visit ends
    // here.
    SaveFishingFailedAttempt();
    RollCurrentFish();
    // A chase without a fish would fail again at once, and again: with none left to roll the
    // visit ends instead.
    if (!_currentCatchContext->HasFishConfig()) {
        FinishMiniGame();
        return;
    }
    ChangeState(_chaseState);
    Thought(MissThoughtKey);
    if (OnFailStage.HasListeners()) OnFailStage.Invoke(FishingHintStage::Chase);
}

void FishingMiniGame::OnTensionSuccess() {
    // The price is taken when the reel is won, while the catch is recorded only once the landing
    // has finished.
    ApplyFishingAttemptCost(true);
    ChangeState(_catchState);
    if (OnSuccessStage.HasListeners()) OnSuccessStage.Invoke(FishingHintStage::Tension);
}

void FishingMiniGame::OnTensionFail() {
    SaveFishingFailedAttempt();
    // The cost is read from the fish in the context, so it must be paid before RollCurrentFish
    // replaces that fish.
    ApplyFishingAttemptCost(false);
    // Asked again after paying, since the reel may have used up what was needed to enter.
    if (!InventoryCheck()) {
        FinishMiniGame();
        return;
    }
    RollCurrentFish();
    if (!_currentCatchContext->HasFishConfig()) {
        FinishMiniGame();
        return;
    }
    ChangeState(_chaseState);
    if (OnFailStage.HasListeners()) OnFailStage.Invoke(FishingHintStage::Tension);
}

void FishingMiniGame::OnCatchFinished() {
    // The order of these three steps matters: saving reads the fish from the context, and clearing
    // it lets go of the landed fish, which the cleanup in FinishMiniGame would otherwise destroy
    // as an unlanded one.
    SaveCatchedFish();
    // The landed fish stays in the world as a pick-up.
    _currentCatchContext->Clear();
    FinishMiniGame();
}

void FishingMiniGame::ApplyFishingAttemptCost(bool isSuccess) {
    const FishingFishConfig* fish = _currentCatchContext->FishConfig.get();
    if (!fish) {
        engine::Log::Warning("FishingMiniGame: no fish config for fishing cost.");
        return;
    }
    // Only the rod's wear depends on the outcome; the bait is the same for both. With the record's
    // default values a reel costs 0.1 condition and 1 bait either way.
    ApplyFishingRodConditionLoss(isSuccess ? fish->FishingRodConditionLossOnSuccess : fish->FishingRodConditionLossOnFail);
    ApplyFishingBaitLoss(fish->FishingBaitLoss);
}

void FishingMiniGame::ApplyFishingRodConditionLoss(float conditionLoss) {
    // The catalogue checks that the number is finite but not its sign, so a negative loss is
    // stopped here and cannot mend the rod.
    if (conditionLoss <= 0.0f) return;
    PlayerManager* player = PlayerManager::Instance();
    if (InventoryManager* inventory = player ? player->Inventory() : nullptr)
        inventory->DecreaseConditionOfItem(_fishingRodItem, conditionLoss);
}

void FishingMiniGame::ApplyFishingBaitLoss(int baitLoss) {
    // Likewise a negative loss must not reach the inventory as a removal.
    if (baitLoss <= 0) return;
    PlayerManager* player = PlayerManager::Instance();
    if (InventoryManager* inventory = player ? player->Inventory() : nullptr)
        inventory->Remove(_fishingBaitItem, baitLoss, true);
}

// Gives the active slot's fishing record, creating it on first use. The slot keeps ownership, so
// the pointer is for immediate use and not for storing.
FishingData* FishingMiniGame::Record() {
    SaveSystem* saves = SaveSystem::Instance();
    std::shared_ptr<SaveSlotData> slot = saves && saves->Data() ? saves->Data()->ActiveSlot() : nullptr;
    if (!slot) {
        engine::Log::Warning("FishingMiniGame: Fishing save data is not available.");
        return nullptr;
    }
    if (!slot->Fishing) slot->Fishing = std::make_shared<FishingData>();
    return slot->Fishing.get();
}

void FishingMiniGame::SaveFishingFailedAttempt() {
    if (FishingData* record = Record()) record->AddFailedAttempt();
}

void FishingMiniGame::SaveCatchedFish() {
    const FishingFishConfig* fish = _currentCatchContext->FishConfig.get();
    if (!fish) {
        engine::Log::Warning("FishingMiniGame: no fish config in catch context.");
        return;
    }
    FishingData* record = Record();
    if (!record) return;
    record->AddCatchedFish(fish->FishType);
    // Raised after the record is written, so a listener that reads the save finds this fish
    // counted. Without a slot there is no record and no event.
    if (OnFishCaught.HasListeners()) OnFishCaught.Invoke(fish->FishType);
}

// Looks at the slot directly instead of through Record(), so that merely asking does not create a
// record. With no slot or no record yet, the answer is yes.
bool FishingMiniGame::IsFirstCaughtFish() const {
    SaveSystem* saves = SaveSystem::Instance();
    std::shared_ptr<SaveSlotData> slot = saves && saves->Data() ? saves->Data()->ActiveSlot() : nullptr;
    if (!slot || !slot->Fishing) return true;
    return slot->Fishing->CatchedFishCount <= 0;
}

void FishingMiniGame::OnDrag(engine::Vector2 delta) {
    // Drags steer the rod in the chase only; in the start delay, the reel and the landing they are
    // dropped.
    if (!_isActive || !_currentState || _currentState != _chaseState) return;
    if (auto* rod = _fishingRod.Get()) rod->AddInput(delta);
}

void FishingMiniGame::HandleExitRequested() {
    // The request comes over a static event that every enabled hole hears. Only a hole with a
    // phase that may be left acts on it; during the start delay there is none.
    if (_currentState && _currentState->CanExitEarly()) FinishMiniGame();
}

// Unlike HandleExitRequested, this way out does not ask the phase.
void FishingMiniGame::OnExitMiniGame() { FinishMiniGame(); }

void FishingMiniGame::CleanupSpawnedFishingObjects() {
    // The slide must stop before the container is put back, or its next step would move the rod
    // away again.
    if (_rodTween) _rodTween->Kill();
    _rodTween = nullptr;
    if (auto* container = _fishingRodContainer.Get()) container->SetLocalPosition(_fishingRodDefaultPosition);
    for (engine::Component* piece : {static_cast<engine::Component*>(_fishingFloat.Get()),
                                     static_cast<engine::Component*>(_fishingLine.Get()),
                                     static_cast<engine::Component*>(_fishingRod.Get())})
        if (piece && piece->gameObject()) {
            // Switched off first, so the piece is out of sight at once, whenever the destruction
            // itself takes effect.
            piece->gameObject()->SetActive(false);
            engine::Destroy(piece->gameObject());
        }
    _fishingFloat = nullptr;
    _fishingLine = nullptr;
    _fishingRod = nullptr;
}

void FishingMiniGame::ClearMiniGameProgress() { CleanupSpawnedFishingObjects(); }

void FishingMiniGame::CleanupFishingSessionRuntime() {
    ++_sessionVersion;
    CancelInvoke(StartCallName);
    if (MiniGameUI* ui = _subscribedUI.Get()) ui->RemoveOnExitMiniGamePressed(this, ENGINE_METHOD(FishingMiniGame::OnExitMiniGame));
    if (FishingRodControlInput* drag = _subscribedDrag.Get())
        drag->OnDragDelta.Unsubscribe(this, ENGINE_METHOD(FishingMiniGame::OnDrag));
    _subscribedUI = nullptr;
    _subscribedDrag = nullptr;
    // The phase leaves while rod, float, line and hooked fish still exist, since they are
    // destroyed further down. The local pointer keeps it alive through its own Exit.
    if (std::shared_ptr<IFishingState> state = _currentState) state->Exit();
    _currentState = nullptr;
    _chaseState = nullptr;
    _tensionState = nullptr;
    _catchState = nullptr;
    if (auto* presenter = _tensionWorldPresenter.Get()) {
        presenter->DestroyAttachedFish();
        presenter->ResetPresentation();
    }
    // This is a fish that was hooked but never landed; after a finished catch the context is
    // already empty here.
    if (FishCollectable* hooked = _currentCatchContext->SpawnedFish.Get()) engine::Destroy(hooked->gameObject());
    _currentCatchContext->SpawnedFish = nullptr;
    ClearMiniGameProgress();
    // An empty context makes the next visit roll a new fish in EnsureCatchContext.
    _currentCatchContext->Clear();
    if (OnSetExitButtonVisible.HasListeners()) OnSetExitButtonVisible.Invoke(false);
}

void FishingMiniGame::FinishMiniGame() {
    // Every ending runs once: a second call (the screen's exit in the frame a fish was landed)
    // would announce a second finish.
    if (!_isActive) return;
    // Torn down first, so that the base class finishes a visit with no phase, spawned piece or
    // subscription left.
    CleanupFishingSessionRuntime();
    MiniGame::FinishMiniGame();
    // Cancelled before it is scheduled, so at most one re-enable is pending.
    CancelInvoke(ReenableCallName);
    Invoke(ReenableCallName, ReenableDelay, [this] { EnableMiniGame(); });
    // When AskInterstitial is set it takes the place of the ads system; one of the two is asked,
    // never both.
    if (AskInterstitial)
        AskInterstitial(InterstitialPlacementTypes::OnExitFishing, ExitInterstitialDelay);
    else
        AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnExitFishing, ExitInterstitialDelay);
}
