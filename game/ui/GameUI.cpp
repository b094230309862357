/*
 * Keeps the HUD's buttons, cursor and icons in step with the game by listening to events from many
 * systems. Bind connects the handlers on enable and disconnects them on disable; many of them set
 * a flag, then switch buttons through Show methods that refuse while a conflicting mode is on.
 * Hiding the whole canvas is a separate matter: it is enabled only while the set of hide reasons
 * is empty. Flags and reasons have to change before the Show methods or the dog button's refresh
 * run, since those read them. The dog button is also rechecked on a timer.
 */
#include "game/ui/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/construction/BuildingHandler.h"
#include "game/dog/DogAudioClipCarousel.h"
#include "game/dog/DogConfig.h"
#include "game/dog/DogService.h"
#include "game/dog/DogUiBlockerUtility.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionShop.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/DailyRewardWindow.h"
#include "game/monetisation/NativeIAPObject.h"
#include "game/monetisation/Shop.h"
#include "game/player/ControlUI.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/player/Vision.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/SkillsUI.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/PauseUI.h"
#include "game/ui/TransitionObject.h"
#include "game/ui/UIFades.h"
#include "game/ui/GameOverUI.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/BlizzardController.h"

// Has to run before OnEnable: Bind looks up the buttons at that moment, and one still unset gets
// no click handler.
void GameUI::SetParts(const Parts& parts) {
    _gameUICanvas = parts.canvas;
    _inventoryButton = parts.inventoryButton;
    _constructionButton = parts.constructionButton;
    _shopButton = parts.shopButton;
    _pauseButton = parts.pauseButton;
    _cookButton = parts.cookButton;
    _dogCallButton = parts.dogCallButton;
    _inventoryOverWeightIcon = parts.inventoryOverWeightIcon;
    _shopDailyRewardSign = parts.shopDailyRewardSign;
    _dogCallButtonText = parts.dogCallButtonText;
    _cursor = parts.cursor;
    _cursorImage = parts.cursorImage;
    _cursorText = parts.cursorText;
    _aimCursor = parts.aimCursor;
    _blizzardIconCanvasGroup = parts.blizzardIcon;
}

// ----- queries ------------------------------------------------------------------------------------

const std::string& GameUI::CursorLabel() const {
    // Static because a reference is returned, and the fallback has to outlive the call.
    static const std::string empty;
    engine::Text* text = _cursorText.Get();
    return text ? text->text() : empty;
}

bool GameUI::IsCursorShown() const { return IsButtonShown(_cursor.Get()); }

// This reads the object's own switch, so a button can count as shown while the whole canvas is
// disabled; IsCanvasShown answers for that.
bool GameUI::IsButtonShown(engine::GameObject* button) const { return button && button->activeSelf(); }

bool GameUI::IsCanvasShown() const {
    engine::Canvas* canvas = _gameUICanvas.Get();
    return canvas && canvas->enabled();
}

// ----- the canvas and its hide reasons ------------------------------------------------------------

void GameUI::AddHideReason(HudHideReason reason) {
    // Each reason counts once however often it is added, and one removal clears it. If Pause and
    // Inventory are both in, removing Inventory leaves the canvas off until Pause goes too.
    _hideReasons.insert(reason);
    ApplyCanvas();
}

void GameUI::RemoveHideReason(HudHideReason reason) {
    _hideReasons.erase(reason);
    ApplyCanvas();
}

// The canvas's raycasts go with it: a disabled canvas takes no touches.
void GameUI::ApplyCanvas() {
    if (engine::Canvas* canvas = _gameUICanvas.Get()) canvas->SetEnabled(_hideReasons.empty());
}

// ----- buttons ------------------------------------------------------------------------------------

void GameUI::SetButton(engine::Ref<engine::GameObject>& button, bool shown) {
    if (engine::GameObject* go = button.Get()) go->SetActive(shown);
}

void GameUI::ShowInventoryButton() {
    // A refusal leaves the button as it is and does not hide it, so a mode that wants it gone must
    // switch it off itself, as the enter handlers do. The same holds for the construction and shop
    // buttons.
    if (_isVehicleDrivingModeActive || _isBuildingModeActive || !_tutorialInventoryButtonStatus) return;
    SetButton(_inventoryButton, true);
}

void GameUI::ShowConstructionButton() {
    // The flag works the other way round from its name: true means construction is allowed in this
    // scene, and Start sets it to false where it is not.
    if (_isVehicleDrivingModeActive || _isBuildingModeActive || !_isSceneConstructionRestriction) return;
    SaveSystem* saves = SaveSystem::Instance();
    // Without a save system no tutorial is assumed, and the button may show.
    if (saves && saves->IsActiveTutorial()) return;
    SetButton(_constructionButton, true);
}

void GameUI::ShowShopButton() {
    if (_isVehicleDrivingModeActive || _isBuildingModeActive) return;
    SaveSystem* saves = SaveSystem::Instance();
    if (saves && saves->IsActiveTutorial()) return;
    SetButton(_shopButton, true);
}

void GameUI::ShowCursor() {
    if (_isVehicleDrivingModeActive) return;
    // This call can also hide: with the cursor setting off, or during an aim, it switches the
    // cursor off.
    SetButton(_cursor, Settings::Current().Cursor && !_isAimActive);
}

void GameUI::HideCursor() { SetButton(_cursor, false); }

// At the wheel F leaves the machine: a cook button shown there would take the same key.
void GameUI::ShowCookButton() {
    if (_isVehicleDrivingModeActive) return;
    SetButton(_cookButton, true);
}
void GameUI::HideCookButton() { SetButton(_cookButton, false); }

void GameUI::PopScale(engine::GameObject* button) {
    if (button) StartRoutine(KVQLibrary::PopScale(button->transform(), PopScaleTime, true));
}

void GameUI::OnInventoryButtonPressed() {
    PopScale(_inventoryButton.Get());
    OnInventoryButtonClick.Invoke();
}

void GameUI::OnConstructionButtonPressed() {
    PopScale(_constructionButton.Get());
    OnConstructionButtonPress.Invoke();
}

void GameUI::OnShopButtonPressed() {
    OnShopButtonClicked.Invoke();
    PopScale(_shopButton.Get());
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

// Only the request goes out here. The HUD's own pause state changes when PauseUI raises
// OnEnterPause.
void GameUI::OnPauseButtonPressed() { OnPauseClick.Invoke(); }

void GameUI::OnCookClicked() {
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    OnCookClick.Invoke();
}

// A press whistles the waiting dog over to the player; a dog that cannot come says why.
void GameUI::OnDogCallButtonPressed() {
    PopScale(_dogCallButton.Get());
    DogService* dog = DogService::Instance();
    GameController* controller = GameController::Instance();
    PlayerManager* player = PlayerManager::Instance();
    if (dog && controller && player && !player->IsDestroyed()) {
        const engine::Transform* pose = player->transform();
        std::string failureKey;
        // The scene and the player's pose go to the service, which decides. On success a whistle
        // plays if the config has a clip; on a refusal failureKey names the text to show, and an
        // empty key means the refusal is silent.
        if (dog->TryCallDog(controller->Scene(), pose->position(), pose->eulerAngles(), failureKey)) {
            if (const DogConfig* config = dog->Config()) {
                auto clip = DogAudioClipCarousel::GetNextClip(config->WhistleSounds.Clips(), _whistleClipIndex);
                SoundSystem* sound = SoundSystem::Instance();
                if (clip && sound) sound->PlaySound(clip, 1.0f);
            }
        } else if (!failureKey.empty()) {
            OnCallThought.Invoke(engine::Localization::Current().Get(failureKey));
        }
    }
    // The call may have changed whether the dog can be called, so the button is corrected at once
    // instead of at the next timed check.
    RefreshDogCallButtonVisibility();
}

void GameUI::RefreshDogCallButtonVisibility() {
    // Counts each refresh, including those where the button is not set.
    ++_dogCallChecks;
    if (engine::GameObject* button = _dogCallButton.Get()) button->SetActive(CanShowDogCallButton());
}

bool GameUI::CanShowDogCallButton() const {
    // Any one of these flags is enough to hide the button. They are needed beside the canvas test
    // below, because the shops, building mode, the skills window and driving do not disable the
    // canvas from here.
    if (_isTutorialState || _isInventoryOpen || _isPauseActive || _isOpenShop || _isOpenConstructionShop ||
        _isBuildingModeActive || _isConfirmationWindowOpen || _isSkillsWindowOpen || _isVehicleDrivingModeActive)
        return false;
    // Fishing sets no flag of its own; it is caught here through the canvas its hide reason
    // disables.
    if (!IsCanvasShown() || DogUiBlockerUtility::IsDogInteractionBlocked()) return false;
    const DogService* dog = DogService::Instance();
    const GameController* controller = GameController::Instance();
    const PlayerManager* player = PlayerManager::Instance();
    if (!dog || !controller || !player || player->IsDestroyed()) return false;
    // The answer depends on where the player stands, which changes without an event of its own;
    // that is why Update asks again at intervals.
    return dog->CanCallDog(controller->Scene(), player->transform()->position());
}

void GameUI::SetDogCallLabel() {
    if (engine::Text* text = _dogCallButtonText.Get())
        text->SetText(engine::Localization::Current().Get(_dogCallLocalizationKey));
}

// ----- cursor -------------------------------------------------------------------------------------

void GameUI::OnStartLookAtSomething(CursorIconTypes type, const std::string& label) {
    // The type and label are recorded even when there is no image to restyle.
    _cursorType = type;
    if (engine::Text* text = _cursorText.Get()) text->SetText(label);
    engine::Image* image = _cursorImage.Get();
    if (!image) return;
    const CursorImageData& look = _cursorSettings.Get(type);
    image->SetSprite(look.Icon);
    image->SetColor(look.Tint);
    auto* rect = image->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    // A look that changes quickly would otherwise leave two tweens pulling at the same size. The
    // new one starts from whatever size the old one had reached.
    engine::Tween::Kill(rect);
    // The tween's functions run in later frames, so they hold a Ref and check it each time instead
    // of trusting the raw pointer.
    engine::Ref<engine::RectTransform> ref = rect;
    engine::Tween::To(
        [ref] {
            // The size is two-dimensional but is tweened as a Vector3, so z is filled with 0 here
            // and dropped again by the setter.
            engine::RectTransform* r = ref.Get();
            return r ? engine::Vector3{r->sizeDelta().x, r->sizeDelta().y, 0} : engine::Vector3{};
        },
        [ref](engine::Vector3 size) {
            if (engine::RectTransform* r = ref.Get()) r->SetSizeDelta({size.x, size.y});
        },
        engine::Vector3{look.Size.x, look.Size.y, 0}, _cursorSettings.ChangeSizeDuration)
        ->SetTarget(rect)
        .SetLink(rect);
}

// Looking away is handled as a look at nothing: the Empty type has its own icon, tint and size,
// and the blank label clears the old text.
void GameUI::OnStopLookAtSomething() { OnStartLookAtSomething(CursorIconTypes::Empty, ""); }

void GameUI::ResetCursorLook() { OnStopLookAtSomething(); }

// ----- marks --------------------------------------------------------------------------------------

// At exactly 0.9 the mark shows in the colour it last had.
void GameUI::OnChangeWeight(float load) {
    engine::Image* icon = _inventoryOverWeightIcon.Get();
    if (!icon) return;
    icon->SetEnabled(load >= OverweightShownLoad);
    // Exactly 1.0 still counts as close to the limit: 0.95 and 1.0 take the near colour, 1.05 the
    // overweight one. Below the shown load the colour is left alone, as the icon is off.
    if (load > 1.0f)
        icon->SetColor(_overWeightColor);
    else if (load > OverweightShownLoad)
        icon->SetColor(_closeToOverWeightColor);
}

void GameUI::OnBlizzardActivityChanged(bool active) {
    engine::CanvasGroup* icon = _blizzardIconCanvasGroup.Get();
    if (!icon) return;
    FadeGroup(icon, active ? 1.0f : 0.0f, BlizzardFadeTime);
}

void GameUI::OnClaimDailyReward(int) { SetButton(_shopDailyRewardSign, false); }

// ----- pause --------------------------------------------------------------------------------------

void GameUI::Pause() {
    // Takes the buttons down one by one and touches neither the canvas nor _isPauseActive, unlike
    // OnEnterPause, which hides the whole canvas and leaves the buttons as they are.
    SetButton(_inventoryButton, false);
    SetButton(_constructionButton, false);
    SetButton(_shopButton, false);
    SetButton(_cookButton, false);
    SetButton(_pauseButton, false);
}

// The cook button comes back with the next look at a burning fire, not with the resume.
void GameUI::Resume() {
    // During a tutorial its current step decides which buttons are on, so a resume must not bring
    // the full set back.
    if (_isTutorialState) return;
    SetButton(_pauseButton, true);
    // These go through the Show methods, so a resume at the wheel or in building mode still leaves
    // them hidden.
    ShowInventoryButton();
    ShowConstructionButton();
    ShowShopButton();
}

// ----- events -------------------------------------------------------------------------------------

void GameUI::OnLoadSave(SaveData& data) {
    // A save without settings counts as cursor on, but ShowCursor has the last word: it also asks
    // the current settings, the aim and the driving mode.
    if (!data.Settings || data.Settings->Cursor)
        ShowCursor();
    else
        HideCursor();
    SetDogCallLabel();
    RefreshDogCallButtonVisibility();
}

// The shell raises this only with true (the application quits), so the HUD never pauses itself.
void GameUI::OnGameMinimized(bool value) {
    if (value || _isPauseActive || _isOpenShop || _isOpenConstructionShop) return;
    SaveSystem* saves = SaveSystem::Instance();
    // Here a missing save system stops the request, while in the Show methods it merely counts as
    // no tutorial.
    if (!saves || saves->IsActiveTutorial()) return;
    OnPauseClick.Invoke();
}

void GameUI::OnOpenInventory() {
    AddHideReason(HudHideReason::Inventory);
    OnOpenInventoryState();
}

void GameUI::OnCloseInventory() {
    // The reason goes first because the refresh inside OnCloseInventoryState tests the canvas. In
    // the other order the dog button would be judged against a hidden canvas and stay off until
    // the next timed check.
    RemoveHideReason(HudHideReason::Inventory);
    OnCloseInventoryState();
}

// The part of opening that leaves the canvas visible. ShootHandler's inventory events and the shop
// use it directly; the full inventory adds its hide reason before calling it.
void GameUI::OnOpenInventoryState() {
    _isInventoryOpen = true;
    SetButton(_inventoryButton, false);
    RefreshDogCallButtonVisibility();
}

void GameUI::OnCloseInventoryState() {
    _isInventoryOpen = false;
    ShowInventoryButton();
    RefreshDogCallButtonVisibility();
}

void GameUI::OnStartAim(WeaponTypes) {
    // The flag matters beyond this call: a ShowCursor arriving from another event during the aim
    // finds it set and keeps the ordinary cursor off.
    _isAimActive = true;
    HideCursor();
    SetButton(_aimCursor, true);
}

void GameUI::OnFinishAim(WeaponTypes) {
    // Cleared before ShowCursor, which would otherwise keep the cursor hidden.
    _isAimActive = false;
    ShowCursor();
    SetButton(_aimCursor, false);
}

void GameUI::OnEnterPause() {
    AddHideReason(HudHideReason::Pause);
    _isPauseActive = true;
    RefreshDogCallButtonVisibility();
}

void GameUI::OnExitPause() {
    RemoveHideReason(HudHideReason::Pause);
    // The hide reason and this flag each keep the dog button off, so both must be gone before the
    // refresh.
    _isPauseActive = false;
    RefreshDogCallButtonVisibility();
}

void GameUI::OnChangeCursor(bool shown) {
    if (shown)
        ShowCursor();
    else
        HideCursor();
}

void GameUI::OnEnterBuildingMode() {
    _isBuildingModeActive = true;
    // Entering and leaving building mode both treat the inventory as closed, so a flag left from
    // opening it does not keep the dog button hidden afterwards.
    _isInventoryOpen = false;
    SetButton(_inventoryButton, false);
    SetButton(_constructionButton, false);
    SetButton(_shopButton, false);
    RefreshDogCallButtonVisibility();
}

void GameUI::OnExitBuildingMode() {
    // Cleared before the three Show calls below, which all return at once while it is set.
    _isBuildingModeActive = false;
    _isInventoryOpen = false;
    ShowInventoryButton();
    ShowConstructionButton();
    ShowShopButton();
    RefreshDogCallButtonVisibility();
}

void GameUI::OnOpenConstructionShop() {
    _isOpenConstructionShop = true;
    UIHandler::SetConstructionShopOpen(true);
    RefreshDogCallButtonVisibility();
}

void GameUI::OnCloseConstructionShop() {
    _isOpenConstructionShop = false;
    UIHandler::SetConstructionShopOpen(false);
    RefreshDogCallButtonVisibility();
}

void GameUI::OnOpenShop() {
    // The shop borrows the inventory's open state, which takes the inventory button away, and adds
    // its own flag on top.
    OnOpenInventoryState();
    _isOpenShop = true;
    UIHandler::SetShopOpen(true);
    RefreshDogCallButtonVisibility();
}

void GameUI::OnCloseShop() {
    OnCloseInventoryState();
    _isOpenShop = false;
    UIHandler::SetShopOpen(false);
    // The refresh inside OnCloseInventoryState ran while _isOpenShop was still set and so hid the
    // dog button; this second one sees the flag cleared.
    RefreshDogCallButtonVisibility();
}

void GameUI::OnOpenSkillsWindow() {
    _isSkillsWindowOpen = true;
    RefreshDogCallButtonVisibility();
}

void GameUI::OnCloseSkillsWindow() {
    _isSkillsWindowOpen = false;
    RefreshDogCallButtonVisibility();
}

void GameUI::OnStartCutscene() {
    // A cutscene enters the same state as a tutorial, so a resume during it does not bring the
    // buttons back.
    OnStartTutorial();
    HideCursor();
}

void GameUI::OnStartTutorial() {
    SetButton(_inventoryButton, false);
    SetButton(_constructionButton, false);
    SetButton(_shopButton, false);
    SetButton(_pauseButton, false);
    SetButton(_cookButton, false);
    // Resume and the dog button both read this. The dog button is not refreshed here, so it
    // follows at the next check.
    _isTutorialState = true;
}

void GameUI::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    // The cursor comes back once the step allows both moving and turning; a step that blocks
    // either leaves it as it was.
    if (!setting.Block.Movement && !setting.Block.Rotation) ShowCursor();
    // Remembered as well as applied: closing the inventory later in the same step calls
    // ShowInventoryButton, which must still respect the step's choice.
    _tutorialInventoryButtonStatus = setting.UI._isInventoryButtonEnabled;
    SetButton(_inventoryButton, _tutorialInventoryButtonStatus);
    SetButton(_constructionButton, false);
    SetButton(_pauseButton, false);
    SetButton(_cookButton, false);
}

void GameUI::OnFinishTutorial() {
    // Set before ShowInventoryButton, which refuses while the last step's value is false.
    _tutorialInventoryButtonStatus = true;
    ShowInventoryButton();
    // Switched on directly, past the tutorial and mode checks in ShowConstructionButton; only the
    // scene's own rule counts here.
    if (_isSceneConstructionRestriction) SetButton(_constructionButton, true);
    _isTutorialState = false;
    ShowShopButton();
    SetButton(_pauseButton, true);
}

// Fishing is a mini game played in the world itself; the others bring their own screens.
void GameUI::OnStartMiniGame(MiniGameTypes type) {
    if (type != MiniGameTypes::Fishing) return;
    AddHideReason(HudHideReason::Fishing);
    RefreshDogCallButtonVisibility();
}

void GameUI::OnFinishMiniGame(MiniGameTypes type) {
    if (type != MiniGameTypes::Fishing) return;
    RemoveHideReason(HudHideReason::Fishing);
    RefreshDogCallButtonVisibility();
}

void GameUI::OnVehicleEnterStarted(VehicleDriverMode&) {
    // From here on the Show methods for the buttons and the cursor refuse, so an event arriving
    // during the drive cannot bring them back. The pause button is not touched and stays
    // available.
    _isVehicleDrivingModeActive = true;
    SetButton(_inventoryButton, false);
    SetButton(_cookButton, false);
    SetButton(_constructionButton, false);
    SetButton(_shopButton, false);
    HideCursor();
    // Clears the label and icon of whatever was in view before the drive, so they are not there
    // when the cursor returns.
    ResetCursorLook();
    RefreshDogCallButtonVisibility();
}

// Thrown out by death, the HUD stays bare: the game-over window is what comes next, and a revive
// brings the buttons back.
void GameUI::OnVehicleExited(VehicleDriverMode& mode) {
    // Lowered even after a death: the Show calls in ShowAfterVehicle, made now or at the revive,
    // would do nothing while it was set.
    _isVehicleDrivingModeActive = false;
    _isHiddenByDeathAtTheWheel = mode.IsExitDueToPlayerDeath;
    if (!_isHiddenByDeathAtTheWheel) ShowAfterVehicle();
}

void GameUI::OnReviveAfterVehicle() {
    // GameOverUI raises its event for every revive, while this restores the HUD only when the
    // death happened at the wheel.
    if (!_isHiddenByDeathAtTheWheel) return;
    _isHiddenByDeathAtTheWheel = false;
    ShowAfterVehicle();
}

void GameUI::ShowAfterVehicle() {
    // Each call applies its own checks again, so leaving a machine during a tutorial does not
    // bring up the construction or shop button. The cook button is left to Vision's events.
    ShowInventoryButton();
    ShowConstructionButton();
    ShowShopButton();
    ShowCursor();
    RefreshDogCallButtonVisibility();
}

void GameUI::OnOpenConfirmationWindow() {
    _isConfirmationWindowOpen = true;
    SetButton(_inventoryButton, false);
    SetButton(_constructionButton, false);
    SetButton(_shopButton, false);
    SetButton(_cookButton, false);
    SetButton(_pauseButton, false);
    RefreshDogCallButtonVisibility();
}

void GameUI::OnCloseConfirmationWindow() {
    // Only the dog button depends on this flag. The other buttons return through their own checks,
    // and the pause button is switched on directly.
    _isConfirmationWindowOpen = false;
    ShowInventoryButton();
    ShowConstructionButton();
    ShowShopButton();
    SetButton(_pauseButton, true);
    RefreshDogCallButtonVisibility();
}

// ----- lifecycle ----------------------------------------------------------------------------------

// Construction has no place on the story's restricted locations.
void GameUI::Start() {
    SetDogCallLabel();
    if (engine::CanvasGroup* icon = _blizzardIconCanvasGroup.Get()) {
        // OnEnable may have begun a fade on this icon; it is ended first so that it cannot
        // overwrite the alpha set below.
        engine::Tween::Kill(icon);
        // A slot loaded in the middle of a blizzard raised its activity before this start.
        const BlizzardController* blizzard = BlizzardController::Instance();
        icon->SetAlpha(blizzard && blizzard->IsActive() ? 1.0f : 0.0f);
    }
    GameController* controller = GameController::Instance();
    // Without a controller the first scene is assumed, which is not among the restricted ones.
    const SceneNames scene = controller ? controller->Scene() : SceneNames::SCENE_01;
    if (scene == SceneNames::SCENE_02 || scene == SceneNames::SCENE_04 || scene == SceneNames::SCENE_07 ||
        scene == SceneNames::SCENE_08) {
        _isSceneConstructionRestriction = false;
        SetButton(_constructionButton, false);
    } else if (!_isSceneConstructionRestriction) {
        // The flag can already be false in a scene that is not listed above, and the button goes
        // in that case too.
        SetButton(_constructionButton, false);
    }
}

void GameUI::Update() {
    // Unscaled time keeps the checks running while game time is stopped or slowed.
    const float now = engine::Time::unscaledTime();
    if (now < _nextDogCallRefreshTime) return;
    // Counted from now, not from the missed moment, so a long frame is followed by one check and
    // not by a burst of them.
    _nextDogCallRefreshTime = now + DogCallRefreshInterval;
    RefreshDogCallButtonVisibility();
}

void GameUI::OnEnable() {
    Bind(true);
    BlizzardController* blizzard = BlizzardController::Instance();
    // Events raised while the HUD was disabled were not heard, so the blizzard icon, the label and
    // the dog button are brought up to date by hand after binding.
    OnBlizzardActivityChanged(blizzard && blizzard->IsActive());
    SetDogCallLabel();
    RefreshDogCallButtonVisibility();
}

void GameUI::OnDisable() { Bind(false); }

// One list serves both directions, so a handler added here is also removed on disable. A
// subscription made elsewhere would need its own removal.
void GameUI::Bind(bool on) {
    auto bindButton = [&](engine::Ref<engine::GameObject>& object, auto method) {
        // A button that is not set, or whose object has no Button component, is passed over
        // without stopping the rest.
        if (engine::GameObject* go = object.Get())
            if (auto* button = go->GetComponent<engine::Button>()) BindEvent(on, button->onClick, this, method);
    };
    bindButton(_inventoryButton, ENGINE_METHOD(GameUI::OnInventoryButtonPressed));
    bindButton(_constructionButton, ENGINE_METHOD(GameUI::OnConstructionButtonPressed));
    bindButton(_shopButton, ENGINE_METHOD(GameUI::OnShopButtonPressed));
    bindButton(_pauseButton, ENGINE_METHOD(GameUI::OnPauseButtonPressed));
    bindButton(_cookButton, ENGINE_METHOD(GameUI::OnCookClicked));
    bindButton(_dogCallButton, ENGINE_METHOD(GameUI::OnDogCallButtonPressed));
    BindEvent(on, DogService::OnDogStateChanged, this, ENGINE_METHOD(GameUI::OnDogStateChanged));
    BindEvent(on, DogService::OnDogTransformChanged, this, ENGINE_METHOD(GameUI::OnDogTransformChanged));

    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(GameUI::OnLoadSave));
    BindEvent(on, GameController::OnGameMinimized, this, ENGINE_METHOD(GameUI::OnGameMinimized));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(GameUI::OnStartSkipping));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(GameUI::OnFinishSkipping));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(GameUI::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(GameUI::OnCloseInventory));
    BindEvent(on, InventoryManager::OnChangeWeight, this, ENGINE_METHOD(GameUI::OnChangeWeight));
    // These reach only the state half of the inventory handlers: the button goes, but the canvas
    // stays visible.
    BindEvent(on, ShootHandler::OnOpenInventoryEvent, this, ENGINE_METHOD(GameUI::OnOpenInventoryState));
    BindEvent(on, ShootHandler::OnCloseInventoryEvent, this, ENGINE_METHOD(GameUI::OnCloseInventoryState));
    BindEvent(on, ShootHandler::OnStartAim, this, ENGINE_METHOD(GameUI::OnStartAim));
    BindEvent(on, ShootHandler::OnFinishAim, this, ENGINE_METHOD(GameUI::OnFinishAim));
    // InteractionHandler and Vision feed the same cursor, so whichever reported last decides the
    // look, and a stop from either one clears it.
    BindEvent(on, InteractionHandler::OnStartLookAtSomething, this, ENGINE_METHOD(GameUI::OnStartLookAtSomething));
    BindEvent(on, Vision::OnStartLookAtSomething, this, ENGINE_METHOD(GameUI::OnStartLookAtSomething));
    BindEvent(on, InteractionHandler::OnStopLookAtSomething, this, ENGINE_METHOD(GameUI::OnStopLookAtSomething));
    BindEvent(on, Vision::OnStopLookAtSomething, this, ENGINE_METHOD(GameUI::OnStopLookAtSomething));
    // A purchase resets the cursor just as looking away does, so the label of the thing bought
    // does not linger.
    BindEvent(on, NativeIAPObject::OnBuyNativeIAP, this, ENGINE_METHOD(GameUI::OnStopLookAtSomething));
    BindEvent(on, Vision::OnShowCookButton, this, ENGINE_METHOD(GameUI::ShowCookButton));
    BindEvent(on, Vision::OnHideCookButton, this, ENGINE_METHOD(GameUI::HideCookButton));
    BindEvent(on, InteractionHandler::OnBuilding, this, ENGINE_METHOD(GameUI::ShowInventoryButton));
    BindEvent(on, ControlUI::OnNeedToShowCursor, this, ENGINE_METHOD(GameUI::ShowCursor));
    BindEvent(on, ControlUI::OnNeedToHideCursor, this, ENGINE_METHOD(GameUI::HideCursor));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(GameUI::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(GameUI::OnExitPause));
    BindEvent(on, PauseUI::OnChangeCursor, this, ENGINE_METHOD(GameUI::OnChangeCursor));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(GameUI::OnEnterConstructionMode));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(GameUI::OnExitConstructionMode));
    BindEvent(on, BuildingHandler::OnEnterBuildingMode, this, ENGINE_METHOD(GameUI::OnEnterBuildingMode));
    BindEvent(on, BuildingHandler::OnExitBuildingMode, this, ENGINE_METHOD(GameUI::OnExitBuildingMode));
    BindEvent(on, ConstructionShop::OnOpenConstructionShop, this, ENGINE_METHOD(GameUI::OnOpenConstructionShop));
    BindEvent(on, ConstructionShop::OnCloseConstructionShop, this, ENGINE_METHOD(GameUI::OnCloseConstructionShop));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(GameUI::OnOpenShop));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(GameUI::OnCloseShop));
    BindEvent(on, DailyRewardWindow::OnClaimRewardClicked, this, ENGINE_METHOD(GameUI::OnClaimDailyReward));
    BindEvent(on, SkillsUI::OnOpenSkillsWindow, this, ENGINE_METHOD(GameUI::OnOpenSkillsWindow));
    BindEvent(on, SkillsUI::OnCloseSkillsWindow, this, ENGINE_METHOD(GameUI::OnCloseSkillsWindow));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(GameUI::OnStartCutscene));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(GameUI::OnStartTutorial));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(GameUI::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(GameUI::OnFinishTutorial));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(GameUI::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(GameUI::OnFinishMiniGame));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(GameUI::OnVehicleEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleExited, this, ENGINE_METHOD(GameUI::OnVehicleExited));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(GameUI::OnReviveAfterVehicle));
    BindEvent(on, BlizzardController::OnBlizzardActivityChanged, this, ENGINE_METHOD(GameUI::OnBlizzardActivityChanged));
    BindEvent(on, TransitionObject::OnOpenConfirmationWindow, this, ENGINE_METHOD(GameUI::OnOpenConfirmationWindow));
    BindEvent(on, TransitionObject::OnCloseConfirmationWindow, this, ENGINE_METHOD(GameUI::OnCloseConfirmationWindow));
}
