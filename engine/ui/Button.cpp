/*
 * Turns pointer clicks, submits and shortcut keys into onClick by way of Press, which does nothing
 * while the button is inactive, disabled or not interactable.
 */
#include "engine/ui/Button.h"

#include <algorithm>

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

void Button::SetShortcutKey(std::string key) {
    shortcutKeys_.clear();
    AddShortcutKey(std::move(key));
}

void Button::AddShortcutKey(std::string key) {
    if (key.empty()) return;
    // Normalized before the search, so names that normalize alike are stored once.
    key = Input::NormalizeKeyName(key);
    if (std::find(shortcutKeys_.begin(), shortcutKeys_.end(), key) == shortcutKeys_.end())
        shortcutKeys_.push_back(std::move(key));
}

}  // namespace engine
