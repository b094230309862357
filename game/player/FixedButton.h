#pragma once
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvents.h"

// A button read by polling: Pressed from the pointer going down on it until that pointer goes up
// (wherever it is released). Disabling it lets go.
class FixedButton : public engine::UIBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool Pressed() const { return _pressed; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override;

private:
    bool _pressed = false;
    int _pointerId = -1;
};
