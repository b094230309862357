#include "game/vehicles/VehicleOrbitInputArea.h"

void VehicleOrbitInputArea::OnPointerDown(engine::PointerEventData& e) {
    if (_activePointerId != kNoPointer && _activePointerId != e.pointerId) return;
    if (dragStartValidator && !dragStartValidator(e.pointerId)) return;
    _activePointerId = e.pointerId;
    OnDragStarted.Invoke(e.pointerId);
}

void VehicleOrbitInputArea::OnDrag(engine::PointerEventData& e) {
    if (e.pointerId == _activePointerId) OnDragDelta.Invoke(e.pointerId, e.delta);
}

void VehicleOrbitInputArea::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId != _activePointerId) return;
    _activePointerId = kNoPointer;
    OnDragEnded.Invoke(e.pointerId);
}
