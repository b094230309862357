#pragma once
#include <array>
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/services/SettingsData.h"
#include "game/shell/windows/Window.h"

namespace engine {
class AudioSource;
class Button;
class Slider;
class Text;
}  // namespace engine

class SwitchButton;

// The main menu's settings window. It edits a working copy of the settings record (sound, music,
// vibration, frame rate, quality, look sensitivity) and writes it back, to the file as well, when
// the window closes; the menu's fire and music follow the sound and music switches at once.
class SettingsUI : public Window {
public:
    static constexpr int FpsStep = 30;
    static constexpr size_t QualityCount = 4;

    struct Parts {
        engine::AudioSource* bonfire = nullptr;
        engine::AudioSource* music = nullptr;
        SwitchButton* sound = nullptr;
        SwitchButton* musicSwitch = nullptr;
        SwitchButton* vibrate = nullptr;
        engine::Slider* fps = nullptr;
        engine::Text* fpsValue = nullptr;
        std::array<engine::Button*, QualityCount> quality{};
        engine::Slider* sensitivity = nullptr;
        engine::Text* sensitivityValue = nullptr;
        engine::Button* privacy = nullptr;
        engine::Button* terms = nullptr;
        engine::Button* restore = nullptr;
        engine::Button* apply = nullptr;
        engine::Button* back = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetLinks(std::string privacyUrl, std::string termsUrl);

    // A new working copy of the current record, shown without raising the switches' clicks.
    void Init();
    const SettingsData& WorkingCopy() const { return _temporarySettings; }

    void OnSoundSwitch();
    void OnMusicSwitch();
    void OnVibrateSwitch();
    void OnFPSSliderChanged(float value);
    void OnSliderChanged(float value);
    void OnQualityButtonClick(int qualityLevel);
    void OnPrivacyPolicyButtonClick();
    void OnTermsOfUseButtonClick();
    void OnApplyButton();
    void BackToMainMenu();
    void CallRestorePurhcases();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void RefreshQualityButtons();

    engine::Ref<engine::AudioSource> _bonfire;
    engine::Ref<engine::AudioSource> _musicBackground;
    engine::Ref<SwitchButton> _sound;
    engine::Ref<SwitchButton> _music;
    engine::Ref<SwitchButton> _vibrate;
    engine::Ref<engine::Slider> _fps;
    engine::Ref<engine::Text> _fpsValue;
    std::array<engine::Ref<engine::Button>, QualityCount> _qualityButtons;
    engine::Ref<engine::Slider> _sensitivity;
    engine::Ref<engine::Text> _sensitivityValue;
    engine::Ref<engine::Button> _privacy;
    engine::Ref<engine::Button> _terms;
    engine::Ref<engine::Button> _restore;
    engine::Ref<engine::Button> _apply;
    engine::Ref<engine::Button> _back;
    std::string _privacyUrl;
    std::string _termsUrl;

    SettingsData _temporarySettings;
};
