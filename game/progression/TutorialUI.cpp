/*
 * Runs one scene's tutorial as a chain of steps. A loaded save or the end of the cutscene launches
 * it, and after a delay the current step is presented. The game events connected in Bind report
 * the player's actions to CheckEvent, which completes the step if the action is the awaited one
 * and moves on to the next. _isActive gates both presenting and completing, so clearing it stops
 * the chain at once. When the list runs out, the save advances and either the next location is
 * loaded or the tutorial is marked completed; a skip goes through that same completion.
 */
#include "game/progression/TutorialUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/player/CollisionHandler.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/FirstPersonCharacterLookInput.h"
#include "game/player/InteractionHandler.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/player/Vision.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/LessonWindow.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/TutorialGuides.h"
#include "game/progression/TutorialStepReader.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/FuelButtonsView.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/SleepHandler.h"
#include "game/world/Tree.h"

using engine::GameObject;

namespace {

// An unset or vanished object is skipped, so a scene may leave any of these parts out.
void SetActive(const engine::Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

void SetAllActive(const std::vector<engine::Ref<GameObject>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}

using engine::Localized;

// Null without a save system or when it has no tutorial data; callers must check before they write
// progress.
TutorialData* ActiveTutorialData() {
    SaveSystem* saves = SaveSystem::Instance();
    return saves ? saves->Tutorial() : nullptr;
}

}  // namespace

// ----- set-up ------------------------------------------------------------------------------------

void TutorialUI::SetParts(const Parts& parts) {
    _touchWindow = parts.touchWindow;
    _lessonWindow = parts.lessonWindow;
    _taskPanel = parts.taskPanel;
    _finger = parts.finger;
    _fingerCanvasGroup = parts.fingerCanvasGroup;
    _fingerAnimator = parts.fingerAnimator;
    _tutorialTextTransform = parts.tutorialTextTransform;
    _tutorialText = parts.tutorialText;
    _skipButton = parts.skipButton;
}

// The object lists are replaced, not extended, so a second call leaves nothing of the first. Awake
// puts _scene into its log lines, so the set-up belongs before it.
void TutorialUI::SetSceneSetup(const SceneSetup& setup) {
    _scene = setup.scene;
    _loadNextLocationOnFinish = setup.loadNextLocationOnFinish;
    _nextLocation = setup.nextLocation;
    _woodItem = setup.woodItem;
    _collidersCageObject = setup.collidersCageObject;
    _tutorialObjects.assign(setup.tutorialObjects.begin(), setup.tutorialObjects.end());
    _transitionObjects.assign(setup.transitionObjects.begin(), setup.transitionObjects.end());
    _difficultyWindow = setup.difficultyWindow;
    _arrowInRabbit = setup.arrowInRabbit;
}

const TutorialStateSetting* TutorialUI::CurrentState() const { return _currentState; }

// With SCENE_03_1 as the next location, ExitLocationScene02 gives
// "Tutorial_ExitLocationScene02SCENE_02_Lesson"; with any other it gives
// "Tutorial_ExitLocationScene02_Lesson". The state's name is part of the key, so renaming an
// enumerator breaks the lookup.
std::string TutorialUI::LessonKey(TutorialStates state) const {
    const std::string name(engine::EnumName(state));
    // Leaving the second location is taught with its own words.
    const bool sceneVariant = (state == TutorialStates::ExitLocationScene02 || state == TutorialStates::ExitLocationScene03) &&
                              _nextLocation == SceneNames::SCENE_03_1;
    return LocalizePrefix + name + (sceneVariant ? "SCENE_02" : "") + LocalizeLessonPostfix;
}

// Key of the hint beside the finger. Unlike LessonKey it has no variant for the scene.
std::string TutorialUI::TutorialTextKey(TutorialStates state) {
    return LocalizePrefix + std::string(engine::EnumName(state)) + LocalizeTutorialTextPostfix;
}

// The whole scene exists now: a trigger step whose trigger is missing is worth a line before the
// player gets stuck on it.
void TutorialUI::Awake() {
    // The returned count is not used: a missing trigger is logged, but the tutorial still runs.
    TutorialStepReader::CheckTriggers(_scene, _tutorialStates, engine::FindObjectsOfType<TutorialTrigger>(true));
}

void TutorialUI::OnEnable() { Bind(true); }

void TutorialUI::OnDisable() {
    // Releases the card's OK button as well, which is not part of Bind because it is connected
    // only while a card waits for its click.
    Bind(false);
    UnsubscribeLesson();
}

// One table serves both directions, so whatever is subscribed is also unsubscribed. A new source
// needs just one line here. Sources that carry a plain action share OnAction; the others have
// handlers that first check or translate what they receive.
void TutorialUI::Bind(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(TutorialUI::OnLoadSave));
    BindEvent(on, CutsceneController::OnFinishCutscene, this, ENGINE_METHOD(TutorialUI::OnFinishCutscene));
    BindEvent(on, FirstPersonCharacterLookInput::OnRotate, this, ENGINE_METHOD(TutorialUI::OnAction));
    BindEvent(on, FirstPersonCharacterInput::OnMovement, this, ENGINE_METHOD(TutorialUI::OnAction));
    BindEvent(on, InventoryView::OnOpenInventoryAction, this, ENGINE_METHOD(TutorialUI::OnAction));
    BindEvent(on, InventoryView::OnCloseInventoryAction, this, ENGINE_METHOD(TutorialUI::OnAction));
    BindEvent(on, InventoryDragHandler::OnDraggingItem, this, ENGINE_METHOD(TutorialUI::OnAction));
    BindEvent(on, ReceiptPanel::OnCraft, this, ENGINE_METHOD(TutorialUI::OnAction));
    BindEvent(on, CollisionHandler::OnStaticCollisionEnter, this, ENGINE_METHOD(TutorialUI::OnStaticCollisionEnter));
    BindEvent(on, Collectable::OnCollectItem, this, ENGINE_METHOD(TutorialUI::OnCollectItem));
    BindEvent(on, InteractionHandler::OnOpenContainer, this, ENGINE_METHOD(TutorialUI::OnOpenContainer));
    BindEvent(on, InteractionHandler::OnEnterSleep, this, ENGINE_METHOD(TutorialUI::OnEnterSleep));
    BindEvent(on, SleepHandler::OnStartSleep, this, ENGINE_METHOD(TutorialUI::OnStartSleep));
    BindEvent(on, Tree::OnBreakTree, this, ENGINE_METHOD(TutorialUI::OnBreakTree));
    BindEvent(on, FuelButtonsView::OnAddFuel, this, ENGINE_METHOD(TutorialUI::OnAddFuel));
    BindEvent(on, ShootHandler::OnStartAimAction, this, ENGINE_METHOD(TutorialUI::OnAction));
    BindEvent(on, Vision::OnAim, this, ENGINE_METHOD(TutorialUI::OnAction));
}

// ----- launch ------------------------------------------------------------------------------------

void TutorialUI::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    TutorialData* tutorial = slot ? slot->Tutorial.get() : nullptr;
    if (!tutorial) return;
    // The opening cutscene comes first; its end launches the flow.
    if (tutorial->IsCutscenePassed || tutorial->IsTutorialCompleted) LaunchTutorialFlow(tutorial->IsTutorialCompleted);
}

void TutorialUI::OnFinishCutscene() {
    // No first-launch offer exists in this game yet, so none can be pending.
    LaunchTutorialFlow(false);
}

// Both the loaded save and the end of the cutscene can lead here, so the flag lets only the first
// call through. The argument merely chooses which scene objects are visible; whether steps really
// run is decided from the save in CheckToStartTutorial.
void TutorialUI::LaunchTutorialFlow(bool completed) {
    if (_isLaunched) return;
    _isLaunched = true;
    if (completed) {
        SetAllActive(_transitionObjects, true);
        SetAllActive(_tutorialObjects, false);
    } else {
        OnStartTutorial.Invoke();
        SetAllActive(_transitionObjects, false);
        SetActive(_skipButton, true);
    }
    CheckToStartTutorial();
}

// Starts the steps after StartDelay if the save says the tutorial is active. Otherwise, and also
// without a save system, the tutorial's objects and this one are switched off, and a player who
// has not chosen a difficulty yet is asked for it.
void TutorialUI::CheckToStartTutorial() {
    SaveSystem* saves = SaveSystem::Instance();
    if (saves && saves->IsActiveTutorial()) {
        Invoke("StartTutorial", StartDelay, [this] { StartTutorial(); });
        return;
    }
    SetActive(_collidersCageObject, false);
    SetAllActive(_tutorialObjects, false);
    // Copied before this object is deactivated, so the call below does not depend on the member.
    const std::string difficultyWindow = _difficultyWindow;
    DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    gameObject()->SetActive(false);
    if (difficulty && !difficulty->IsDifficultyChoosen) ChooseDifficulty(difficultyWindow);
}

void TutorialUI::StartTutorial() {
    if (_isActive) return;
    // Must come before the clamp, whose upper bound would be -1 for an empty list. FinishList
    // still advances the save, so an empty scene does not hold the player.
    if (_tutorialStates.empty()) {
        engine::Log::Warning("[TutorialUI] " + _scene + ": the step list is empty; the scene's tutorial ends at once");
        FinishList();
        return;
    }
    _isActive = true;
    // Brings the start step into the list: with 5 steps, 7 becomes 4 and -1 becomes 0.
    _currentTutorialStep = std::clamp(_currentTutorialStep, 0, static_cast<int>(_tutorialStates.size()) - 1);
    // Points into _tutorialStates, so that vector must not be resized or replaced while the flow
    // runs.
    _currentState = &_tutorialStates[_currentTutorialStep];
    ShowTutorialState();
}

// ----- presenting a step -------------------------------------------------------------------------

void TutorialUI::ShowTutorialState() {
    // This usually runs from a delayed call, and the tutorial may have been skipped or finished in
    // the meantime. It presents whichever step is current when it fires.
    if (!_isActive || !_currentState) return;
    TutorialStateSetting& step = *_currentState;
    // Sent before anything is shown, so listeners get the step's switches ahead of its card or
    // finger.
    OnUpdateTutorialState.Invoke(step);
    if (step.HasPointer) {
        OnSetPointer.Invoke(step.Pointer.Get());
        if (engine::Transform* pointer = step.Pointer.Get()) pointer->gameObject()->SetActive(true);
    }
    // The closing step has no presentation of its own: it reports the click itself, so it
    // completes at once if it waits for OnLessonClick, and then asks for the difficulty.
    if (step.State == TutorialStates::Info_FinishTutorial) {
        const std::string difficultyWindow = _difficultyWindow;
        CheckEvent(PlayerActionsTypes::OnLessonClick);
        ChooseDifficulty(difficultyWindow);
        // Nothing below may run for this step: completing the last one has already cleared
        // _currentState.
        return;
    }
    if (GameObject* finger = step.Finger.TutorialFinger.Get()) finger->SetActive(true);
    // None and TimingInfoPanel open neither card nor frame; such a step can still have a pointer,
    // a task line or a look target.
    switch (step.ShowType) {
        case ShowStateType::InfoPanel:
            if (LessonWindow* lesson = _lessonWindow.Get()) lesson->Init(&step);
            SubscribeLesson();
            break;
        case ShowStateType::Finger:
            ShowFingerStep(step);
            break;
        case ShowStateType::None:
        case ShowStateType::TimingInfoPanel:
            break;
    }
    // The counterpart is EnabledColliderOnFinish, which CheckEvent switches on when the step
    // completes.
    if (engine::Collider* collider = step.DisabledCollider.Get()) collider->SetEnabled(false);
    if (step.HasLesson) {
        if (TutorialTaskPanel* panel = _taskPanel.Get()) {
            panel->gameObject()->SetActive(true);
            panel->ShowDelay(Localized(LessonKey(step.State)));
        }
    }
    // Turns the player's view to the point, and is left out quietly when there is no player or
    // controller.
    if (step.IsNeedToLookAtSomething && step.LookPoint) {
        PlayerManager* player = PlayerManager::Instance();
        if (MobileController* controller = player ? player->Controller() : nullptr)
            controller->LookAt(step.LookPoint.Get(), 1.0f);
    }
}

// A card still open from an earlier step must not add a second subscription: one OK would then
// complete two steps.
void TutorialUI::SubscribeLesson() {
    LessonWindow* lesson = _lessonWindow.Get();
    if (!lesson || _isLessonSubscribed) return;
    lesson->OnOKButtonClick.Subscribe(this, ENGINE_METHOD(TutorialUI::OnLessonOKClicked));
    _isLessonSubscribed = true;
}

// Can be called at any time and repeatedly, since the flag makes further calls do nothing. The
// flag is cleared even if the window is gone, so a later card can subscribe again.
void TutorialUI::UnsubscribeLesson() {
    if (!_isLessonSubscribed) return;
    _isLessonSubscribed = false;
    if (LessonWindow* lesson = _lessonWindow.Get())
        lesson->OnOKButtonClick.Unsubscribe(this, ENGINE_METHOD(TutorialUI::OnLessonOKClicked));
}

// The subscription is dropped before the action is passed on, so one card completes one step at
// most; the next InfoPanel step subscribes anew.
void TutorialUI::OnLessonOKClicked(PlayerActionsTypes action) {
    UnsubscribeLesson();
    CheckEvent(action);
}

void TutorialUI::OnInfoPanelOKPressed() {
    // A step that does not wait for InfoOK ignores this, but the vibration follows either way.
    CheckEvent(PlayerActionsTypes::InfoOK);
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

// ----- completing a step -------------------------------------------------------------------------

void TutorialUI::CheckEvent(PlayerActionsTypes action) {
    // The sources report whatever the player does, so this filter is what ties an action to a
    // step: a rotation during a step that waits for movement ends here.
    if (!_isActive || !_currentState || action != _currentState->WaitingAction) return;
    TutorialStateSetting& step = *_currentState;
    OnFinishTutorialAction.Invoke(step.State);
    SetActive(step.Finger.TutorialFinger, false);
    if (step.HasPointer) {
        OnClearPointer.Invoke();
        if (engine::Transform* pointer = step.Pointer.Get()) pointer->gameObject()->SetActive(false);
    }
    TutorialTaskPanel* panel = _taskPanel.Get();
    if (step.HasLesson && panel) {
        panel->gameObject()->SetActive(true);
        panel->Done();
    }
    // Has to happen before _currentState moves on, because NextFingerLeg reads its settings from
    // there and would otherwise continue with the next step's.
    if (step.ShowType == ShowStateType::Finger) HideFingerStep();
    if (engine::Collider* collider = step.EnabledColliderOnFinish.Get()) collider->SetEnabled(true);
    // The kill comes later, when this step is no longer current, so the callback carries its own
    // reference to the animal.
    if (step.WaitingAction == PlayerActionsTypes::Shot && step.Shot.Target) {
        engine::Ref<AIController> target = step.Shot.Target;
        Invoke("ScriptedKill", ScriptedKillDelay, [this, target] { ScriptedKill(target); });
    }

    const int count = static_cast<int>(_tutorialStates.size());
    // For a list of 3, index 2 is the last: 2 + 1 >= 3. It has no successor to present, so nothing
    // is scheduled.
    const bool last = _currentTutorialStep + 1 >= count;
    if (!step.NextLessonByTrigger) {
        // A delay of 0 waits 0.1 s and one of 1.5 waits 1.6 s. The next step becomes current below
        // at once, so its action already counts during this wait.
        if (!last) Invoke("ShowTutorialState", step.DelayBeforeNextLesson + 0.1f, [this] { ShowTutorialState(); });
    } else if (!last && panel) {
        // Here only the task line changes; presenting the next step is not scheduled. If that step
        // has a lesson, its text replaces this one before the line appears.
        panel->ShowDelay(Localized(LessonKey(step.State)));
        const TutorialStateSetting& next = _tutorialStates[_currentTutorialStep + 1];
        if (next.HasLesson) {
            panel->gameObject()->SetActive(true);
            panel->ShowDelay(Localized(LessonKey(next.State)));
        }
    }

    const int completed = _currentTutorialStep;
    ++_currentTutorialStep;
    // Runs once, after the first step of the scene that leads to SCENE_03_1.
    if (completed == 0 && _nextLocation == SceneNames::SCENE_03_1) RemoveWood();
    if (_currentTutorialStep < count) {
        _currentState = &_tutorialStates[_currentTutorialStep];
        return;
    }
    FinishList();
}

// The wood carried in from the first location would make the second's fire lesson trivial.
void TutorialUI::RemoveWood() {
    PlayerManager* player = PlayerManager::Instance();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    if (!inventory || !_woodItem) return;
    // Bounded by what the grid holds, so a count that never drops cannot hang the frame.
    for (int guard = 10000; guard > 0 && inventory->GetConsumableCount(ConsumableTypes::Wood) > 0; --guard)
        inventory->Remove(_woodItem, 1, false);
}

// The list is over: the flow stops at once, so nothing completes the scene a second time while
// the save and the scene change run.
void TutorialUI::FinishList() {
    _isActive = false;
    _currentState = nullptr;
    // A step can be completed before its delayed presentation fires, so one may still be pending
    // here.
    CancelInvoke("ShowTutorialState");
    // Without tutorial data the flow stays stopped, but there is neither a save nor a scene
    // change.
    TutorialData* tutorial = ActiveTutorialData();
    if (!tutorial) {
        engine::Log::Warning("[TutorialUI] no save tree: the tutorial's progress cannot be kept");
        return;
    }
    // Counts finished tutorial scenes. SkipTutorial sets the same number straight to
    // TutorialSceneCount.
    ++tutorial->CurrentTutorialNumber;
    if (_loadNextLocationOnFinish) {
        OnCompleteTutorialOnScene.Invoke();
        // Saved before the transition, so the new number is kept even if the next scene cannot be
        // loaded.
        if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(true);
        if (SceneTransitor* transitor = SceneTransitor::Instance())
            transitor->Transite(_nextLocation);
        else
            engine::Log::Warning("[TutorialUI] no SceneTransitor: the next tutorial scene cannot be loaded");
        return;
    }
    CompleteTutorial();
}

// The common ending of the last scene and of a skip. The flag and the finishing hour are written
// before the save so that they are part of it; the listeners are told next, and the scene is
// closed last.
void TutorialUI::CompleteTutorial() {
    SaveSystem* saves = SaveSystem::Instance();
    TutorialData* tutorial = saves ? saves->Tutorial() : nullptr;
    if (!tutorial) return;
    tutorial->IsTutorialCompleted = true;
    SaveData* data = saves->Data();
    TimeSystem* clock = TimeSystem::Instance();
    // Hours since day 0: day 2 at 5 o'clock gives 5 + 2 * 24 = 53. Left out when there is no
    // analytics record or clock.
    if (data && data->Analytics && clock) data->Analytics->HourOfFinishTutorial = clock->ActiveHour() + clock->ActiveDay() * 24;
    saves->Save(true);
    OnFinishTutorial.Invoke();
    CloseTutorialWorld();
}

// Removes the cage and the tutorial's objects and shows the transition objects, the same picture
// LaunchTutorialFlow sets up for a completed save. This object goes last, once the others are
// done.
void TutorialUI::CloseTutorialWorld() {
    SetActive(_collidersCageObject, false);
    SetAllActive(_tutorialObjects, false);
    SetAllActive(_transitionObjects, true);
    gameObject()->SetActive(false);
}

// Runs ScriptedKillDelay after the Shot step completes; the animal may be gone by then, so the
// reference is checked again.
void TutorialUI::ScriptedKill(engine::Ref<AIController> target) {
    AIController* animal = target.Get();
    if (!animal) return;
    AIHealthHandler* health = animal->gameObject()->GetComponentInChildren<AIHealthHandler>(true);
    if (!health) {
        engine::Log::Warning("[TutorialUI] the hunted animal " + animal->gameObject()->name + " has no health to take");
        return;
    }
    // A fresh one-point life first, so the scripted arrow kills whatever the hare went through
    // (a hare the player hurt or killed already included).
    health->InitializeForTutorial();
    // Aimed at the animal's own position, with this object passed along in the hit.
    ShotHitData hit(nullptr, gameObject(), animal->transform()->position(), ScriptedKillDamage);
    health->Hit(hit);
    // Shown only after the hit, so an animal without a health handler gets no arrow.
    SetActive(_arrowInRabbit, true);
}

// ----- the difficulty and the skip ---------------------------------------------------------------

void TutorialUI::ChooseDifficulty(const std::string& difficultyWindowTemplate) {
    SaveSystem* saves = SaveSystem::Instance();
    DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    if (!difficulty || difficulty->IsDifficultyChoosen) return;
    // Story is stored and saved before the window opens, so a play mode is on record even if the
    // window cannot be created.
    PlaymodeWindow::StorePlaymode(Playmodes::Story);
    saves->Save(true);
    if (difficultyWindowTemplate.empty()) {
        engine::Log::Warning("[TutorialUI] the difficulty window's template is not assigned in TutorialUI");
        return;
    }
    GameObject* instance = engine::Instantiate(difficultyWindowTemplate);
    if (!instance) return;
    if (DifficultyWindow* window = instance->GetComponentInChildren<DifficultyWindow>(true)) {
        window->Show();
        return;
    }
    engine::Log::Warning("[TutorialUI] DifficultyWindow component was not found on instantiated difficulty UI.");
    // An instance without the window component would stay in the scene with nothing to show or
    // close it.
    engine::Destroy(instance);
}

// Only stops the flow: from here on CheckEvent and ShowTutorialState return early. _currentState
// is kept, as SkipTutorial still reads from it which presentation to take down.
void TutorialUI::OnSkipTutorial() {
    _isActive = false;
    if (_currentState && _currentState->ShowType == ShowStateType::InfoPanel) UnsubscribeLesson();
}

void TutorialUI::OnSkipTutorialButtonClicked() {
    // Without a confirmation window among the children the skip happens directly, without a
    // question.
    ConfirmationWindow* dialog = gameObject()->GetComponentInChildren<ConfirmationWindow>(true);
    if (!dialog) {
        SkipTutorial();
        return;
    }
    // A second press while the question is open must not subscribe again, or one answer would be
    // handled twice. The flag is cleared by either answer.
    if (_isSkipAsked) return;
    _isSkipAsked = true;
    dialog->OnApprove.Subscribe(this, ENGINE_METHOD(TutorialUI::OnSkipApproved));
    dialog->OnCancel.Subscribe(this, ENGINE_METHOD(TutorialUI::OnSkipCancelled));
    dialog->InitCustom(Localized("Tutorial_SkipTutorial_Header"), Localized("Tutorial_SkipTutorial_Question"), false);
}

void TutorialUI::OnSkipApproved() {
    // Used here as the clean-up for both answers: it resets the flag and removes both
    // subscriptions. It comes first because SkipTutorial deactivates this object.
    OnSkipCancelled();
    SkipTutorial();
}

void TutorialUI::OnSkipCancelled() {
    _isSkipAsked = false;
    if (ConfirmationWindow* dialog = gameObject()->GetComponentInChildren<ConfirmationWindow>(true)) {
        dialog->OnApprove.Unsubscribe(this, ENGINE_METHOD(TutorialUI::OnSkipApproved));
        dialog->OnCancel.Unsubscribe(this, ENGINE_METHOD(TutorialUI::OnSkipCancelled));
    }
}

// A skip ends the tutorial as the last scene's list does, with the play-mode choice in place of
// the difficulty's (which the play-mode window opens in turn).
void TutorialUI::SkipTutorial() {
    // Must be first: closing the card below may report an action, and with _isActive cleared
    // CheckEvent ignores it instead of completing a step.
    OnSkipTutorial();
    // Drops every delayed call of this object, including a start, a presentation or a scripted
    // kill still to come.
    CancelInvoke();
    if (_currentState && _currentState->ShowType == ShowStateType::Finger) HideFingerStep();
    if (LessonWindow* lesson = _lessonWindow.Get(); lesson && lesson->IsActive()) lesson->OnOKPressed();
    // Cleared only now, since the lines above still need the step's ShowType.
    _currentState = nullptr;
    TutorialData* tutorial = ActiveTutorialData();
    if (!tutorial) return;
    tutorial->CurrentTutorialNumber = TutorialSceneCount;
    // Copied before CompleteTutorial, which closes the tutorial world and deactivates this object.
    const std::string difficultyWindow = _difficultyWindow;
    CompleteTutorial();
    PlaymodeWindow::Open(difficultyWindow);
}

// ----- sources -----------------------------------------------------------------------------------

void TutorialUI::OnStaticCollisionEnter(engine::Collider& collider) {
    if (!_isActive || !_currentState) return;
    const PlayerActionsTypes awaited = _currentState->WaitingAction;
    if (awaited != PlayerActionsTypes::ExitTrigger && awaited != PlayerActionsTypes::TriggerCollision) return;
    TutorialTrigger* trigger = collider.gameObject()->GetComponent<TutorialTrigger>();
    // A trigger of another step is left active, so walking into the exit during GetAxe neither
    // completes anything nor uses the exit up.
    if (!trigger || trigger->State != _currentState->State) return;
    // Switched off before the step completes, so the same trigger cannot report again.
    trigger->gameObject()->SetActive(false);
    CheckEvent(awaited);
}

// Removes one matching entry for each event, whatever the amount passed with it. The entries
// belong to the step itself, so its list shrinks as the player collects; an item that is not
// listed changes nothing.
void TutorialUI::OnCollectItem(const Item* item, int) {
    if (!_isActive || !_currentState) return;
    std::vector<const Item*>& items = _currentState->Collectables.CollectableItems;
    auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) return;
    items.erase(found);
    // A step that waits for another action also has its list reduced, but emptying it does not
    // complete that step.
    if (_currentState->WaitingAction == PlayerActionsTypes::Collectable && items.empty())
        CheckEvent(PlayerActionsTypes::Collectable);
}

void TutorialUI::OnStartSleep(Bed*, int) {
    if (_isActive) CheckEvent(PlayerActionsTypes::StartSleep);
}

// ----- finger, frame and hint text ---------------------------------------------------------------

void TutorialUI::ShowFingerStep(const TutorialStateSetting& step) {
    engine::Transform* point = step.Touch.TutorialWindowPoint.Get();
    // A finger step without a frame point (a drag across the inventory) shows no frame: its dark
    // panels would catch the very drag the step teaches.
    TutorialTouchWindow* frame = point ? _touchWindow.Get() : nullptr;
    if (frame) {
        if (point) frame->transform()->SetLocalPosition(point->localPosition());
        frame->SetSize(static_cast<float>(step.Touch.TutorialWindowWidth));
        frame->ShowWindow(step.Touch.WindowAlpha);
    }
    if (engine::Transform* finger = _finger.Get()) {
        finger->gameObject()->SetActive(true);
        // A chain of legs left over from an earlier step would move the finger along with the new
        // one.
        StopFingerRoutines();
        // A still finger is placed on the frame point and left to its animator. For a moving one
        // the animator is switched off, so that only the routines control it.
        if (!step.Finger.IsFingerMoving) {
            if (engine::Behaviour* animator = _fingerAnimator.Get()) animator->SetEnabled(true);
            if (point) finger->SetPosition(point->position());
            if (engine::CanvasGroup* group = _fingerCanvasGroup.Get()) group->SetAlpha(1.0f);
        } else {
            if (engine::Behaviour* animator = _fingerAnimator.Get()) animator->SetEnabled(false);
            _isFingerMoving = true;
            _isFingerGoingToEnd = true;
            _isFingerFromInventory = step.Finger.IsGetPointFromInventory;
            if (_isFingerFromInventory) {
                PlayerManager* player = PlayerManager::Instance();
                InventoryManager* inventory = player ? player->Inventory() : nullptr;
                // Both ends as places on the screen: the finger is drawn on the tutorial's canvas,
                // not inside the inventory's grid.
                _fingerEnd = inventory ? inventory->GetCharacterPosition() : engine::Vector3{};
                // The start is wherever the slot with the item is at this moment; it is not looked
                // up again on later legs.
                _fingerStart = inventory ? inventory->GetSlotWithItemWorldPosition(step.Finger.ItemToFindInInventory)
                                         : engine::Vector3{};
                finger->SetPosition(_fingerStart);
            } else {
                engine::Transform* start = step.Finger.TutorialFingerStartMovingPoint.Get();
                engine::Transform* end = step.Finger.TutorialFingerFinishMovingPoint.Get();
                // A missing start falls back to where the finger is now, and a missing end to the
                // start, in which case the finger stays in place.
                _fingerStart = start ? start->position() : finger->position();
                _fingerEnd = end ? end->position() : _fingerStart;
                finger->SetPosition(_fingerStart);
            }
            if (engine::CanvasGroup* group = _fingerCanvasGroup.Get()) group->SetAlpha(1.0f);
            // Starts the first leg only; each leg then schedules the one after it.
            NextFingerLeg();
        }
    }
    if (engine::Transform* text = _tutorialTextTransform.Get()) {
        engine::Transform* textPoint = step.Text.TutorialTextPoint.Get();
        // The hint grows away from what it explains: its point's pivot says from which side.
        auto* box = dynamic_cast<engine::RectTransform*>(text);
        auto* pointRect = textPoint ? dynamic_cast<engine::RectTransform*>(textPoint) : nullptr;
        // Set before the position, so that the box is placed with the pivot it will keep.
        if (box && pointRect) box->SetPivot(pointRect->pivot());
        if (textPoint) text->SetPosition(textPoint->position());
        if (engine::Text* label = _tutorialText.Get()) {
            // The words have to be in the label before FitHint measures them.
            label->SetText(Localized(TutorialTextKey(step.State)));
            if (box) FitHint(*box, *label);
        }
        text->gameObject()->SetActive(true);
    }
}

// The hint's box is as big as its words and no bigger, so a short hint beside a button leaves the
// rest of the screen to the titles and bars the lesson is about.
void TutorialUI::FitHint(engine::RectTransform& box, engine::Text& label) {
    const float width = std::clamp(label.preferredWidth() + 2 * HintPadding.x, HintMinWidth, HintMaxWidth);
    auto* labelRect = label.rectTransform();
    // Only the width matters for now: the label must have it before preferredHeight is read. The
    // old height is kept until the new one is known.
    labelRect->SetSizeDelta({width - 2 * HintPadding.x, labelRect->sizeDelta().y});
    const float height = std::max(HintMinHeight, label.preferredHeight() + 2 * HintPadding.y);
    labelRect->SetSizeDelta({width - 2 * HintPadding.x, height - 2 * HintPadding.y});
    box.SetSizeDelta({width, height});
}

// Moves the finger along one leg and schedules itself for the next, going back and forth until
// _isFingerMoving is cleared or the finger or the step is gone.
void TutorialUI::NextFingerLeg() {
    engine::Transform* finger = _finger.Get();
    if (!_isFingerMoving || !finger || !_currentState) return;
    const FingerSettings& settings = _currentState->Finger;
    const bool toEnd = _isFingerGoingToEnd;
    const engine::Vector3 target = toEnd ? _fingerEnd : _fingerStart;
    // Flipped for the next call: the first leg goes to _fingerEnd, the second back to
    // _fingerStart, the third to the end again.
    _isFingerGoingToEnd = !toEnd;
    engine::Ref<engine::Transform> ref = finger;
    engine::Ref<engine::CanvasGroup> group = _fingerCanvasGroup;
    const bool fromInventory = _isFingerFromInventory;
    if (fromInventory) StopFingerRoutines();
    // Slightly longer than the movement, so the finger arrives before the next leg begins.
    float next = FingerMoveTime + 0.08f;
    if (settings.HasDelayOnEdges) {
        // Inventory drags hold a little longer than taps in the world.
        const float pressTime = fromInventory ? 0.4f : 0.3f;
        // The fade has its own handle, which StopFingerRoutines leaves alone; two fades at once
        // would work against each other.
        StopRoutine(_fingerFade);
        // On the way to the end the finger fades in fully. On the way back it fades to 0 if
        // DissapearOnGoingBack is set, so only the forward drag is seen, and the next forward leg
        // brings it back.
        if (toEnd) {
            if (group) _fingerFade = StartRoutine(KVQLibrary::DOFadeCanvasGroup(group, 1.0f, 0.4f));
            _fingerMove = StartRoutine(KVQLibrary::PressAndMove(ref, target, FingerMoveTime, pressTime, true, 0.8f));
        } else {
            _fingerMove = StartRoutine(KVQLibrary::PressAndMove(ref, target, FingerMoveTime, pressTime, false, 0.8f));
            if (group)
                _fingerFade = StartRoutine(KVQLibrary::DOFadeCanvasGroup(group, settings.DissapearOnGoingBack ? 0.0f : 1.0f, 0.4f));
        }
        next = 1.38f;
    } else {
        _fingerMove = StartRoutine(KVQLibrary::LinearMovement(ref, target, FingerMoveTime));
    }
    _fingerNextLeg = StartRoutine(KVQLibrary::DelayedCall([this] { NextFingerLeg(); }, next));
}

// Stops the movement and the scheduled next leg together; stopping only the movement would let the
// chain start another.
void TutorialUI::StopFingerRoutines() {
    StopRoutine(_fingerMove);
    StopRoutine(_fingerNextLeg);
}

// Clears the moving flag and stops all three finger routines before hiding anything, so no late
// leg or fade touches the finger afterwards. CheckEvent and SkipTutorial both call it while the
// finger step is still current.
void TutorialUI::HideFingerStep() {
    if (engine::Behaviour* animator = _fingerAnimator.Get()) animator->SetEnabled(false);
    _isFingerMoving = false;
    StopFingerRoutines();
    StopRoutine(_fingerFade);
    if (engine::Transform* finger = _finger.Get()) finger->gameObject()->SetActive(false);
    if (TutorialTouchWindow* frame = _touchWindow.Get()) frame->HideWindow();
    if (engine::Transform* text = _tutorialTextTransform.Get()) text->gameObject()->SetActive(false);
}
