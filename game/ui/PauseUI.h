#pragma once
#include <array>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class Transform;
}  // namespace engine

class ConfirmationWindow;
enum class SubscriptionValidationStatus;
class SwitchButton;

// The pause menu. The whole scene pauses while it is open. It edits the in-game options in the
// settings record (they reach the file with the next save), shows the difficulty and the time
// survived, and offers save, continue, exit to the main menu, the stuck teleport, the shop, the
// leaderboard, the restore of purchases and, where it may be offered, the subscription.
class PauseUI : public Window {
public:
    static inline engine::Event<> OnEnterPause;
    static inline engine::Event<> OnExitPause;
    // The sound or music switch of the menu changed.
    static inline engine::Event<> OnChangeSound;
    // The joystick-mode button: true for the dynamic stick.
    static inline engine::Event<bool> OnChangeJoystick;
    // The stuck action was confirmed and no driven vehicle could be recovered instead.
    static inline engine::Event<> OnStuckedTeleport;
    // The menu was left by its continue or shop button; the sensitivity slider may have moved.
    static inline engine::Event<> OnChangeSensitivity;
    // The automatic pick-up switch, with its new state.
    static inline engine::Event<bool> OnChangeAutopickup;
    // The cursor switch, with its new state.
    static inline engine::Event<bool> OnChangeCursor;
    static inline engine::Event<> OnShopButtonClickEvent;
    static inline engine::Event<> OnSubscriptionButtonClickEvent;
    static inline engine::Event<> OnRestorePurchases;

    static constexpr float PopScaleTime = 0.3f;
    static constexpr const char* MainMenuScene = "Main_Menu";
    // The line in the Save button's place: green when the save was written, red when it failed.
    static constexpr engine::Color SaveDoneColour{0.55f, 0.95f, 0.6f, 1.0f};
    static constexpr engine::Color SaveFailedColour{1.0f, 0.45f, 0.4f, 1.0f};

    // The six switches in this order.
    enum SwitchIndex { SoundSwitch, VibrateSwitch, MusicSwitch, JoystickSwitch, CursorSwitch, AutoPickupSwitch };
    static constexpr size_t SwitchCount = 6;

    struct Parts {
        ConfirmationWindow* confirmation = nullptr;
        std::array<SwitchButton*, SwitchCount> switches{};
        engine::Button* saveButton = nullptr;
        engine::GameObject* saveDone = nullptr;
        engine::Button* continueButton = nullptr;
        engine::Button* exitButton = nullptr;
        engine::Button* stuckButton = nullptr;
        engine::Button* shopButton = nullptr;
        engine::Button* restoreButton = nullptr;
        engine::Button* subscriptionButton = nullptr;
        engine::Button* leaderboardButton = nullptr;
        engine::Slider* sensitivity = nullptr;
        engine::Text* sensitivityValue = nullptr;
        engine::Text* difficulty = nullptr;
        engine::Text* survived = nullptr;
        engine::GameObject* speedrun = nullptr;
        engine::Text* speedrunHeader = nullptr;
        engine::Text* speedrunTime = nullptr;
        engine::Text* speedrunCode = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetLeaderboardId(std::string id) { _leaderboardId = std::move(id); }

    // "Survived" with the day (from day 1 on), the hour as two digits and the minute as it is.
    static std::string SurvivedText(int day, int hour, int minute);
    // The same for the game clock's reading (its minutes since day 0, 00:00): the menu shows the
    // clock itself, so a new game, whose clock starts at 10:00, reads ten hours. Unlike the save
    // slot window, which counts from the slot's start.
    static std::string SurvivedOnClock(int minutesSinceStart);
    // "Difficulty" and the level's name; empty for a value that is no level.
    static std::string DifficultyText(int level);

    void OnPauseButtonClick();
    void Show() override;
    void Hide() override;
    bool IsOpen() const { return _isActive; }

    void OnSoundButtonClick();
    void OnVibrateButtonClick();
    void OnMusicButtonClick();
    void OnJoystickButtonClick();
    void OnCursorButtonClick();
    void OnAutoPickupButtonClick();
    void OnSliderChanged(float value);

    void SaveButtonClick();
    void ContinueButtonClick();
    void ExitButtonClick();
    void ApproveExit();
    void CancelExit();
    void OnStuckButtonClick();
    void ApproveTeleport();
    void CancelTeleport();
    // A vehicle being entered or driven is recovered instead of teleporting the player (saved only
    // when the recovery worked); true whenever there was such a vehicle.
    static bool TryRecoverActiveVehicle();
    void OnShopButtonClick();
    void OnLeaderboardClick();
    void OnRestoreButtonClick();
    void OnSubscriptionButtonClick();
    // The subscription button shows only where the subscription can be offered: the feature on, the
    // region's own offers off, the store's last check saying inactive and no cached subscription.
    void RefreshSubscriptionButton();
    static bool ShouldShowSubscriptionButton();
    void CheckPauseInterstitial() {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void BindSwitches(bool on);
    void BindConfirmation(bool on, void (PauseUI::*approve)(), void (PauseUI::*cancel)());
    void PopScale(engine::Button* button);
    void ShowSpeedrunResult();
    void OnSubscriptionValidationCompleted(SubscriptionValidationStatus status);

    engine::Ref<ConfirmationWindow> _confirmation;
    std::array<engine::Ref<SwitchButton>, SwitchCount> _switches;
    engine::Ref<engine::Button> _saveButton;
    engine::Ref<engine::GameObject> _saveDone;
    engine::Ref<engine::Button> _continueButton;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<engine::Button> _stuckButton;
    engine::Ref<engine::Button> _shopButton;
    engine::Ref<engine::Button> _restoreButton;
    engine::Ref<engine::Button> _subscriptionButton;
    engine::Ref<engine::Button> _leaderboardButton;
    engine::Ref<engine::Slider> _sensitivity;
    engine::Ref<engine::Text> _sensitivityValue;
    engine::Ref<engine::Text> _difficulty;
    engine::Ref<engine::Text> _survived;
    engine::Ref<engine::GameObject> _speedrun;
    engine::Ref<engine::Text> _speedrunHeader;
    engine::Ref<engine::Text> _speedrunTime;
    engine::Ref<engine::Text> _speedrunCode;
    std::string _leaderboardId;

    bool _isActive = false;
    bool _isSwitchesBound = false;
};
