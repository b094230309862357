/*
 * Follows one pointer from press to release and raises the drag events for it alone; presses by
 * others are ignored while it is held.
 */
#include "game/vehicles/VehicleOrbitInputArea.h"

void VehicleOrbitInputArea::OnPointerDown(engine::PointerEventData& e) {
    if (_activePointerId != kNoPointer) return;
    if (_dragStartValidator && !_dragStartValidator(e.pointerId)) return;
    _activePointerId = e.pointerId;
    OnOrbitDragStarted.Invoke(e.pointerId);
}

void VehicleOrbitInputArea::OnDrag(engine::PointerEventData& e) {
    if (e.pointerId == _activePointerId) OnOrbitDragDelta.Invoke(e.pointerId, e.delta);
}

void VehicleOrbitInputArea::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId != _activePointerId) return;
    // Listeners run while ActivePointerId still names this finger.
    OnOrbitDragEnded.Invoke(e.pointerId);
    _activePointerId = kNoPointer;
}
