/*
 * Runs the player's sprint: the button that toggles it, the stamina it spends and the movement
 * type announced to listeners. Events from screens, aiming, crouching, construction and lessons
 * set flags, and CanBeShow combines them to decide whether the button may appear. Update advances
 * the stamina each active frame, ends a run that cannot go on and shows or hides the button.
 * Hiding the button also ends the run. The movement controller arrives with OnLoadSave; until then
 * the character counts as standing still.
 */
#include "game/player/RunController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/player/RunChanger.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/SkillSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/ui/ShootPanelUI.h"

void RunController::SetTuning(float decreaseOnJump, float maxStamina, float lossTime, float regenerationTime) {
    _decreaseOnJump = decreaseOnJump;
    _maxStamina = maxStamina;
    _lossTime = lossTime;
    _regenerationTime = regenerationTime;
    // A fresh stamina object replaces the old one, so the stamina level and any weight or effect
    // changes held in it start over.
    _stamina = StaminaCalculations(_maxStamina, _lossTime, _regenerationTime);
}

// Call it before OnEnable: Bind hooks the click to whichever button is known at that moment.
void RunController::SetViews(engine::GameObject* runButton, engine::Image* runFiller, engine::Image* energyFiller) {
    _runButton = runButton;
    _runFiller = runFiller;
    _energyFiller = energyFiller;
}

void RunController::Awake() {
    // Built from the tuning fields, so values given by SetTuning before Awake are kept.
    _stamina = StaminaCalculations(_maxStamina, _lossTime, _regenerationTime);
    _isRun = false;
    if (engine::GameObject* button = _runButton.Get()) button->SetActive(false);
}

void RunController::OnEnable() { Bind(true); }
void RunController::OnDisable() { Bind(false); }

// Several sources share a handler: inventory and shop open and close the same way, and a lesson
// and a cutscene start the same way.
void RunController::Bind(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(RunController::OnLoadSave));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(RunController::OnOpenScreen));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(RunController::OnCloseScreen));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(RunController::OnOpenScreen));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(RunController::OnCloseScreen));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(RunController::OnMiniGameStarted));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(RunController::OnMiniGameFinished));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(RunController::OnStartSkipping));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(RunController::OnFinishSkipping));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(RunController::OnEnterConstructionMode));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(RunController::OnExitConstructionMode));
    BindEvent(on, MobileController::OnSit, this, ENGINE_METHOD(RunController::OnSit));
    BindEvent(on, MobileController::OnStand, this, ENGINE_METHOD(RunController::OnStand));
    BindEvent(on, ShootPanelUI::OnStartAimPressed, this, ENGINE_METHOD(RunController::OnStartAim));
    BindEvent(on, ShootPanelUI::OnFinishAimPressed, this, ENGINE_METHOD(RunController::OnFinishAim));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(RunController::OnTutorialOrCutsceneStarted));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(RunController::OnTutorialOrCutsceneStarted));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(RunController::OnFinishTutorial));
    BindEvent(on, FirstPersonCharacterInput::OnJump, this, ENGINE_METHOD(RunController::OnJump));
    BindEvent(on, InventoryManager::OnChangeWeight, this, ENGINE_METHOD(RunController::OnChangeWeight));
    BindEvent(on, RunChanger::OnChangeStaminaCoefficient, this, ENGINE_METHOD(RunController::OnChangeStaminaCoefficient));
    BindEvent(on, RunChanger::OnChangeStaminaStatus, this, ENGINE_METHOD(RunController::OnChangeStaminaStatus));
    engine::Button* button = _runButton ? _runButton->GetComponent<engine::Button>() : nullptr;
    // The events above are already bound by now, so a missing button costs only the click.
    if (!button) return;
    if (on)
        _clickToken = button->onClick.Add([this] { SprintButtonPressed(); }, "RunController::SprintButtonPressed");
    else
        button->onClick.Remove(_clickToken);
}

bool RunController::IsCharacterMoving() const {
    MobileController* controller = _mobileController.Get();
    return controller && controller->IsMovementActive();
}

void RunController::SprintButtonPressed() {
    // A press while standing still is ignored, so a sprint starts only from movement.
    if (IsCharacterMoving()) ChangeRunState();
}

// Toggles between running and walking. Every refusal returns early, so the button's pop animation
// plays only when the state really changed.
void RunController::ChangeRunState() {
    if (!_isActive) return;
    MobileController* controller = _mobileController.Get();
    if (_isRun) {
        _isRun = false;
        if (controller) controller->SetWalkAcceleration();
        OnMovementTypeChanged.Invoke(_isCrawling ? ActivityTypes::Crawl : ActivityTypes::Walk);
    } else {
        // Checked only when starting: with no stamina, or with running taken away, the press hides
        // the button instead.
        if (_stamina.CurrentStamina() <= 0.0f || _stamina.IsRunDisabled()) {
            HideRunButton();
            return;
        }
        _isRun = true;
        if (controller) controller->SetRunAcceleration();
        OnMovementTypeChanged.Invoke(ActivityTypes::Run);
    }
    if (engine::GameObject* button = _runButton.Get())
        StartRoutine(KVQLibrary::PopScale(button->transform(), 0.3f, true));
}

// While inactive, Update skips the sprint step, so stamina is neither spent nor regained through
// it.
void RunController::Pause() {
    _isActive = false;
    HideRunButton();
    // Raised last, because HideRunButton may announce Walk when it ends a run, and listeners
    // should finish on Idle.
    OnMovementTypeChanged.Invoke(ActivityTypes::Idle);
}

void RunController::Resume() {
    // Set before the attempt to show the button, since CanBeShow refuses while inactive.
    _isActive = true;
    TryToShowRunButton();
}

void RunController::HideRunButton() {
    if (engine::GameObject* button = _runButton.Get()) button->SetActive(false);
    // A sprint must not outlast its button, which is also the control that stops it.
    DisableRun();
}

// Only ever shows; when CanBeShow refuses, a button already visible stays visible until
// HideRunButton is called.
void RunController::TryToShowRunButton() {
    if (!CanBeShow()) return;
    if (engine::GameObject* button = _runButton.Get()) button->SetActive(true);
}

void RunController::DisableRun() {
    // This is reached every frame while the player stands still, so the guard keeps Walk from
    // being announced again and again.
    if (!_isRun) return;
    _isRun = false;
    if (MobileController* controller = _mobileController.Get()) controller->SetWalkAcceleration();
    OnMovementTypeChanged.Invoke(ActivityTypes::Walk);
}

// Every blocker must be clear at once. The stamina level is not among them: ChangeRunState checks
// it on the press.
bool RunController::CanBeShow() const {
    return !_stamina.IsRunDisabled() && !_isAiming && !_isCrawling && !_isInventoryOpen && _isActive &&
           IsCharacterMoving() && !_tutorialBlockRun && !_constructionBlockRun;
}

void RunController::Update() {
    if (_isActive) ProccessSprint();
}

void RunController::RaiseWalkOrCrawl() {
    OnMovementTypeChanged.Invoke(_isCrawling ? ActivityTypes::Crawl : ActivityTypes::Walk);
}

// One frame of sprint. Stamina is updated first from the run state left by the previous frame, so
// a run that uses up the last of it ends in this same frame.
void RunController::ProccessSprint() {
    _stamina.CalculateSprint(_isRun, engine::Time::deltaTime());
    if (_stamina.CurrentStamina() <= 0.0f || _stamina.IsRunDisabled()) DisableRun();
    const bool moving = IsCharacterMoving();
    // Asked every frame, so the button returns by itself once a blocker clears; handlers such as
    // OnFinishAim need only reset their flag.
    if (moving)
        TryToShowRunButton();
    else
        HideRunButton();
    if (_stamina.CurrentStamina() != _stamina.CurrentMaxStamina()) UpdateFiller();
    // _isWalking remembers the last announced movement, so listeners hear about starting and
    // stopping once, not every frame.
    if (moving && !_isWalking) {
        _isWalking = true;
        RaiseWalkOrCrawl();
    } else if (!moving && _isWalking) {
        // When a sprint ends by stopping, HideRunButton above has already announced Walk, so
        // listeners receive Walk and then Idle.
        DisableRun();
        _isWalking = false;
        OnMovementTypeChanged.Invoke(ActivityTypes::Idle);
    }
    // Needed because TryToShowRunButton does not hide: a button already on screen when running is
    // taken away would otherwise remain while the player moves.
    if (_stamina.IsRunDisabled()) HideRunButton();
}

void RunController::UpdateFiller() {
    // The two images are independent; either may be absent without affecting the other.
    if (engine::Image* run = _runFiller.Get()) run->SetFillAmount(_stamina.RunFill());
    if (engine::Image* energy = _energyFiller.Get()) energy->SetFillAmount(_stamina.LostShare());
}

void RunController::OnLoadSave(SaveData& data) {
    _isActive = true;
    PlayerManager* player = PlayerManager::Instance();
    // The controller is fetched on load because movement checks and acceleration changes depend on
    // it; without a player it becomes null and the character counts as not moving.
    _mobileController = player ? player->Controller() : nullptr;
    SaveSystem* saves = SaveSystem::Instance();
    const TutorialData* tutorial = saves ? saves->Tutorial() : nullptr;
    (void)data;
    // A missing save system or tutorial record is treated like an unfinished tutorial.
    if (!tutorial || !tutorial->IsTutorialCompleted) HideRunButton();
}

void RunController::OnOpenScreen() {
    // One flag, not a count, covers inventory, shop and mini-games, so closing any of them clears
    // it.
    _isInventoryOpen = true;
    HideRunButton();
}

void RunController::OnCloseScreen() {
    _isInventoryOpen = false;
    TryToShowRunButton();
}

void RunController::OnMiniGameStarted(MiniGameTypes) { OnOpenScreen(); }
void RunController::OnMiniGameFinished(MiniGameTypes) { OnCloseScreen(); }

void RunController::OnStartSkipping() { HideRunButton(); }

void RunController::OnFinishSkipping() {
    TryToShowRunButton();
    _isActive = true;
}

void RunController::OnEnterConstructionMode() {
    _constructionBlockRun = true;
    HideRunButton();
}

// Only the flag is reset; the next active Update shows the button if the player is moving.
void RunController::OnExitConstructionMode() { _constructionBlockRun = false; }

void RunController::OnSit(float) {
    _isCrawling = true;
    HideRunButton();
}

void RunController::OnStand(float) {
    // Cleared before the attempt to show the button, which CanBeShow refuses while crawling.
    _isCrawling = false;
    TryToShowRunButton();
}

void RunController::OnStartAim() {
    _isAiming = true;
    HideRunButton();
}

void RunController::OnFinishAim() { _isAiming = false; }

// The stamina bar goes with the run button: over the cutscene and the lessons there is no sprint
// to measure.
void RunController::OnTutorialOrCutsceneStarted() {
    // Lessons and cutscenes share this flag, and OnFinishTutorial clears it for both.
    _tutorialBlockRun = true;
    HideRunButton();
    SetStaminaBarShown(false);
}

void RunController::OnFinishTutorial() {
    _tutorialBlockRun = false;
    SetStaminaBarShown(true);
}

void RunController::SetStaminaBarShown(bool shown) {
    engine::Image* filler = _runFiller.Get();
    // The bar is the filler's parent object, so background and filler go together. Without a
    // filler or a parent nothing happens.
    engine::Transform* bar = filler ? filler->transform()->parent() : nullptr;
    if (bar) bar->gameObject()->SetActive(shown);
}

// The cost is the fixed amount from SetTuning; the event's own value is ignored.
void RunController::OnJump(float) { _stamina.DecreaseOnJump(_decreaseOnJump); }

void RunController::OnChangeWeight(float load) {
    SkillSystem* skills = SkillSystem::Instance();
    // Without a skill system the factor is 1.
    _stamina.UpdateWeightKoefficient(load, skills ? skills->RunCoef() : 1.0f);
}

// Receives a change, not a total: an effect with factor 0.2 sends 0.2 when applied and -0.2 when
// reverted.
void RunController::OnChangeStaminaCoefficient(float delta) { _stamina.ChangeStaminaCoefficient(delta); }
// Only records the status; a run in progress is ended by the next active Update.
void RunController::OnChangeStaminaStatus(bool enabled) { _stamina.ChangeStaminaStatus(enabled); }
