#pragma once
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

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
};

}  // namespace engine
