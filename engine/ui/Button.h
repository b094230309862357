#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A clickable control: a press and release on it (without dragging something else) clicks.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // Listeners are added and removed by identity (Add returns a token); Clear removes all.
    Event<> onClick;

    // Clicks as a tap would, if interactable (scripts, keyboard shortcuts).
    void Press();

    // A key (an engine::Input name) that clicks the button as a tap would, while the button is
    // active and interactable: the desktop's stand-in for a finger on it. Empty: none.
    const std::string& shortcutKey() const { return shortcutKey_; }
    void SetShortcutKey(std::string key) { shortcutKey_ = std::move(key); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void Update() override;

private:
    std::string shortcutKey_;
};

}  // namespace engine
