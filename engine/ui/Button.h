#pragma once
#include <string>
#include <vector>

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

    // Keys (engine::Input names) that click the button as a tap would: the desktop's stand-in for
    // a finger on it. The event system presses, for each key pressed in a frame, only the topmost
    // active and interactable button that has it, and none while a window on a canvas above covers
    // that button's centre; so a key acts once per press, on what the player sees on top.
    const std::vector<std::string>& shortcutKeys() const { return shortcutKeys_; }
    // A shortcut name for the right mouse button's press (pointer id 1), beside the key names.
    static constexpr const char* RightMouseButton = "right mouse button";
    // Replaces the keys by this one (empty: none).
    void SetShortcutKey(std::string key);
    void AddShortcutKey(std::string key);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    std::vector<std::string> shortcutKeys_;
};

}  // namespace engine
