/*
 * Runs the pause menu: it fills the card from the settings, the save and the clock, writes option
 * changes straight back to Settings, and announces them through events. Pause clicks, revives and
 * adverts lead to Show, and _isActive keeps Show and Hide in pairs. Button, slider and outside
 * events are bound while the component is enabled, the switches only while the menu is open, and
 * the shared dialog's handlers only around a question. Hide closes the menu but does not resume
 * the game; ContinueButtonClick does both.
 */
#include "game/ui/PauseUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Services.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/InAppData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/services/InternetConnectionSystem.h"
#include "game/progression/SpeedrunTimerService.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/shell/windows/SwitchButton.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/InformationUI.h"
#include "game/ui/MenuWidgets.h"
#include "game/vehicles/VehicleDriverMode.h"

namespace {

using engine::Localized;

}  // namespace

// An enabled menu is unbound before the swap, because Bind finds the widgets through the fields
// replaced here. A menu that is not enabled yet just stores the parts, and OnEnable binds them.
void PauseUI::SetParts(const Parts& parts) {
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _confirmation = parts.confirmation;
    for (size_t i = 0; i < SwitchCount; ++i) _switches[i] = parts.switches[i];
    _saveButton = parts.saveButton;
    _saveDone = parts.saveDone;
    _continueButton = parts.continueButton;
    _exitButton = parts.exitButton;
    _stuckButton = parts.stuckButton;
    _shopButton = parts.shopButton;
    _restoreButton = parts.restoreButton;
    _subscriptionButton = parts.subscriptionButton;
    _leaderboardButton = parts.leaderboardButton;
    _sensitivity = parts.sensitivity;
    _sensitivityValue = parts.sensitivityValue;
    _difficulty = parts.difficulty;
    _survived = parts.survived;
    _speedrun = parts.speedrun;
    _speedrunHeader = parts.speedrunHeader;
    _speedrunTime = parts.speedrunTime;
    _speedrunCode = parts.speedrunCode;
    if (bound) Bind(true);
}

// Days are left out at zero, and only the hour is padded: day 0, hour 5, minute 7 gives the
// caption, then "05" and "7" with their units.
std::string PauseUI::SurvivedText(int day, int hour, int minute) {
    std::string text = Localized("Menu_SurviveTime");
    if (day > 0) text += " " + std::to_string(day) + " " + menu::Unit("Menu_Daysd");
    const std::string hours = (hour >= 0 && hour < 10 ? "0" : "") + std::to_string(hour);
    return text + " " + hours + " " + menu::Unit("Menu_Hoursh") + " " + std::to_string(minute) + " " + menu::Unit("Menu_Minutes");
}

// Splits a running count of minutes into days, hours and minutes; a negative count reads as zero.
// With days of 24 hours and hours of 60 minutes, 1505 gives day 1, hour 25 % 24 = 1 and minute 5.
std::string PauseUI::SurvivedOnClock(int minutesSinceStart) {
    constexpr int minutesInDay = TimeSystem::HoursInDay * TimeSystem::MinutesInHour;
    const int reading = std::max(0, minutesSinceStart);
    return SurvivedText(reading / minutesInDay, reading / TimeSystem::MinutesInHour % TimeSystem::HoursInDay,
                        reading % TimeSystem::MinutesInHour);
}

// Levels 0, 1 and 2 pick easy, normal and hard. Any other number returns the caption alone, so a
// damaged slot never indexes past Keys.
std::string PauseUI::DifficultyText(int level) {
    static constexpr const char* Keys[3] = {"Menu_Difficulty_Easy", "Menu_Difficulty_Normal", "Menu_Difficulty_Hard"};
    std::string text = Localized("Pause_Difficulty") + " ";
    if (level >= 0 && level < 3) return text + Localized(Keys[level]);
    // One line per process is enough to find the broken slot; the menu opens often.
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::Log::Warning("[PauseUI] the slot's difficulty " + std::to_string(level) + " is no level; none is shown");
    }
    return text;
}

void PauseUI::OnPauseButtonClick() { Show(); }

// Several events lead here and may come while the menu is already open, so a second call does
// nothing. During the tutorial the menu does not open at all.
void PauseUI::Show() {
    SaveSystem* saves = SaveSystem::Instance();
    if ((saves && saves->IsActiveTutorial()) || _isActive) return;
    _isActive = true;
    // SaveButtonClick hides this button, so each opening has to bring it back.
    if (engine::Button* save = _saveButton.Get()) save->gameObject()->SetActive(true);

    SettingsData& settings = Settings::Current();
    // The order must match _switches and the Handlers table in BindSwitches: index 3, for one, is
    // the joystick in each of them.
    const bool values[SwitchCount] = {settings.Sound,    settings.Vibrate, settings.Music,
                                      settings.Joystick, settings.Cursor,  settings.AutoPickup};
    for (size_t i = 0; i < SwitchCount; ++i)
        if (SwitchButton* s = _switches[i].Get()) s->SetState(values[i]);
    if (engine::Button* board = _leaderboardButton.Get())
        board->gameObject()->SetActive(engine::Services::Games().IsSignedIn());
    BindSwitches(true);

    if (engine::Slider* slider = _sensitivity.Get()) {
        // Set without notifying, because _isActive is already true here: OnSliderChanged would get
        // past its guard and write the level back to the settings.
        slider->SetValueWithoutNotify(static_cast<float>(settings.SensivityLevel));
        if (engine::Text* value = _sensitivityValue.Get())
            value->SetText(std::to_string(static_cast<int>(slider->value())));
    }
    if (engine::Text* text = _difficulty.Get()) {
        DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
        // Without a save system or difficulty data the level falls back to 1, shown as normal.
        text->SetText(DifficultyText(difficulty ? static_cast<int>(difficulty->Difficulty) : 1));
    }
    if (engine::Text* text = _survived.Get()) {
        TimeSystem* clock = TimeSystem::Instance();
        text->SetText(SurvivedOnClock(clock ? clock->GetMinutesSinceStart() : 0));
    }
    ShowSpeedrunResult();
    RefreshSubscriptionButton();

    // The window appears once its contents are filled in. OnEnterPause comes last, so its
    // listeners run after UIHandler has been told that the pause is open.
    Window::Show();
    UIHandler::SetPauseOpen(true);
    OnEnterPause.Invoke();
}

// Runs at each opening, so a run finished since the last visit shows up. The block is hidden when
// there is no service or no completed result, and result is read only after TryGetCompletedResult
// has answered true.
void PauseUI::ShowSpeedrunResult() {
    engine::GameObject* container = _speedrun.Get();
    SpeedrunTimerService* service = SpeedrunTimerService::Instance();
    SpeedrunResult result;
    const bool completed = service && service->TryGetCompletedResult(result);
    if (container) container->SetActive(completed);
    if (!completed) return;
    if (engine::Text* header = _speedrunHeader.Get())
        header->SetText(menu::LocalizedOr("Speedrun_CompletionTime", "Completion Time"));
    if (engine::Text* time = _speedrunTime.Get()) time->SetText(SpeedrunTimeFormatter::Format(result.FinalMilliseconds));
    if (engine::Text* code = _speedrunCode.Get())
        code->SetText(menu::LocalizedOr("Speedrun_RunCode", "Run Code") + "\n" + result.RunCode);
}

// The early return keeps OnExitPause to one call per opening, even when a button handler calls
// Hide on a menu that is already closed. The saved line is hidden too, ready for the next visit.
void PauseUI::Hide() {
    if (!_isActive) return;
    Window::Hide();
    if (engine::GameObject* done = _saveDone.Get()) done->SetActive(false);
    BindSwitches(false);
    _isActive = false;
    UIHandler::SetPauseOpen(false);
    OnExitPause.Invoke();
}

// ----- the options ---------------------------------------------------------------------------------

void PauseUI::OnSoundButtonClick() {
    if (!_isActive) return;
    SettingsData& settings = Settings::Current();
    settings.Sound = !settings.Sound;
    menu::Feedback();
    // The event carries no value, so the setting is flipped before it is raised and a listener has
    // to read Settings. Music raises this same event.
    OnChangeSound.Invoke();
}

// The pulse follows the new setting: switching vibration off gives none.
void PauseUI::OnVibrateButtonClick() {
    if (!_isActive) return;
    SettingsData& settings = Settings::Current();
    settings.Vibrate = !settings.Vibrate;
    menu::Feedback();
}

void PauseUI::OnMusicButtonClick() {
    if (!_isActive) return;
    SettingsData& settings = Settings::Current();
    settings.Music = !settings.Music;
    menu::Feedback();
    OnChangeSound.Invoke();
}

void PauseUI::OnJoystickButtonClick() {
    if (!_isActive) return;
    SettingsData& settings = Settings::Current();
    settings.Joystick = !settings.Joystick;
    // Unlike the sound event, this one hands the new value to its listeners, as the cursor and
    // auto-pickup events do.
    OnChangeJoystick.Invoke(settings.Joystick);
    menu::Feedback();
}

void PauseUI::OnCursorButtonClick() {
    if (!_isActive) return;
    SettingsData& settings = Settings::Current();
    settings.Cursor = !settings.Cursor;
    OnChangeCursor.Invoke(settings.Cursor);
    menu::Feedback();
}

void PauseUI::OnAutoPickupButtonClick() {
    if (!_isActive) return;
    SettingsData& settings = Settings::Current();
    settings.AutoPickup = !settings.AutoPickup;
    OnChangeAutopickup.Invoke(settings.AutoPickup);
    menu::Feedback();
}

// The look learns of the new level only when the menu is left (OnChangeSensitivity).
void PauseUI::OnSliderChanged(float value) {
    if (!_isActive) return;
    // The cast drops the fraction, so 7.9 is shown and stored as 7.
    const int level = static_cast<int>(value);
    if (engine::Text* text = _sensitivityValue.Get()) text->SetText(std::to_string(level));
    Settings::Current().SensivityLevel = level;
}

// ----- the buttons ---------------------------------------------------------------------------------

void PauseUI::SaveButtonClick() {
    engine::Button* save = _saveButton.Get();
    // A hidden or disabled button ends the call here, so a save cannot be repeated until Show
    // brings the button back.
    if (!save || !save->interactable() || !save->gameObject()->activeSelf()) return;
    // Gone until the next opening: one save per visit to the menu.
    save->gameObject()->SetActive(false);
    SaveSystem* saves = SaveSystem::Instance();
    // Must run before LastWriteFailed is read below, as the line's wording and colour depend on
    // how this write went.
    if (saves) saves->SaveFromPause();
    if (engine::GameObject* done = _saveDone.Get()) {
        // A write that failed is said in the saved line's place: the player may quit next and
        // lose what was played since the last good save.
        const bool failed = saves && saves->LastWriteFailed();
        // Key and colour are both set on each save, so a failure shown on one visit does not
        // linger over a later success.
        if (auto* key = done->GetComponentInChildren<engine::LocalizedText>(true))
            key->SetKey(failed ? InformationUI::SaveFailedKey : InformationUI::SaveDoneKey);
        if (auto* text = done->GetComponentInChildren<engine::Text>(true))
            text->SetColor(failed ? SaveFailedColour : SaveDoneColour);
        done->SetActive(true);
    }
    menu::Feedback();
}

// Also the way out after an approved stuck question. The guard stops a call on a closed menu from
// resuming a game that was paused by something else. The sensitivity event goes out before the
// menu closes, and Resume follows Hide.
void PauseUI::ContinueButtonClick() {
    if (!_isActive) return;
    OnChangeSensitivity.Invoke();
    Hide();
    GameController::Resume();
    PopScale(_continueButton.Get());
    SoundSystem::TryToClick();
}

// The dialog is shared with questions asked outside this menu, so a pair of handlers stays on it
// only while its own question is open. Left behind, ApproveExit would also run when another
// question was approved. Removal needs the same two methods that were added.
void PauseUI::BindConfirmation(bool on, void (PauseUI::*approve)(), void (PauseUI::*cancel)()) {
    ConfirmationWindow* dialog = _confirmation.Get();
    if (!dialog) return;
    // Removed first in every case, so a second press never adds a second pair.
    dialog->OnApprove.Unsubscribe(this, approve);
    dialog->OnCancel.Unsubscribe(this, cancel);
    if (!on) return;
    dialog->OnApprove.Subscribe(this, approve);
    dialog->OnCancel.Subscribe(this, cancel);
}

void PauseUI::ExitButtonClick() {
    // The handlers are in place before Init puts the question to the player.
    BindConfirmation(true, &PauseUI::ApproveExit, &PauseUI::CancelExit);
    if (ConfirmationWindow* dialog = _confirmation.Get())
        dialog->Init(ConfirmationTypes::ExitToMainMenu, SceneNames::Main_Menu, false);
    PopScale(_exitButton.Get());
    menu::Feedback();
}

// The save runs before ClearInstances, while the save system is still in use, and the scene change
// comes last. Hide still raises OnExitPause, but the game is not resumed on this path.
void PauseUI::ApproveExit() {
    BindConfirmation(false, &PauseUI::ApproveExit, &PauseUI::CancelExit);
    SaveSystem* saves = SaveSystem::Instance();
    if (saves) saves->SaveFromPause();
    Hide();
    SaveSystem::ClearInstances();
    engine::SceneManager::LoadScene(MainMenuScene);
}

// Only the handlers are dropped; the pause menu stays open under the dialog.
void PauseUI::CancelExit() {
    SoundSystem::TryToClick();
    BindConfirmation(false, &PauseUI::ApproveExit, &PauseUI::CancelExit);
}

void PauseUI::OnStuckButtonClick() {
    BindConfirmation(true, &PauseUI::ApproveTeleport, &PauseUI::CancelTeleport);
    // The scene plays no part in the stuck question.
    if (ConfirmationWindow* dialog = _confirmation.Get())
        dialog->Init(ConfirmationTypes::Stuck, SceneNames::SCENE_03_1, false);
    PopScale(_stuckButton.Get());
    menu::Feedback();
}

// The vehicle is tried first, while the menu is still open. The teleport event is raised only when
// no vehicle was being entered or driven, and only after ContinueButtonClick has closed the menu
// and resumed the game.
void PauseUI::ApproveTeleport() {
    BindConfirmation(false, &PauseUI::ApproveTeleport, &PauseUI::CancelTeleport);
    const bool hadVehicle = TryRecoverActiveVehicle();
    ContinueButtonClick();
    if (!hadVehicle) OnStuckedTeleport.Invoke();
}

void PauseUI::CancelTeleport() { BindConfirmation(false, &PauseUI::ApproveTeleport, &PauseUI::CancelTeleport); }

// True means that the player is entering or driving a vehicle, not that the recovery worked. With
// no active mode, or in another state, it answers false and the caller teleports the player
// instead.
bool PauseUI::TryRecoverActiveVehicle() {
    VehicleDriverMode* mode = VehicleDriverMode::CurrentActiveMode();
    if (!mode) return false;
    const VehicleDrivingState state = mode->State();
    if (state != VehicleDrivingState::Entering && state != VehicleDrivingState::Driving) return false;
    // A failed recovery moves nothing, so there is nothing new to save; it still keeps the player
    // in the vehicle rather than teleporting him out of it.
    if (mode->TryRecoverFromStuck())
        if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(false);
    return true;
}

// Leaves the menu as Continue does, with the new sensitivity announced, but without Resume. The
// shop event comes after Hide, so its listeners find the pause menu already closed.
void PauseUI::OnShopButtonClick() {
    OnChangeSensitivity.Invoke();
    Hide();
    menu::Feedback();
    OnShopButtonClickEvent.Invoke();
}

void PauseUI::OnLeaderboardClick() {
    engine::IGamesService& games = engine::Services::Games();
    // Asked again at the click, since the button's visibility was settled when the menu opened and
    // the player may have signed out since.
    if (games.IsSignedIn()) games.ShowLeaderboard(_leaderboardId);
}

void PauseUI::OnRestoreButtonClick() {
    OnRestorePurchases.Invoke();
    // Asked once per scene: the store answers through the purchase service.
    if (engine::Button* restore = _restoreButton.Get()) restore->gameObject()->SetActive(false);
    menu::Feedback();
}

// A missing purchase service or connection system hides the offer. The last validation must say
// Inactive outright, and the save must not hold an active subscription: Inactive with a cached
// active flag still gives false. Missing save data counts as no cached subscription.
bool PauseUI::ShouldShowSubscriptionButton() {
    const IAP* iap = IAP::Instance();
    const InternetConnectionSystem* connection = InternetConnectionSystem::Instance();
    if (!iap || !iap->SubscriptionFeatureEnabled() || !connection || connection->IsRussia()) return false;
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    const bool cached = data && data->IAP && data->IAP->IsSubscriptionActive;
    return iap->LastSubscriptionValidationStatus() == SubscriptionValidationStatus::Inactive && !cached;
}

void PauseUI::RefreshSubscriptionButton() {
    if (engine::Button* button = _subscriptionButton.Get()) button->gameObject()->SetActive(ShouldShowSubscriptionButton());
}

// The status passed in is ignored, because the refresh reads the last one from IAP. An answer that
// arrives while the menu is open thus updates the button at once.
void PauseUI::OnSubscriptionValidationCompleted(SubscriptionValidationStatus) { RefreshSubscriptionButton(); }

void PauseUI::OnSubscriptionButtonClick() {
    if (!_isActive) return;
    menu::Feedback();
    OnSubscriptionButtonClickEvent.Invoke();
}

// Accepts null, so callers can pass a reference's Get() without checking it.
void PauseUI::PopScale(engine::Button* button) {
    if (button) StartRoutine(KVQLibrary::PopScale(button->transform(), PopScaleTime, true));
}

// ----- wiring --------------------------------------------------------------------------------------

void PauseUI::BindSwitches(bool on) {
    // Hide and OnDisable may both ask to unbind, and the flag turns the repeat into nothing. It
    // also keeps a switch from being subscribed twice, which would flip its setting twice for one
    // press.
    if (on == _isSwitchesBound) return;
    _isSwitchesBound = on;
    using Handler = void (PauseUI::*)();
    static constexpr Handler Handlers[SwitchCount] = {
        &PauseUI::OnSoundButtonClick,    &PauseUI::OnVibrateButtonClick, &PauseUI::OnMusicButtonClick,
        &PauseUI::OnJoystickButtonClick, &PauseUI::OnCursorButtonClick,  &PauseUI::OnAutoPickupButtonClick};
    for (size_t i = 0; i < SwitchCount; ++i)
        if (SwitchButton* s = _switches[i].Get()) BindEvent(on, s->Click, this, Handlers[i]);
}

void PauseUI::OnEnable() { Bind(true); }

// Clears both confirmation pairs without knowing whether a question is open; BindConfirmation
// already removes pairs that may not be there each time it subscribes.
void PauseUI::OnDisable() {
    Bind(false);
    BindSwitches(false);
    BindConfirmation(false, &PauseUI::ApproveExit, &PauseUI::CancelExit);
    BindConfirmation(false, &PauseUI::ApproveTeleport, &PauseUI::CancelTeleport);
}

// The first four events are static and do not belong to this object, so OnDisable must release
// them or they would go on calling a disabled menu.
void PauseUI::Bind(bool on) {
    BindEvent(on, GameUI::OnPauseClick, this, ENGINE_METHOD(PauseUI::OnPauseButtonClick));
    // A revive hands the game back through the menu: it stays paused until Continue.
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(PauseUI::OnPauseButtonClick));
    // An interstitial opens the menu under itself, so the player comes back to a paused game.
    BindEvent(on, AdsSystem::OnEnterPause, this, ENGINE_METHOD(PauseUI::OnPauseButtonClick));
    BindEvent(on, IAP::OnSubscriptionValidationCompleted, this, ENGINE_METHOD(PauseUI::OnSubscriptionValidationCompleted));
    struct Binding {
        engine::Ref<engine::Button>* button;
        void (PauseUI::*handler)();
    };
    // The table holds the addresses of the reference fields, and each is resolved when Bind runs.
    // A button that is absent is skipped, so a menu built without one still works.
    const Binding buttons[] = {{&_saveButton, &PauseUI::SaveButtonClick},     {&_continueButton, &PauseUI::ContinueButtonClick},
                               {&_exitButton, &PauseUI::ExitButtonClick},     {&_stuckButton, &PauseUI::OnStuckButtonClick},
                               {&_shopButton, &PauseUI::OnShopButtonClick},   {&_restoreButton, &PauseUI::OnRestoreButtonClick},
                               {&_subscriptionButton, &PauseUI::OnSubscriptionButtonClick},
                               {&_leaderboardButton, &PauseUI::OnLeaderboardClick}};
    for (const Binding& b : buttons)
        if (engine::Button* button = b.button->Get()) BindEvent(on, button->onClick, this, b.handler);
    if (engine::Slider* slider = _sensitivity.Get())
        BindEvent(on, slider->onValueChanged, this, ENGINE_METHOD(PauseUI::OnSliderChanged));
}
