/*
 * Shows, hides and locks the control buttons in answer to events from the rest of the game, and
 * turns button clicks into events of its own. Handlers record the current mode in flags (crawling,
 * aiming, building, driving, banner up), and the show methods test those flags, so a late request
 * to show cannot override a mode that is still on. Crawl state changes only when the sit and stand
 * events arrive, not on the click. Two delayed routines unlock the buttons after a jump or a
 * change of pose.
 */
#include "game/player/ControlUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/JumpChanger.h"
#include "game/player/MobileController.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/ui/PauseUI.h"
#include "game/ui/GameOverUI.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/wildlife/ShootHandler.h"

namespace {

// An unset or destroyed object is skipped, so the panel works with only some of its buttons wired.
void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

void ControlUI::SetPanel(engine::CanvasGroup* group) { _group = group; }

void ControlUI::SetButtons(engine::GameObject* jump, engine::GameObject* crawl, engine::GameObject* closeBanner) {
    _jumpButton = jump;
    _crawlButton = crawl;
    _closeBannerButton = closeBanner;
}

void ControlUI::SetCrawlSprites(engine::Image* icon, std::string crawlSprite, std::string standSprite) {
    _crawlIcon = icon;
    _crawlSprite = std::move(crawlSprite);
    _standSprite = std::move(standSprite);
    // The picture shows what the next click will do: the stand sprite while crawling, the crawl
    // sprite otherwise.
    SetCrawlSprite(_isCrawlPressed ? _standSprite : _crawlSprite);
}

// The button components are looked up before Bind, which attaches the click handlers to them.
// SetButtons therefore has to run before the panel is enabled.
void ControlUI::OnEnable() {
    _jumpButtonComp = _jumpButton ? _jumpButton->GetComponent<engine::Button>() : nullptr;
    _crawlButtonComp = _crawlButton ? _crawlButton->GetComponent<engine::Button>() : nullptr;
    _closeBannerButtonComp = _closeBannerButton ? _closeBannerButton->GetComponent<engine::Button>() : nullptr;
    Bind(true);
}

void ControlUI::OnDisable() { Bind(false); }

// One list serves both directions, so a subscription added here is also removed on disable. Clicks
// are lambdas and need the token kept from Add to be removed again.
void ControlUI::Bind(bool on) {
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(ControlUI::Hide));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(ControlUI::Show));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(ControlUI::Hide));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(ControlUI::Show));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(ControlUI::OnMiniGameStarted));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(ControlUI::OnMiniGameFinished));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(ControlUI::OnVehicleEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleExited, this, ENGINE_METHOD(ControlUI::OnVehicleExited));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(ControlUI::OnReviveAfterVehicle));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(ControlUI::HideJumpAndCrawl));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(ControlUI::HideJumpAndCrawl));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(ControlUI::OnTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(ControlUI::OnFinishTutorial));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(ControlUI::OnEnterConstructionMode));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(ControlUI::OnExitConstructionMode));
    BindEvent(on, ShootHandler::OnStartAim, this, ENGINE_METHOD(ControlUI::OnStartAim));
    BindEvent(on, ShootHandler::OnFinishAim, this, ENGINE_METHOD(ControlUI::OnFinishAim));
    BindEvent(on, JumpChanger::OnEnableJump, this, ENGINE_METHOD(ControlUI::TryToShowJumpButton));
    BindEvent(on, JumpChanger::OnDisableJump, this, ENGINE_METHOD(ControlUI::HideJumpButton));
    BindEvent(on, MobileController::OnShowJumpButton, this, ENGINE_METHOD(ControlUI::TryToShowJumpButton));
    BindEvent(on, MobileController::OnHideJumpButton, this, ENGINE_METHOD(ControlUI::HideJumpButton));
    BindEvent(on, MobileController::OnSit, this, ENGINE_METHOD(ControlUI::OnSit));
    BindEvent(on, MobileController::OnStand, this, ENGINE_METHOD(ControlUI::OnStand));
    BindEvent(on, FirstPersonCharacterInput::OnJump, this, ENGINE_METHOD(ControlUI::OnJump));
    BindEvent(on, AdsSystem::OnShowBanner, this, ENGINE_METHOD(ControlUI::OnShowBanner));
    BindEvent(on, AdsSystem::OnHideBanner, this, ENGINE_METHOD(ControlUI::OnHideBanner));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(ControlUI::OnLoadSave));
    if (on) {
        if (auto* b = _jumpButtonComp.Get()) _jumpClickToken = b->onClick.Add([this] { OnJumpClick(); }, "ControlUI::OnJumpClick");
        if (auto* b = _crawlButtonComp.Get()) _crawlClickToken = b->onClick.Add([this] { OnCrawlClick(); }, "ControlUI::OnCrawlClick");
        if (auto* b = _closeBannerButtonComp.Get())
            _closeBannerClickToken = b->onClick.Add([this] { OnCloseBannerClick(); }, "ControlUI::OnCloseBannerClick");
    } else {
        if (auto* b = _jumpButtonComp.Get()) b->onClick.Remove(_jumpClickToken);
        if (auto* b = _crawlButtonComp.Get()) b->onClick.Remove(_crawlClickToken);
        if (auto* b = _closeBannerButtonComp.Get()) b->onClick.Remove(_closeBannerClickToken);
    }
}

void ControlUI::Start() {
    if (IsJumpForbiddenInScene()) HideJumpButton();
}

// Without a GameController the answer is false, but TryToShowJumpButton refuses on its own in that
// case.
bool ControlUI::IsJumpForbiddenInScene() const {
    GameController* controller = GameController::Instance();
    if (!controller) return false;
    const SceneNames scene = controller->Scene();
    return scene == SceneNames::SCENE_02 || scene == SceneNames::SCENE_04 || scene == SceneNames::SCENE_07;
}

void ControlUI::Show() {
    // While driving, closing the pause menu or the inventory must not bring the walking controls
    // back.
    if (_isVehicleDrivingModeActive) return;
    OnNeedToShowCursor.Invoke();
    if (engine::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
    // The buttons go through their own checks, so showing the panel while crawling still leaves
    // the jump button hidden.
    TryToShowJumpButton();
    ShowCrawlButton();
}

void ControlUI::Hide() {
    HideJumpButton();
    HideCrawlButton();
    if (engine::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    OnNeedToHideCursor.Invoke();
}

// Every request to show the jump button ends here, including those from JumpChanger and
// MobileController, so the conditions hold whoever asks. A refusal leaves the button as it is and
// does not hide it.
void ControlUI::TryToShowJumpButton() {
    if (_isVehicleDrivingModeActive || !_jumpButton || !GameController::Instance()) return;
    if (_isAimActive || _isCrawlPressed) return;
    if (IsJumpForbiddenInScene()) return;
    SetObjectActive(_jumpButton, true);
}

void ControlUI::HideJumpButton() { SetObjectActive(_jumpButton, false); }

void ControlUI::ShowCrawlButton() {
    if (_isVehicleDrivingModeActive || _isConstructionModeActive) return;
    SetObjectActive(_crawlButton, true);
}

void ControlUI::HideCrawlButton() { SetObjectActive(_crawlButton, false); }

void ControlUI::SetButtonInteractable(engine::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

void ControlUI::SetCrawlSprite(const std::string& sprite) {
    if (engine::Image* icon = _crawlIcon.Get()) icon->SetSprite(sprite);
}

void ControlUI::OnJumpClick() {
    // Starting to aim does not hide a jump button already on screen, so the click itself is
    // ignored here.
    if (_isAimActive) return;
    if (engine::GameObject* button = _jumpButton.Get())
        StartRoutine(KVQLibrary::PopScale(button->transform(), ButtonPopTime, true));
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    OnJumpButtonClick.Invoke();
}

void ControlUI::OnCrawlClick() {
    if (engine::GameObject* button = _crawlButton.Get())
        StartRoutine(KVQLibrary::PopScale(button->transform(), ButtonPopTime, true));
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    // Sends the pose before the change: false asks to crawl, true to stand. The flag itself waits
    // for OnSit or OnStand.
    OnCrawlButtonClick.Invoke(_isCrawlPressed);
}

void ControlUI::OnCloseBannerClick() { OnCloseBannerButtonClick.Invoke(); }

void ControlUI::OnJump(float recoveryTime) {
    SetButtonInteractable(_jumpButtonComp.Get(), false);
    HideCrawlButton();
    // Restarts the wait. With a recovery of 1 s and a second jump after 0.6 s, the old timer would
    // unlock the button at 1 s instead of 1.6 s.
    StopRoutine(_jumpRecovery);
    _jumpRecovery = StartRoutine(KVQLibrary::DelayedCall(
        [this] {
            SetButtonInteractable(_jumpButtonComp.Get(), true);
            // Goes through the check again, so a vehicle or construction mode entered during the
            // recovery keeps the crawl button hidden.
            ShowCrawlButton();
        },
        recoveryTime));
}

// The flag changes as the movement starts, which blocks the jump button at once; the sprite and
// the unlock wait until the movement ends.
void ControlUI::OnSit(float duration) {
    _isCrawlPressed = true;
    SetButtonInteractable(_crawlButtonComp.Get(), false);
    HideJumpButton();
    // Sitting and standing share this handle, so whichever comes last cancels the other's pending
    // unlock and sprite.
    StopRoutine(_crawlRecovery);
    _crawlRecovery = StartRoutine(KVQLibrary::DelayedCall(
        [this] {
            SetButtonInteractable(_crawlButtonComp.Get(), true);
            SetCrawlSprite(_standSprite);
        },
        duration));
}

void ControlUI::OnStand(float duration) {
    // Cleared before the jump button is requested below, because TryToShowJumpButton refuses while
    // it is set.
    _isCrawlPressed = false;
    SetButtonInteractable(_crawlButtonComp.Get(), false);
    if (!_isAimActive && !_isConstructionModeActive) TryToShowJumpButton();
    StopRoutine(_crawlRecovery);
    _crawlRecovery = StartRoutine(KVQLibrary::DelayedCall(
        [this] {
            SetButtonInteractable(_crawlButtonComp.Get(), true);
            SetCrawlSprite(_crawlSprite);
        },
        duration));
}

void ControlUI::OnMiniGameStarted(MiniGameTypes) { Hide(); }
void ControlUI::OnMiniGameFinished(MiniGameTypes) { Show(); }

void ControlUI::OnVehicleEnterStarted(VehicleDriverMode&) {
    // From here until the exit event, Show and both button show methods do nothing.
    _isVehicleDrivingModeActive = true;
    Hide();
}

void ControlUI::OnVehicleExited(VehicleDriverMode& mode) {
    // Cleared first, or the Show below would return at once. After a death at the wheel the panel
    // stays hidden and the second flag remembers that for the revive.
    _isVehicleDrivingModeActive = false;
    _isHiddenByDeathAtTheWheel = mode.IsExitDueToPlayerDeath;
    if (!_isHiddenByDeathAtTheWheel) Show();
}

void ControlUI::OnReviveAfterVehicle() {
    // A revive after any other death is ignored here, since the flag is set only by a vehicle
    // exit.
    if (!_isHiddenByDeathAtTheWheel) return;
    _isHiddenByDeathAtTheWheel = false;
    Show();
}

// Hides just the two buttons; the panel's alpha, its input and the cursor are left alone, unlike
// in Hide.
void ControlUI::HideJumpAndCrawl() {
    HideJumpButton();
    HideCrawlButton();
}

void ControlUI::OnTutorialState(const TutorialStateSetting&) { HideJumpAndCrawl(); }

void ControlUI::OnFinishTutorial() {
    Show();
    TryToShowJumpButton();
    ShowCrawlButton();
}

void ControlUI::OnEnterConstructionMode() {
    HideCrawlButton();
    // Keeps the crawl button hidden through later calls to Show, until construction ends.
    _isConstructionModeActive = true;
}

void ControlUI::OnExitConstructionMode() {
    // Must precede Show, which would otherwise leave the crawl button hidden.
    _isConstructionModeActive = false;
    Show();
}

// Aiming only sets the flag: it blocks jump clicks and stops a hidden jump button from appearing,
// but moves no button itself.
void ControlUI::OnStartAim(WeaponTypes) { _isAimActive = true; }
void ControlUI::OnFinishAim(WeaponTypes) { _isAimActive = false; }

void ControlUI::RefreshCloseBannerButton() {
    SaveSystem* saves = SaveSystem::Instance();
    // With no SaveSystem the tutorial counts as inactive.
    const bool tutorial = saves && saves->IsActiveTutorial();
    // A close button shows only with the banner it closes.
    SetObjectActive(_closeBannerButton, _isBannerShown && AdsSystem::CanShowAds() && !tutorial);
}

void ControlUI::OnShowBanner() {
    _isBannerShown = true;
    RefreshCloseBannerButton();
}

void ControlUI::OnHideBanner() {
    _isBannerShown = false;
    SetObjectActive(_closeBannerButton, false);
}
void ControlUI::OnLoadSave(SaveData&) {
    // The banner usually went up in the start-up scene, before this scene's controls listened.
    if (AdsSystem* ads = AdsSystem::Instance()) _isBannerShown = ads->IsBannerActive();
    // Runs even without an AdsSystem, using the banner state last heard from the events.
    RefreshCloseBannerButton();
}
