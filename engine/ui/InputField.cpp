/*
 * Keeps a single line of text, its focus state and the two widgets that show it in step. Every
 * text change, whether set by code, typed or deleted, goes through Set, which cleans the value,
 * stores it, refreshes the widgets and then notifies if asked. Focus begins in ActivateInputField
 * and ends in DeactivateInputField, which the return key, submit, deselection and disabling all
 * share.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {
// Cuts a UTF-8 string after n code points.
std::string Limit(std::string s, int n) {
    if (n <= 0) return s;
    int count = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted, and the cut
    // falls just before character n + 1. "aéb" with a limit of 2 is cut at byte 3, leaving "aé"
    // whole.
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}
}  // namespace

Text* InputField::textComponent() const { return textComponent_.Get(); }
Text* InputField::placeholder() const { return placeholder_.Get(); }

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    // Typed text is shown as typed, tags and all.
    if (t) t->SetSupportRichText(false);
    ShowText();
}

void InputField::SetPlaceholder(Text* t) {
    placeholder_ = t;
    ShowText();
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Shortens the present text at once and notifies if that changed it.
    Set(text_, true);
}

void InputField::Set(std::string value, bool notify) {
    value = Limit(std::move(value), characterLimit_);
    // One line: line breaks become spaces.
    for (char& c : value)
        if (c == '\n' || c == '\r') c = ' ';
    // Compared after cleaning, so typing past the limit causes no notification.
    if (value == text_) return;
    text_ = std::move(value);
    ShowText();
    // Last, so listeners see the stored text and refreshed widgets.
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() const {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    if (Text* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (readOnly_ || !IsInteractable() || !isActiveAndEnabled()) return;
    focused_ = true;
    EventSystem::For(gameObject()->world()).SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    // Several endings can follow one another, such as return and then deselection; this guard
    // raises onEndEdit once per edit. The flag is cleared before the event so a listener calling
    // back in does not raise it again.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::InsertText(std::string_view typed) {
    if (!focused_ || readOnly_ || !IsInteractable()) return;
    std::string next = text_;
    // Typed text goes at the end; there is no caret position.
    next += typed;
    SetText(std::move(next));
}

void InputField::Backspace() {
    if (!focused_ || readOnly_ || text_.empty()) return;
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    SetText(text_.substr(0, i));
}

void InputField::Awake() {
    Selectable::Awake();
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // Backspace is handled first, so if both keys go down in one frame the edit ends with the
    // shortened text.
    if (Input::GetKeyDown("backspace")) Backspace();
    if (Input::GetKeyDown("return")) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.pointerId == 1) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (focused_) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

}  // namespace engine
