/*
 * Fills the sleep screen's labels and turns its buttons into static events. SleepHandler listens
 * to those and answers with events of its own, which open the screen and close it once a sleep
 * starts, so the two meet only through events. Labels and buttons are held as Refs and looked up
 * at each use; a missing one is skipped and the rest of the screen still works.
 */
#include "game/world/SleepUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/world/Shelter.h"
#include "game/world/SleepHandler.h"
#include "game/world/TimeSkipUI.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// The button's tap: its event, the click and a light buzz, in that order.
void Press(engine::Event<>& event) {
    event.InvokeGuarded();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

}  // namespace

void SleepUI::SetParts(const Parts& parts) {
    // Parts given while enabled (the prefab builds them after the component) are bound at once.
    const bool bound = isActiveAndEnabled();
    // The old buttons must be unbound while the Refs still point at them. After the assignments
    // below they could no longer be reached here, and their taps would go on calling this screen.
    if (bound) Subscribe(false);
    _header = parts.header;
    _recovery = parts.recovery;
    _shelterCondition = parts.shelterCondition;
    _sleep = parts.sleep;
    _sleepRV = parts.sleepRV;
    _cancel = parts.cancel;
    _sleepText = parts.sleepText;
    _sleepRVText = parts.sleepRVText;
    _cancelText = parts.cancelText;
    if (bound) Subscribe(true);
}

std::string SleepUI::RecoveryText(int recoveryTime) {
    const engine::Localization& texts = engine::Localization::Current();
    // A negative time reads as zero. For 125 minutes, 125 / 60 gives 2 and 125 % 60 gives 5, shown
    // as 02 and 05.
    const int minutes = std::max(0, recoveryTime);
    return texts.Get("Menu_FullRecovery") + " " + TwoDigits(minutes / 60) + " " + texts.Get("Menu_Hoursh") + " " +
           TwoDigits(minutes % 60) + texts.Get("Menu_Minutes");
}

std::string SleepUI::ShelterText(const Bed* bed) {
    // The cast yields null both for a null bed and for a bed of another kind, so the two cases
    // share the empty result.
    const auto* shelter = dynamic_cast<const Shelter*>(bed);
    if (!shelter) return {};
    // Rounded to the nearest whole percent, not cut off: a condition of 0.376 gives 37.6 and shows
    // as 38.
    const auto percent = static_cast<long>(std::lround(shelter->Condition() * 100.0f));
    return engine::Localization::Current().Get("Menu_ShelterStatus") + " " + std::to_string(percent) + "%";
}

void SleepUI::OnEnterSleepUI(Bed* bed, int recoveryTime) {
    Show();
    const engine::Localization& texts = engine::Localization::Current();
    SetText(_header, texts.Get("Sleep_Header"));
    _textForFullRecovery = texts.Get("Menu_FullRecovery");
    // For a bed that is no shelter this writes an empty text, which clears the condition left by
    // an earlier shelter.
    SetText(_shelterCondition, ShelterText(bed));
    SetText(_recovery, RecoveryText(recoveryTime));
    SetText(_sleepText, texts.Get("Sleep_Sleep"));
    SetText(_sleepRVText, texts.Get("Sleep_SleepRV"));
    SetText(_cancelText, texts.Get("Sleep_CancelSleep"));
}

void SleepUI::OnStartSleep(Bed*, int) { Hide(); }

void SleepUI::OnSleepButtonClick() { Press(OnSleepButtonClicked); }
void SleepUI::OnSleepRVButtonClick() { Press(OnRVSleepButtonClicked); }
void SleepUI::OnCancelButtonCLick() {
    // Unlike the other two buttons, this one has to hide the screen itself:
    // SleepHandler::OnCancelSleep raises no event of its own that would close it.
    Press(OnCancelSleepClicked);
    Hide();
}

void SleepUI::OnStartTutorial() { SetTutorialButtons(true); }
void SleepUI::OnFinishTutorial() { SetTutorialButtons(false); }

// True switches the rewarded and cancel buttons off and false brings them back; the plain Sleep
// button is left out of the list and so is never touched.
void SleepUI::SetTutorialButtons(bool tutorial) {
    for (const engine::Ref<engine::Button>& ref : {_sleepRV, _cancel})
        if (engine::Button* button = ref.Get()) {
            button->gameObject()->SetActive(!tutorial);
            button->SetInteractable(!tutorial);
        }
    // The label's object is switched off, not its text emptied, so OnEnterSleepUI can go on
    // writing the condition during the tutorial.
    if (engine::Text* label = _shelterCondition.Get()) label->gameObject()->SetActive(!tutorial);
}

void SleepUI::Show() {
    _isOpen = true;
    Window::Show();
}

void SleepUI::Hide() {
    _isOpen = false;
    Window::Hide();
}

void SleepUI::Subscribe(bool on) {
    BindEvent(on, SleepHandler::OnEnterSleepUI, this, ENGINE_METHOD(SleepUI::OnEnterSleepUI));
    BindEvent(on, SleepHandler::OnStartSleep, this, ENGINE_METHOD(SleepUI::OnStartSleep));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(SleepUI::OnStartTutorial));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(SleepUI::OnFinishTutorial));
    // The buttons reach the screen only while it is enabled.
    if (engine::Button* b = _sleep.Get()) BindEvent(on, b->onClick, this, ENGINE_METHOD(SleepUI::OnSleepButtonClick));
    if (engine::Button* b = _sleepRV.Get()) BindEvent(on, b->onClick, this, ENGINE_METHOD(SleepUI::OnSleepRVButtonClick));
    if (engine::Button* b = _cancel.Get()) BindEvent(on, b->onClick, this, ENGINE_METHOD(SleepUI::OnCancelButtonCLick));
}
