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

// The main menu's about screen: a text about the game and a rate-us button that asks the store
// for a review (rating here does not silence the in-game prompt). Its texts are localised at each
// show, so a language changed in the settings shows at once.
class AboutGameWindow : public Window {
public:
    static constexpr float PopScaleTime = 0.3f;

    struct Parts {
        engine::Text* aboutText = nullptr;
        engine::Text* rateUsText = nullptr;
        engine::Button* rateUsButton = nullptr;
        engine::Button* closeButton = nullptr;
    };
    void SetParts(const Parts& parts);

    void Show() override;
    // The close button's: the fade out with the click and a light pulse. Window::Hide stays
    // silent for code that closes the window.
    void OnCloseButtonClick();
    void OnRateButton();
    void CallToShowInAppReview();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void Localize();

    engine::Ref<engine::Text> _aboutText;
    engine::Ref<engine::Text> _rateUsText;
    engine::Ref<engine::Button> _rateUsButon;
    engine::Ref<engine::Button> _closeButton;
};

// Opens the game's community invite in the Discord service through the link opener.
class DiscordButton : public engine::Behaviour {
public:
    void SetParts(engine::Button* button, engine::Text* label);
    void SetInviteUrl(std::string url) { _discordInviteUrl = std::move(url); }
    const std::string& InviteUrl() const { return _discordInviteUrl; }

    // A blank address is logged and opens nothing.
    void OpenDiscordInvite();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> _button;
    std::string _discordInviteUrl;
    engine::Ref<engine::Text> _discordText;
};

// The community links of the build. content/settings/CommunitySettings.json.
struct CommunitySettings {
    std::string DiscordInviteUrl;
    template <class A>
    void Serialize(A& a) {
        a("DiscordInviteUrl", DiscordInviteUrl);
    }
    static CommunitySettings Load();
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
