/*
 * Shows the stored options on the menu's widgets and takes each change into a working copy. Init
 * fills that copy and has to run before the widgets are used, because the handlers flip or
 * overwrite its values and BackToMainMenu writes all of it back. OnApplyButton ends in
 * BackToMainMenu too, so both ways out keep the edits. Widget events are connected only while the
 * component is enabled, and a part that is absent is skipped wherever it would be used.
 */
#include "game/ui/SettingsUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/monetisation/IAP.h"
#include "game/shell/EventBinding.h"
#include "game/ui/MenuWidgets.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/windows/SwitchButton.h"

namespace {

constexpr float PopScaleTime = 0.3f;


}  // namespace

// Bind works on the parts held at that moment, so the old widgets are released before their
// references are replaced; otherwise their events would go on calling this window. While the
// component is disabled nothing is connected here, and OnEnable does it later.
void SettingsUI::SetParts(const Parts& parts) {
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _bonfire = parts.bonfire;
    _musicBackground = parts.music;
    _sound = parts.sound;
    _music = parts.musicSwitch;
    _vibrate = parts.vibrate;
    _fps = parts.fps;
    _fpsValue = parts.fpsValue;
    for (size_t i = 0; i < QualityCount; ++i) _qualityButtons[i] = parts.quality[i];
    _sensitivity = parts.sensitivity;
    _sensitivityValue = parts.sensitivityValue;
    _privacy = parts.privacy;
    _terms = parts.terms;
    _restore = parts.restore;
    _apply = parts.apply;
    _back = parts.back;
    if (bound) Bind(true);
}

void SettingsUI::SetLinks(std::string privacyUrl, std::string termsUrl) {
    _privacyUrl = std::move(privacyUrl);
    _termsUrl = std::move(termsUrl);
}

// Reads the stored record and not the working copy, so it does not depend on Init having run.
// Music needs both options: with Sound off and Music on, its source is disabled.
void SettingsUI::Start() {
    SettingsData& settings = Settings::Current();
    if (engine::AudioSource* music = _musicBackground.Get()) music->SetEnabled(settings.Sound && settings.Music);
    if (engine::AudioSource* fire = _bonfire.Get()) fire->SetEnabled(settings.Sound);
}

void SettingsUI::Init() {
    _temporarySettings = Settings::Current();
    if (SwitchButton* s = _sound.Get()) s->SetState(_temporarySettings.Sound);
    if (SwitchButton* s = _music.Get()) s->SetState(_temporarySettings.Music);
    if (SwitchButton* s = _vibrate.Get()) s->SetState(_temporarySettings.Vibrate);
    // The slider counts in steps of FpsStep: a stored 60 stands at 60 / 30 = 2. The division is
    // between integers, so 45 would stand at 1 while the text still reads 45.
    if (engine::Slider* fps = _fps.Get()) fps->SetValueWithoutNotify(static_cast<float>(_temporarySettings.FPS / FpsStep));
    if (engine::Text* text = _fpsValue.Get()) text->SetText(std::to_string(_temporarySettings.FPS));
    RefreshQualityButtons();
    if (engine::Slider* slider = _sensitivity.Get()) {
        slider->SetValueWithoutNotify(static_cast<float>(_temporarySettings.SensivityLevel));
        if (engine::Text* text = _sensitivityValue.Get()) text->SetText(std::to_string(static_cast<int>(slider->value())));
    }
}

// The button of the chosen level cannot be pressed, which marks the choice. It has to run after
// each change of the working copy's Quality, as Init and OnQualityButtonClick do.
void SettingsUI::RefreshQualityButtons() {
    for (size_t i = 0; i < QualityCount; ++i)
        if (engine::Button* button = _qualityButtons[i].Get())
            button->SetInteractable(static_cast<int>(i) != static_cast<int>(_temporarySettings.Quality));
}

// Each switch is heard on the menu's own sounds at once: the fire follows the sound, the music the
// music switch.
void SettingsUI::OnSoundSwitch() {
    _temporarySettings.Sound = !_temporarySettings.Sound;
    if (engine::AudioSource* fire = _bonfire.Get()) fire->SetMute(!_temporarySettings.Sound);
}

void SettingsUI::OnMusicSwitch() {
    _temporarySettings.Music = !_temporarySettings.Music;
    if (engine::AudioSource* music = _musicBackground.Get()) music->SetMute(!_temporarySettings.Music);
}

void SettingsUI::OnVibrateSwitch() { _temporarySettings.Vibrate = !_temporarySettings.Vibrate; }

void SettingsUI::OnFPSSliderChanged(float value) {
    // The reverse of the division in Init: slider value 2 gives 2 * 30 = 60.
    _temporarySettings.FPS = static_cast<int>(value * FpsStep);
    if (engine::Text* text = _fpsValue.Get()) text->SetText(std::to_string(_temporarySettings.FPS));
}

void SettingsUI::OnSliderChanged(float value) {
    // The fraction is cut off before both uses, so the text and the record agree: 3.7 shows and
    // keeps 3.
    const int level = static_cast<int>(value);
    if (engine::Text* text = _sensitivityValue.Get()) text->SetText(std::to_string(level));
    _temporarySettings.SensivityLevel = level;
}

void SettingsUI::OnQualityButtonClick(int qualityLevel) {
    // The level is both a button index and a QualityTypes value, so only 0 to 3 may pass.
    if (qualityLevel < 0 || qualityLevel >= static_cast<int>(QualityCount)) return;
    _temporarySettings.Quality = static_cast<QualityTypes>(qualityLevel);
    RefreshQualityButtons();
    if (engine::Button* chosen = _qualityButtons[static_cast<size_t>(qualityLevel)].Get())
        StartRoutine(KVQLibrary::PopScale(chosen->transform(), PopScaleTime, true));
    menu::Feedback();
}

void SettingsUI::OnPrivacyPolicyButtonClick() {
    menu::Feedback();
    // With no address set, the press gives its feedback and opens nothing.
    if (!_privacyUrl.empty()) engine::Services::Url().OpenURL(_privacyUrl);
}

void SettingsUI::OnTermsOfUseButtonClick() {
    menu::Feedback();
    if (!_termsUrl.empty()) engine::Services::Url().OpenURL(_termsUrl);
}

void SettingsUI::OnApplyButton() {
    menu::Feedback();
    SettingsData& stored = Settings::Current();
    // Compared before BackToMainMenu copies the record: after that copy both values would be equal
    // and the engine's level would never be set.
    if (_temporarySettings.Quality != stored.Quality) {
        engine::QualitySettings::SetQualityLevel(static_cast<int>(_temporarySettings.Quality), true);
        stored.Quality = _temporarySettings.Quality;
    }
    BackToMainMenu();
}

// Written to the file here: the menu's exit quits without a save, and the options would be lost.
void SettingsUI::BackToMainMenu() {
    Settings::Current().CopyFrom(&_temporarySettings);
    // Without a save system the options still reach the record in memory.
    if (SaveSystem* saves = SaveSystem::Instance()) saves->SaveMetaData(false);
    Hide();
}

void SettingsUI::CallRestorePurhcases() {
    IAP::RestorePurchases();
    menu::Feedback();
}

void SettingsUI::OnEnable() { Bind(true); }
void SettingsUI::OnDisable() { Bind(false); }

// Connects or disconnects the same set of handlers, so a call with false must see the parts that
// the call with true saw.
void SettingsUI::Bind(bool on) {
    if (SwitchButton* s = _sound.Get()) BindEvent(on, s->Click, this, ENGINE_METHOD(SettingsUI::OnSoundSwitch));
    if (SwitchButton* s = _music.Get()) BindEvent(on, s->Click, this, ENGINE_METHOD(SettingsUI::OnMusicSwitch));
    if (SwitchButton* s = _vibrate.Get()) BindEvent(on, s->Click, this, ENGINE_METHOD(SettingsUI::OnVibrateSwitch));
    if (engine::Slider* fps = _fps.Get())
        BindEvent(on, fps->onValueChanged, this, ENGINE_METHOD(SettingsUI::OnFPSSliderChanged));
    if (engine::Slider* slider = _sensitivity.Get())
        BindEvent(on, slider->onValueChanged, this, ENGINE_METHOD(SettingsUI::OnSliderChanged));
    struct Binding {
        engine::Ref<engine::Button>* button;
        void (SettingsUI::*handler)();
    };
    // These five share one signature, so a table of reference and handler serves them all; a new
    // button without arguments needs just a row.
    const Binding buttons[] = {{&_privacy, &SettingsUI::OnPrivacyPolicyButtonClick},
                               {&_terms, &SettingsUI::OnTermsOfUseButtonClick},
                               {&_restore, &SettingsUI::CallRestorePurhcases},
                               {&_apply, &SettingsUI::OnApplyButton},
                               {&_back, &SettingsUI::BackToMainMenu}};
    for (const Binding& b : buttons)
        if (engine::Button* button = b.button->Get()) BindEvent(on, button->onClick, this, b.handler);
}
