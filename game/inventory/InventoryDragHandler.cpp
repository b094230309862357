#include "game/inventory/InventoryDragHandler.h"

#include "engine/core/GameObject.h"
#include "game/inventory/ContainerItemsManager.h"

void InventoryDragHandler::OnCancelTakingFromContainer() {
    auto* containers = GetComponent<ContainerItemsManager>();
    if (containers && _movingSlot && !_movingSlot->IsEmpty()) containers->AddSlot(*_movingSlot);
    OnInventoryChanged.Invoke();
}
