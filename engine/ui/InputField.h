#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text input. A click focuses it (unless read-only); while focused, typed text from
// the front end (InsertText / the event system's text input) goes in, "backspace" deletes the
// last character and "return" ends the edit. The character limit counts code points (0 = none).
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    const std::string& text() const { return text_; }
    // Applies the limit; notifies onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }

    Text* textComponent() const;
    void SetTextComponent(Text* t);
    // Shown while the text is empty.
    Text* placeholder() const;
    void SetPlaceholder(Text* t);

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typing, as the keyboard or a script gives it; ignored unless focused and editable.
    void InsertText(std::string_view typed);
    void Backspace();

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

private:
    void Set(std::string value, bool notify);
    void ShowText() const;

    std::string text_;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_, placeholder_;
};

}  // namespace engine
