#include "game/inventory/InventoryDragHandler.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/inventory/ContainerItemsManager.h"

void InventoryDragHandler::OnCancelTakingFromContainer() {
    auto* containers = GetComponent<ContainerItemsManager>();
    if (containers && _movingSlot && !_movingSlot->IsEmpty()) containers->AddSlot(*_movingSlot);
    OnInventoryChanged.Invoke();
}

void InventoryDragHandler::InventorySlotMouseDown() { _lastMouseTime = engine::Time::time(); }

void InventoryDragHandler::InventorySlotMouseUp() {
    const float now = engine::Time::time();
    _lastClickTime = now - _lastMouseTime;
    _lastMouseTime = now;
}
