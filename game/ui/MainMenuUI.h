#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ConfirmationWindow;
class DayNightSystem;
class SaveSlotsWindow;
class SettingsUI;

// The least form of the about window: the game, its version and its credits on a card the player
// closes again.
class AboutGameWindow : public Window {
public:
    void SetCloseButton(engine::Button* close);
    void OnCloseButtonClick();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> _close;
};

// The screen of the main menu scene: title, version and credits over a snowy camp, with
// continue (the save slots), settings, about and exit. It owns the curtain that falls when a slot
// is loaded.
class MainMenuUI : public engine::Behaviour {
public:
    static constexpr float CurtainTime = 0.5f;

    struct Parts {
        engine::Text* version = nullptr;
        engine::Image* curtain = nullptr;
        DayNightSystem* dayNight = nullptr;
        AboutGameWindow* about = nullptr;
        ConfirmationWindow* confirmation = nullptr;
        SettingsUI* settings = nullptr;
        SaveSlotsWindow* slots = nullptr;
        engine::Button* continueButton = nullptr;
        engine::Button* settingsButton = nullptr;
        engine::Button* aboutButton = nullptr;
        engine::Button* exitButton = nullptr;
    };
    void SetParts(const Parts& parts);

    void ContinueButtonClick();
    void SettingsButtonClick();
    void AboutButtonClick();
    void ExitButtonClick();
    void ExitGame();
    void CancelExit();
    // The slot window made the chosen slot active; its game is loaded.
    void LoadSelectedSaveSlot();
    const std::string& NextSceneName() const { return _nextSceneName; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void BindConfirmation(bool on);

    engine::Ref<engine::Text> _version;
    engine::Ref<engine::Image> _curtain;
    engine::Ref<DayNightSystem> _dayNight;
    engine::Ref<AboutGameWindow> _about;
    engine::Ref<ConfirmationWindow> _confirmation;
    engine::Ref<SettingsUI> _settings;
    engine::Ref<SaveSlotsWindow> _slots;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _aboutButton;
    engine::Ref<engine::Button> _exitButton;
    std::string _nextSceneName;
};
