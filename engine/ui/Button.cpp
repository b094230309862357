#include "engine/ui/Button.h"

#include "engine/input/Input.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.pointerId == 1) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::Update() {
    Selectable::Update();
    if (!shortcutKey_.empty() && Input::GetKeyDown(shortcutKey_)) Press();
}

}  // namespace engine
