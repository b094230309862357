/*
 * Keeps the HUD's level bar in step with the game: experience moves two fills, a level change
 * rewrites the level line, and a level-up that can be claimed swaps that line for a button. Nearly
 * all input arrives as events, which Bind connects while the component is enabled and drops when
 * it is disabled. Two flags, for the tutorial and for driving, make Show refuse, so another event
 * cannot reveal the bar too early. Loading a save sets the localized words at once and, after a
 * short wait, reads the state afresh from PlayerLevelSystem.
 */
#include "game/progression/PlayerLevelUI.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/LevelUpWindow.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/vehicles/VehicleDriverMode.h"

namespace {
constexpr const char* kLevelKey = "Menu_Level";
constexpr const char* kClaimKey = "Skill_ClaimNewLevel";
}  // namespace

void PlayerLevelUI::SetParts(const Parts& parts) {
    _levelFillerAccumulated = parts.levelFillerAccumulated;
    _levelFiller = parts.levelFiller;
    _levelText = parts.levelText;
    _getButtonText = parts.getButtonText;
    _getButton = parts.getButton;
}

void PlayerLevelUI::OnEnable() {
    Bind(true);
    HideGetButton();
    // The listener goes through a Ref and tests it, so a click that arrives after this object is
    // gone does nothing. OnDisable needs the token to remove this listener.
    if (engine::Button* button = _getButton.Get())
        _getButtonToken = button->onClick.Add([ref = engine::Ref<PlayerLevelUI>(this)] {
            if (PlayerLevelUI* ui = ref.Get()) ui->OnGetButtonClick();
        });
}

void PlayerLevelUI::OnDisable() {
    Bind(false);
    if (engine::Button* button = _getButton.Get()) button->onClick.Remove(_getButtonToken);
    _getButtonToken = 0;
}

void PlayerLevelUI::Bind(bool on) {
    using S = PlayerLevelUI;
    // One list serves both directions: OnEnable passes true and OnDisable false, so an event added
    // here needs no second entry for its removal.
    BindEvent(on, PlayerLevelSystem::OnUpdateExperience, this, ENGINE_METHOD(S::OnChangeFiller));
    BindEvent(on, PlayerLevelSystem::OnUpdateLevel, this, ENGINE_METHOD(S::OnUpdateLevel));
    BindEvent(on, PlayerLevelSystem::OnGetNewLevel, this, ENGINE_METHOD(S::OnGetNewLevel));
    BindEvent(on, LevelUpWindow::OnShowLevelWindow, this, ENGINE_METHOD(S::OnShowLevelWindow));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(S::OnLoadSave));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(S::HideWindow));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(S::HideWindow));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(S::ShowWindow));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(S::OnStartTutorial));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(S::OnFinishTutorial));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(S::HideWindow));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(S::ShowWindow));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(S::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(S::OnFinishMiniGame));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(S::OnVehicleEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleExited, this, ENGINE_METHOD(S::OnVehicleExited));
}

void PlayerLevelUI::Show() {
    // ShowWindow, OnFinishTutorial, OnFinishMiniGame and OnVehicleExited all come through here, so
    // closing the inventory while a vehicle is driven leaves the bar hidden. The flags must be
    // cleared before Show is called.
    if (_isTutorialActive || _isVehicleDrivingModeActive) return;
    Window::Show();
}

// The accumulated fill jumps; the follower eases up to it, or jumps down. A ratio above 1 is
// passed on as it is: a filled image shows it full.
void PlayerLevelUI::OnChangeFiller(float amount) {
    if (engine::Image* accumulated = _levelFillerAccumulated.Get()) accumulated->SetFillAmount(amount);
    // The running ease ends before the follower's fill is read, so the new one starts from where
    // the bar stands. Caught at 0.4 on its way to 0.5, a new amount of 0.7 eases from 0.4 to 0.7.
    // A drop from 0.9 to 0.1 is set at once, as is any amount while the component is inactive.
    StopRoutine(_fillRoutine);
    _fillRoutine = {};
    engine::Image* filler = _levelFiller.Get();
    if (!filler) return;
    const float current = filler->fillAmount();
    if (amount > current && isActiveAndEnabled())
        _fillRoutine = StartRoutine(KVQLibrary::SmoothFillerAmount(filler, current, amount, FillTime));
    else
        filler->SetFillAmount(amount);
}

// "{word} #{n}": the player counts from 1, so the level service's level 0 reads "#1".
void PlayerLevelUI::OnUpdateLevel(int level) {
    // The word is set by OnLoadSave; before the first load it is empty and the line holds just the
    // number part.
    if (engine::Text* text = _levelText.Get())
        text->SetText(_level + " #" + std::to_string(level + 1));
}

void PlayerLevelUI::OnGetNewLevel() {
    const PlayerLevelSystem* levels = PlayerLevelSystem::Instance();
    // The event alone is not enough: the button appears only if the service confirms that the
    // level-up can start.
    if (!levels || !levels->CanStartLevelUp()) return;
    ShowGetButton();
}

void PlayerLevelUI::OnShowLevelWindow() { HideGetButton(); }

void PlayerLevelUI::OnLoadSave(SaveData&) {
    _level = engine::Localized(kLevelKey);
    if (engine::Text* label = _getButtonText.Get()) label->SetText(engine::Localized(kClaimKey));
    // A second load within the wait replaces the first delayed call, so ApplyLoadedState runs
    // once, for the latest load. While inactive the words are still set, but no state is read.
    StopRoutine(_loadRoutine);
    _loadRoutine = {};
    if (!isActiveAndEnabled()) return;
    _loadRoutine = StartRoutine(KVQLibrary::DelayedCall(
        [ref = engine::Ref<PlayerLevelUI>(this)] {
            if (PlayerLevelUI* ui = ref.Get()) ui->ApplyLoadedState();
        },
        LoadDelay));
}

// The level line comes last, so it replaces the text the claim button emptied.
void PlayerLevelUI::ApplyLoadedState() {
    const PlayerLevelSystem* levels = PlayerLevelSystem::Instance();
    if (!levels) return;
    OnChangeFiller(levels->RelativeExperience());
    if (levels->CanStartLevelUp())
        ShowGetButton();
    else
        HideGetButton();
    OnUpdateLevel(levels->Level());
}

void PlayerLevelUI::OnGetButtonClick() {
    OnGetClick.Invoke();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    SoundSystem::TryToClick();
}

void PlayerLevelUI::ShowGetButton() {
    if (engine::Button* button = _getButton.Get()) button->gameObject()->SetActive(true);
    // The button takes the place of the level line. HideGetButton does not bring the text back;
    // the next OnUpdateLevel does.
    if (engine::Text* text = _levelText.Get()) text->SetText("");
}

void PlayerLevelUI::HideGetButton() {
    if (engine::Button* button = _getButton.Get()) button->gameObject()->SetActive(false);
}

bool PlayerLevelUI::IsGetButtonShown() const {
    const engine::Button* button = _getButton.Get();
    return button && button->gameObject()->activeSelf();
}

void PlayerLevelUI::OnStartTutorial() {
    _isTutorialActive = true;
    Hide();
}

void PlayerLevelUI::OnFinishTutorial() {
    _isTutorialActive = false;
    Show();
}

void PlayerLevelUI::OnStartMiniGame(MiniGameTypes type) {
    if (type == MiniGameTypes::Fishing) Hide();
}

void PlayerLevelUI::OnFinishMiniGame(MiniGameTypes type) {
    if (type == MiniGameTypes::Fishing) Show();
}

void PlayerLevelUI::OnVehicleEnterStarted(VehicleDriverMode&) {
    _isVehicleDrivingModeActive = true;
    Hide();
}

// Leaving the seat because the player died brings no bar back: the death's screen follows.
void PlayerLevelUI::OnVehicleExited(VehicleDriverMode& mode) {
    // The driving flag stays set on this path, so later Show calls, such as the one after the
    // inventory closes, are refused too.
    if (mode.IsExitDueToPlayerDeath) return;
    _isVehicleDrivingModeActive = false;
    Show();
}
