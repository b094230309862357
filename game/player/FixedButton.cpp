#include "game/player/FixedButton.h"

void FixedButton::OnPointerDown(engine::PointerEventData& e) {
    if (_pressed) return;
    _pressed = true;
    _pointerId = e.pointerId;
}

void FixedButton::OnPointerUp(engine::PointerEventData& e) {
    // A second finger lifted elsewhere does not let go of the one holding the button.
    if (e.pointerId != _pointerId) return;
    _pressed = false;
    _pointerId = -1;
}

void FixedButton::OnDisable() {
    engine::UIBehaviour::OnDisable();
    _pressed = false;
    _pointerId = -1;
}
