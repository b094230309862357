/*
 * Runs the main menu: its buttons open the windows, ask before quitting and start the load of the
 * chosen save slot, and the about window and community link have their own small components here.
 * Clicks are subscribed when a component is enabled and dropped when it is disabled. Widgets are
 * kept as Refs and checked at each use, so a missing one costs only its own function. The
 * confirmation dialog also serves the slots window, so the menu listens to its answers only while
 * its own exit question is pending.
 */
#include "game/ui/MainMenuUI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/EventBinding.h"
#include "game/ui/MenuWidgets.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/PlayerLocationData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/DayNightSystem.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/ui/SaveSlotsWindow.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/StoreReview.h"

// ----- the about window ----------------------------------------------------------------------------

void AboutGameWindow::SetParts(const Parts& parts) {
    // The old buttons have to be released while the Refs still point to them; after the
    // assignments they could no longer be reached and would keep calling this window. When the
    // window isn't enabled nothing is bound yet, and OnEnable does it later.
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _aboutText = parts.aboutText;
    _rateUsText = parts.rateUsText;
    _rateUsButon = parts.rateUsButton;
    _closeButton = parts.closeButton;
    if (bound) Bind(true);
}

void AboutGameWindow::Localize() {
    const engine::Localization& table = engine::Localization::Current();
    if (engine::Text* about = _aboutText.Get()) about->SetText(table.Get("Menu_Main_AboutGameInfo"));
    if (engine::Text* rate = _rateUsText.Get()) rate->SetText(table.Get("Menu_Main_About_RateUs"));
}

void AboutGameWindow::Start() { Localize(); }

// The texts are fetched again at each opening, so a language changed since the last one shows up
// here.
void AboutGameWindow::Show() {
    Window::Show();
    Localize();
}

void AboutGameWindow::OnCloseButtonClick() {
    Hide();
    menu::Feedback();
}

// The review starts even when the button is missing; only the pop animation depends on it.
void AboutGameWindow::OnRateButton() {
    store_review::Start();
    if (engine::Button* rate = _rateUsButon.Get())
        StartRoutine(KVQLibrary::PopScale(rate->transform(), PopScaleTime, true));
    menu::Feedback();
}

// Starts the same review as the button, without the pop and the click feedback.
void AboutGameWindow::CallToShowInAppReview() { store_review::Start(); }

void AboutGameWindow::OnEnable() { Bind(true); }
void AboutGameWindow::OnDisable() { Bind(false); }

// One list for both directions, so what is subscribed on enable is exactly what is removed on
// disable.
void AboutGameWindow::Bind(bool on) {
    if (engine::Button* close = _closeButton.Get()) BindEvent(on, close->onClick, this, ENGINE_METHOD(AboutGameWindow::OnCloseButtonClick));
    if (engine::Button* rate = _rateUsButon.Get())
        BindEvent(on, rate->onClick, this, ENGINE_METHOD(AboutGameWindow::OnRateButton));
}

// ----- the community link --------------------------------------------------------------------------

CommunitySettings CommunitySettings::Load() {
    CommunitySettings settings;
    engine::LoadSettings(settings, "CommunitySettings");
    return settings;
}

void DiscordButton::SetParts(engine::Button* button, engine::Text* label) {
    const bool bound = isActiveAndEnabled();
    // OnDisable and OnEnable hold this component's single subscription, so calling them by hand
    // moves it from the old button to the new one.
    if (bound) OnDisable();
    _button = button;
    _discordText = label;
    if (bound) OnEnable();
}

void DiscordButton::Start() {
    if (engine::Text* label = _discordText.Get()) label->SetText(engine::Localization::Current().Get("Menu_Discord"));
}

void DiscordButton::OnEnable() {
    if (engine::Button* button = _button.Get())
        button->onClick.Subscribe(this, ENGINE_METHOD(DiscordButton::OpenDiscordInvite));
}

void DiscordButton::OnDisable() {
    if (engine::Button* button = _button.Get())
        button->onClick.Unsubscribe(this, ENGINE_METHOD(DiscordButton::OpenDiscordInvite));
}

void DiscordButton::OpenDiscordInvite() {
    // An address made up only of spaces, tabs or line breaks counts as missing. Otherwise it is
    // opened as it stands, with any surrounding blanks left in.
    if (_discordInviteUrl.find_first_not_of(" \t\r\n") == std::string::npos) {
        engine::Log::Warning("[DiscordButton] Discord invite URL is not assigned.");
        return;
    }
    engine::Services::Url().OpenURL(_discordInviteUrl);
}

// ----- the menu ------------------------------------------------------------------------------------

void MainMenuUI::SetParts(const Parts& parts) {
    // Same order as in the about window: unbind the old buttons, swap the Refs, bind the new ones.
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _version = parts.version;
    _curtain = parts.curtain;
    _dayNight = parts.dayNight;
    _about = parts.about;
    _confirmation = parts.confirmation;
    _settings = parts.settings;
    _slots = parts.slots;
    _continueButton = parts.continueButton;
    _settingsButton = parts.settingsButton;
    _aboutButton = parts.aboutButton;
    _exitButton = parts.exitButton;
    if (bound) Bind(true);
}

void MainMenuUI::Start() {
    if (engine::Text* version = _version.Get())
        version->SetText("v. " + engine::Services::Device().AppVersion());
    if (DayNightSystem* sky = _dayNight.Get()) {
        // Read once, just before the component is switched off, so the sky keeps the time of day
        // at which the menu started.
        sky->UpdateDeviceTime();
        // The menu has no game clock: left running, the sky would turn itself to midnight.
        sky->SetEnabled(false);
    }
    // The quality chosen in the settings window takes effect at each start of the menu.
    engine::QualitySettings::SetQualityLevel(static_cast<int>(Settings::Current().Quality), true);
}

void MainMenuUI::ContinueButtonClick() {
    SaveSlotsWindow* slots = _slots.Get();
    if (!slots) {
        engine::Log::Warning("SaveSlotsWindow is not assigned in MainMenuUI.");
        return;
    }
    // Init gives the window this menu before it is shown. If the window is missing, the click ends
    // above with a warning and no feedback, unlike the settings and about buttons, which give
    // feedback either way.
    slots->Init(this);
    slots->Show();
    menu::Feedback();
}

void MainMenuUI::SettingsButtonClick() {
    if (SettingsUI* settings = _settings.Get()) {
        // Runs at every opening, before the window becomes visible.
        settings->Init();
        settings->Show();
    }
    menu::Feedback();
}

void MainMenuUI::AboutButtonClick() {
    if (AboutGameWindow* about = _about.Get()) about->Show();
    menu::Feedback();
}

// Always unsubscribes first, so repeated calls with true leave one subscription: two clicks on
// Exit still lead to one ExitGame. The handlers must not outlive the exit question, because the
// slots window shares this dialog and approving one of its questions would quit the game.
void MainMenuUI::BindConfirmation(bool on) {
    ConfirmationWindow* dialog = _confirmation.Get();
    if (!dialog) return;
    dialog->OnApprove.Unsubscribe(this, &MainMenuUI::ExitGame);
    dialog->OnCancel.Unsubscribe(this, &MainMenuUI::CancelExit);
    if (!on) return;
    dialog->OnApprove.Subscribe(this, &MainMenuUI::ExitGame);
    dialog->OnCancel.Subscribe(this, &MainMenuUI::CancelExit);
}

void MainMenuUI::ExitButtonClick() {
    // Dropped before Init and added again after it, so an answer left from an earlier question
    // can't reach ExitGame while the dialog is being set up. Without a dialog the click only gives
    // feedback and the game keeps running.
    BindConfirmation(false);
    if (ConfirmationWindow* dialog = _confirmation.Get())
        dialog->Init(ConfirmationTypes::ExitFromMainMenu, SceneNames::Main_Menu, false);
    BindConfirmation(true);
    menu::Feedback();
}

// Nothing is saved on the way out: the menu changes nothing the settings window did not write.
void MainMenuUI::ExitGame() {
    BindConfirmation(false);
    engine::Application::Quit();
}

// Either answer ends the subscription; the next click on Exit makes a new one.
void MainMenuUI::CancelExit() { BindConfirmation(false); }

// The load itself is the save system's (the file read again, then the slot's scene); the menu
// schedules no move or loading screen of its own that could load the scene a second time.
void MainMenuUI::LoadSelectedSaveSlot() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!saves || !slot) return;
    // Set before SaveMetaData so that it is part of what gets saved; the load reads the file
    // again, and a change made only in memory afterwards would be lost.
    slot->Location->PreviousScene = SceneNames::Main_Menu;
    saves->SaveMetaData(false);
    // The scene's name is copied while the slot is at hand. After PrepareToLoadGameScene, which
    // starts the reload, `slot` is no longer used.
    _nextSceneName = std::string(engine::EnumName(slot->Location->CurrentScene));
    saves->PrepareToLoadGameScene(false);
    if (engine::Image* curtain = _curtain.Get()) {
        // Reset to clear before it is enabled, so the fade starts from nothing even if the curtain
        // was black from an earlier load. Without a curtain the load goes ahead with no fade.
        curtain->SetColor(engine::Color(0, 0, 0, 0));
        curtain->SetEnabled(true);
        StartRoutine(KVQLibrary::ChangeImageAlpha(curtain, 1.0f, CurtainTime));
    }
}

void MainMenuUI::OnEnable() { Bind(true); }

void MainMenuUI::OnDisable() {
    Bind(false);
    // Bind covers only the buttons, so the dialog's handlers are dropped separately. OnEnable
    // doesn't restore them: after a disable, the player has to click Exit again.
    BindConfirmation(false);
}

void MainMenuUI::Bind(bool on) {
    struct Binding {
        engine::Ref<engine::Button>* button;
        void (MainMenuUI::*handler)();
    };
    // The table holds the addresses of the Refs, not the buttons, so each call looks up the
    // current button and skips a missing one. A new menu button needs a row here and an assignment
    // in SetParts.
    const Binding buttons[] = {{&_continueButton, &MainMenuUI::ContinueButtonClick},
                               {&_settingsButton, &MainMenuUI::SettingsButtonClick},
                               {&_aboutButton, &MainMenuUI::AboutButtonClick},
                               {&_exitButton, &MainMenuUI::ExitButtonClick}};
    for (const Binding& b : buttons)
        if (engine::Button* button = b.button->Get()) BindEvent(on, button->onClick, this, b.handler);
}
