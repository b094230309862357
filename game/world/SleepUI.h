#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class Bed;

// The sleep screen, shown while the game is paused at a bed: how long the sleep takes until the
// energy is full, a shelter's condition, and Sleep, Sleep with an advert (full recovery) and
// Cancel. Sleep and the advert leave the screen up until the sleep really starts, so a failed
// advert leaves the choice open; Cancel hides it. In the tutorial only Sleep is offered.
class SleepUI : public Window {
public:
    static inline engine::Event<> OnSleepButtonClicked;
    static inline engine::Event<> OnRVSleepButtonClicked;
    static inline engine::Event<> OnCancelSleepClicked;

    struct Parts {
        engine::Text* header = nullptr;
        engine::Text* recovery = nullptr;
        engine::Text* shelterCondition = nullptr;
        engine::Button* sleep = nullptr;
        engine::Button* sleepRV = nullptr;
        engine::Button* cancel = nullptr;
        engine::Text* sleepText = nullptr;
        engine::Text* sleepRVText = nullptr;
        engine::Text* cancelText = nullptr;
    };
    void SetParts(const Parts& parts);

    // SleepHandler::OnEnterSleepUI: fills and shows the screen.
    void OnEnterSleepUI(Bed* bed, int recoveryTime);
    // SleepHandler::OnStartSleep: hides it.
    void OnStartSleep(Bed* bed, int time);
    void OnSleepButtonClick();
    void OnSleepRVButtonClick();
    void OnCancelButtonCLick();
    // TutorialUI's start and end: only Sleep while the tutorial runs.
    void OnStartTutorial();
    void OnFinishTutorial();

    bool IsOpen() const { return _isOpen; }
    // "Menu_FullRecovery 02 Menu_Hoursh 05Menu_Minutes" (the words localised): the minutes word
    // follows the digits directly.
    static std::string RecoveryText(int recoveryTime);
    // "Menu_ShelterStatus 38%" for a shelter, empty for any other bed.
    static std::string ShelterText(const Bed* bed);

    void Show() override;
    void Hide() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

private:
    void Subscribe(bool on);
    void SetTutorialButtons(bool tutorial);

    engine::Ref<engine::Text> _header, _recovery, _shelterCondition, _sleepText, _sleepRVText, _cancelText;
    engine::Ref<engine::Button> _sleep, _sleepRV, _cancel;
    std::string _textForFullRecovery;
    bool _isOpen = false;
};
