#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Slot;

// The window that shows a quest note tapped in the inventory and counts the readings, so the
// screen's notes sign goes out once as many notes were read as were picked up.
class InventoryNoteView : public Window {
public:
    // Raised each time a note is opened.
    static inline engine::Event<> OnReadingNote;

    struct Parts {
        engine::Text* header = nullptr;
        engine::Text* description = nullptr;
        engine::Button* closeButton = nullptr;
        engine::Image* icon = nullptr;
    };
    void SetParts(const Parts& parts);

    // Ignored while a note is open or for an empty slot or one that holds no note. Hears the item
    // context menu's note taps while enabled.
    void TryToShowNote(const Slot* slot);
    void OnTryToShowNote(const std::shared_ptr<Slot>& slot) { TryToShowNote(slot.get()); }
    void CloseButtonClick() { Hide(); }
    void Hide() override;

    bool IsOpen() const { return _isOpen; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Image> _icon;
    bool _isOpen = false;
};
