/*
 * Turns button presses into aim and shot events, and game events into what the buttons show.
 * OnStartAim and OnCancelAim are the two places that change _isAiming, and the other handlers go
 * through them, so the panel, the aim button and the events stay in step. Three tutorial flags
 * stand as gates in front of aiming, leaving aim and shooting. A shot rests the buttons until the
 * shooting's delay event, a new aim or a tutorial step wakes them. Clicks are connected in
 * SetParts, game events in BindEvents.
 */
#include "game/ui/ShootPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerManager.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TaskSystem.h"
#include "game/progression/TutorialStateSetting.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/wildlife/ShootHandler.h"

void ShootPanelUI::SetParts(const Parts& parts) {
    _shootPanel = parts.shootPanel;
    _leftShotButton = parts.leftShotButton;
    _rightShotButton = parts.rightShotButton;
    _cancelButton = parts.cancelButton;
    _aimButton = parts.aimButton;
    _aimButtonImage = parts.aimButtonImage;
    _aimButtonHaveBullets = parts.aimButtonHaveBullets;
    _aimButtonEmptyBullets = parts.aimButtonEmptyBullets;
    if (engine::Button* b = _aimButton.Get()) b->onClick.Subscribe(this, ENGINE_METHOD(ShootPanelUI::OnStartAim));
    if (engine::Button* b = _leftShotButton.Get())
        b->onClick.Subscribe(this, ENGINE_METHOD(ShootPanelUI::OnShootButtonClick));
    if (engine::Button* b = _rightShotButton.Get())
        b->onClick.Subscribe(this, ENGINE_METHOD(ShootPanelUI::OnShootButtonClick));
    if (engine::Button* b = _cancelButton.Get()) b->onClick.Subscribe(this, ENGINE_METHOD(ShootPanelUI::OnCancelAim));
    // The desktop's keys press the buttons as a finger would, so a hidden, resting or covered button
    // ignores them too. The aim and cancel buttons share their keys: the event system presses one
    // button per key and press, chosen before the press shows the other, so one press toggles.
    for (engine::Button* b : {_aimButton.Get(), _cancelButton.Get()}) {
        if (!b) continue;
        b->SetShortcutKey(AimKey);
        b->AddShortcutKey(engine::Button::RightMouseButton);
    }
    // The left button carries the shot key because it is the one lessons leave on show, so the key
    // works there too.
    if (engine::Button* b = _leftShotButton.Get()) b->SetShortcutKey(ShotKey);
}

void ShootPanelUI::SetShootHandler(ShootHandler* handler) { _shootHandler = handler; }

// Looks the handler up on the player at first need and keeps it. While there is no player the
// result is null, and the next call tries again.
ShootHandler* ShootPanelUI::Handler() {
    if (!_shootHandler.Get())
        if (PlayerManager* player = PlayerManager::Instance())
            _shootHandler = player->GetComponent<ShootHandler>();
    return _shootHandler.Get();
}

// No handler counts as not ready, so the aim button then shows the empty sprite and a press cannot
// start aiming.
bool ShootPanelUI::ReadyToShoot() {
    ShootHandler* handler = Handler();
    return handler && handler->ReadyToShoot();
}

void ShootPanelUI::SetActive(engine::Button* button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

bool ShootPanelUI::IsActive(const engine::Button* button) { return button && button->gameObject()->activeSelf(); }

bool ShootPanelUI::IsAimButtonShown() const { return IsActive(_aimButton.Get()); }

// The left button answers for all, since SetShotButtonsInteractable sets them together.
bool ShootPanelUI::AreShotButtonsInteractable() const {
    const engine::Button* left = _leftShotButton.Get();
    return left && left->interactable();
}

const std::string& ShootPanelUI::AimButtonSprite() const {
    // The result is a reference, so a missing image needs a string that outlives the call.
    static const std::string none;
    const engine::Image* image = _aimButtonImage.Get();
    return image ? image->sprite() : none;
}

// Cancel rests along with the shots, so the player cannot leave aim by that button right after
// firing. OnCancelAim called by an event still works.
void ShootPanelUI::SetShotButtonsInteractable(bool interactable) {
    for (engine::Button* b : {_leftShotButton.Get(), _rightShotButton.Get(), _cancelButton.Get()})
        if (b) b->SetInteractable(interactable);
}

// ----- the aim button ------------------------------------------------------------------------------

void ShootPanelUI::RefreshAimButton() {
    if (engine::Image* image = _aimButtonImage.Get())
        image->SetSprite(ReadyToShoot() ? _aimButtonHaveBullets : _aimButtonEmptyBullets);
}

void ShootPanelUI::ShowAimButton() {
    // Refreshed even while aiming, so the sprite is already right when the button returns.
    RefreshAimButton();
    // While aiming the shoot panel stands where the aim button would.
    if (!_isAiming) SetActive(_aimButton.Get(), true);
}

void ShootPanelUI::HideAimButton() { SetActive(_aimButton.Get(), false); }

void ShootPanelUI::OnStartAim() {
    if (!_tutorialAllowsEnterAim || _isAiming) return;
    if (ReadyToShoot()) {
        _isAiming = true;
        // The timer of an earlier shot may still run; left alone, it could wake the buttons too
        // early after the next shot.
        StopRoutine(_enableButtons);
        if (engine::GameObject* panel = _shootPanel.Get()) panel->SetActive(true);
        SetActive(_cancelButton.Get(), !_tutorialBlocksExitAim);
        HideAimButton();
        SetShotButtonsInteractable(true);
        // Raised last, so subscribers find IsAiming true and the panel already up.
        OnStartAimPressed.Invoke();
        return;
    }
    // Not ready: the thought depends on the weapon in hand, and a weapon with an empty key stays
    // silent.
    const std::string key = ShootHandler::NoAmmoThoughtKey(_currentWeaponType);
    if (!key.empty()) OnCallThought.Invoke(engine::Localized(key));
}

// The return when not aiming keeps one finish event for each start event, and makes a second call
// from a subscriber harmless. The flag is cleared before ShowAimButton, which would otherwise
// leave the button hidden.
void ShootPanelUI::OnCancelAim() {
    if (_tutorialBlocksExitAim || !_isAiming) return;
    _isAiming = false;
    if (engine::GameObject* panel = _shootPanel.Get()) panel->SetActive(false);
    SetActive(_cancelButton.Get(), false);
    ShowAimButton();
    OnFinishAimPressed.Invoke();
}

void ShootPanelUI::OnShootButtonClick() {
    if (!_tutorialAllowsShot) return;
    if (!_isAiming && _isTutorial) {
        // The hunt lesson that comes before the aim lessons: its shot is staged, nothing flies.
        VibrateSystem::TryToTaptic(TapticTypes::Light);
        ShootHandler::OnStartAimAction.Invoke(PlayerActionsTypes::Shot);
        return;
    }
    if (!ReadyToShoot()) return;
    // Rested before the event: if a subscriber wakes the buttons during the call, that must not be
    // undone afterwards.
    SetShotButtonsInteractable(false);
    OnShootPressed.Invoke();
}

// The latest delay replaces the one before: 1 second asked at 0.0 and 0.5 asked at 0.8 wake the
// buttons at 1.3.
void ShootPanelUI::OnDelayToEnableShotButton(float seconds) {
    StopRoutine(_enableButtons);
    _enableButtons = StartRoutine(KVQLibrary::DelayedCall([this] { SetShotButtonsInteractable(true); }, seconds));
}

// ----- what is in hand -----------------------------------------------------------------------------

void ShootPanelUI::OnLoadSave(SaveData& /*data*/) {
    // Dropped so that Handler looks on the current player again. The weapon too comes from the
    // player's active item, not from the save record.
    _shootHandler = nullptr;
    Handler();
    PlayerManager* player = PlayerManager::Instance();
    const Item* held = player ? player->ActiveItem() : nullptr;
    const Weapon* weapon = held && held->ItemType == ItemFilterType::Weapon ? held->GetWeapon() : nullptr;
    if (weapon && ShootHandler::IsRanged(weapon->WeaponType)) {
        _currentWeaponType = weapon->WeaponType;
        ShowAimButton();
    }
}

void ShootPanelUI::OnGettingWeapon(const Weapon* weapon) {
    if (!weapon) return;
    _currentWeaponType = weapon->WeaponType;
    // Cancelling comes before the choice below, because it shows the aim button itself. A knife
    // taken while aiming a bow: OnCancelAim brings the button up, then HideAimButton takes it
    // away.
    OnCancelAim();
    if (ShootHandler::IsRanged(_currentWeaponType))
        ShowAimButton();
    else
        HideAimButton();
}

void ShootPanelUI::OnGettingTool(ToolTypes /*type*/) {
    // Same order as for a weapon: the cancel may show the aim button, so hiding has to follow.
    OnCancelAim();
    HideAimButton();
}

// Any item may be ammunition, so the sprite is chosen anew; whether the button is shown does not
// change.
void ShootPanelUI::OnCollectItem(const Item* /*item*/, int /*count*/) { RefreshAimButton(); }
// Goes through the tutorial gate as well: a step that blocks leaving keeps the aim.
void ShootPanelUI::OnDie(DamageType /*type*/) { OnCancelAim(); }
void ShootPanelUI::OnTaskComplete(int /*taskNumber*/, const std::string& /*taskType*/) { OnCancelAim(); }

// ----- the tutorial --------------------------------------------------------------------------------

void ShootPanelUI::OnStartTutorial() {
    _isTutorial = true;
    _tutorialAllowsEnterAim = false;
    _tutorialBlocksExitAim = true;
    _tutorialAllowsShot = false;
    SetActive(_cancelButton.Get(), false);
    SetActive(_leftShotButton.Get(), false);
    SetActive(_rightShotButton.Get(), false);
}

// Replaces all three gates at each step but never starts or ends aiming itself.
void ShootPanelUI::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    _isTutorial = true;
    _tutorialAllowsEnterAim = setting.Shot.CanEnterAim;
    _tutorialBlocksExitAim = !setting.Shot.CanExitAim;
    _tutorialAllowsShot = setting.Shot.CanShoot;
    // Lessons offer the left shot button only.
    SetActive(_cancelButton.Get(), setting.Shot.CanExitAim && _isAiming);
    SetActive(_leftShotButton.Get(), setting.Shot.CanShoot);
    SetActive(_rightShotButton.Get(), false);
    // Not aiming with a shot allowed gives the panel with the left button alone; not aiming with
    // no shot allowed hides it.
    if (engine::GameObject* panel = _shootPanel.Get()) panel->SetActive(_isAiming || setting.Shot.CanShoot);
    // An earlier shot may have left the buttons resting, and the lesson would wait for a press
    // that cannot come.
    if (setting.Shot.CanShoot) SetShotButtonsInteractable(true);
}

// Both shot buttons are switched on even when not aiming, as the panel around them decides whether
// they are seen; a panel raised for a staged shot goes down here.
void ShootPanelUI::OnFinishTutorial() {
    _isTutorial = false;
    _tutorialAllowsEnterAim = true;
    _tutorialBlocksExitAim = false;
    _tutorialAllowsShot = true;
    SetActive(_cancelButton.Get(), _isAiming);
    SetActive(_leftShotButton.Get(), true);
    SetActive(_rightShotButton.Get(), true);
    if (engine::GameObject* panel = _shootPanel.Get()) panel->SetActive(_isAiming);
}

void ShootPanelUI::OnStartCutscene() {
    // A cutscene shows no HUD of its own: the staged shot's button goes with it.
    if (_isAiming) return;
    if (engine::GameObject* panel = _shootPanel.Get()) panel->SetActive(false);
}

// ----- subscriptions -------------------------------------------------------------------------------

void ShootPanelUI::OnEnable() { BindEvents(true); }
void ShootPanelUI::OnDisable() { BindEvents(false); }

// These events are static and outlive the panel, so each one added on enable has to be removed on
// disable. What happens while the panel is disabled is not made up for later.
void ShootPanelUI::BindEvents(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(ShootPanelUI::OnLoadSave));
    BindEvent(on, InventoryManager::OnGettingWeapon, this, ENGINE_METHOD(ShootPanelUI::OnGettingWeapon));
    BindEvent(on, InventoryManager::OnGettingTool, this, ENGINE_METHOD(ShootPanelUI::OnGettingTool));
    BindEvent(on, InventoryManager::OnClearEmptyBulletsRV, this, ENGINE_METHOD(ShootPanelUI::RefreshAimButton));
    BindEvent(on, Collectable::OnCollectItem, this, ENGINE_METHOD(ShootPanelUI::OnCollectItem));
    BindEvent(on, HealthController::OnDie, this, ENGINE_METHOD(ShootPanelUI::OnDie));
    BindEvent(on, TaskSystem::OnTaskComplete, this, ENGINE_METHOD(ShootPanelUI::OnTaskComplete));
    BindEvent(on, ShootHandler::OnShowAimButton, this, ENGINE_METHOD(ShootPanelUI::ShowAimButton));
    BindEvent(on, ShootHandler::OnHideAimButton, this, ENGINE_METHOD(ShootPanelUI::HideAimButton));
    BindEvent(on, ShootHandler::OnCancelAim, this, ENGINE_METHOD(ShootPanelUI::OnCancelAim));
    BindEvent(on, ShootHandler::OnDelayToEnableShotButton, this,
              ENGINE_METHOD(ShootPanelUI::OnDelayToEnableShotButton));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(ShootPanelUI::OnStartTutorial));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(ShootPanelUI::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(ShootPanelUI::OnFinishTutorial));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(ShootPanelUI::OnStartCutscene));
}
