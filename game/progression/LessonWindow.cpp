/*
 * Shows one lesson at a time and closes it on the OK button. Both Init overloads refuse while a
 * lesson is open, then pass their text keys to Open, which marks the window open, shows it and
 * raises the show event. OnOKPressed undoes this and tells the listeners.
 */
#include "game/progression/LessonWindow.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/shell/scenes/GameController.h"

void LessonWindow::SetParts(const Parts& parts) {
    if (parts.canvasGroup) SetCanvasGroup(parts.canvasGroup);
    _headerText = parts.headerText;
    _descriptionText = parts.descriptionText;
    _button = parts.button;
    _buttonText = parts.buttonText;
    // Repeated from Awake, which may have run before the parts were handed over.
    if (auto* caption = _buttonText.Get()) caption->SetText(engine::Localization::Current().Get(GotItKey));
}

void LessonWindow::Awake() {
    if (auto* caption = _buttonText.Get()) caption->SetText(engine::Localization::Current().Get(GotItKey));
}

void LessonWindow::OnEnable() {
    if (engine::Button* button = _button.Get()) {
        button->onClick.Subscribe(this, ENGINE_METHOD(LessonWindow::OnOKPressed));
        // Remembers the button actually subscribed to, so OnDisable releases that one even if
        // SetParts has replaced it since.
        _boundButton = button;
    }
}

void LessonWindow::OnDisable() {
    if (engine::Button* button = _boundButton.Get()) button->onClick.Unsubscribe(this, ENGINE_METHOD(LessonWindow::OnOKPressed));
    _boundButton = nullptr;
}

// A window destroyed while open still gives back its share of the open count.
void LessonWindow::OnDestroy() { SetOpen(false); }

void LessonWindow::SetOpen(bool open) {
    // Only a real change moves the count, so closing twice subtracts once.
    if (open == _isActive) return;
    _isActive = open;
    _openCount += open ? 1 : -1;
}

void LessonWindow::Open(const std::string& headerKey, const std::string& descriptionKey) {
    SetOpen(true);
    Show();
    const engine::Localization& texts = engine::Localization::Current();
    if (auto* header = _headerText.Get()) header->SetText(texts.Get(headerKey));
    if (auto* description = _descriptionText.Get()) description->SetText(texts.Get(descriptionKey));
    OnShowLessondWindow.Invoke();
}

void LessonWindow::Init(const TutorialStateSetting* step) {
    if (!step || _isActive || !step->Info) return;
    // The state's enumerator name is part of both text keys, so renaming it changes which texts
    // are looked up.
    const std::string name(engine::EnumName(step->State));
    Open(LocalizePrefix + name + LocalizeInfoHeaderPostfix, LocalizePrefix + name + LocalizeInfoDescPostfix);
    GameController::EnableCursor();
}

void LessonWindow::Init(const LessonData& data) {
    if (_isActive) return;
    OnCloseInventory.Invoke();
    Open(data.Header, data.Description);
}

void LessonWindow::OnOKPressed() {
    // A second press finds the window closed and raises no events again.
    if (!_isActive) return;
    SetOpen(false);
    Hide();
    OnOKButtonClick.Invoke(PlayerActionsTypes::OnLessonClick);
    OnHideLessonWindow.Invoke();
    GameController::DisableCursor();
}
