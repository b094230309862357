/*
 * Routes changes to the one open container and passes it to the weight component after each
 * change. Containers arrive through three events that share SetContainer, and leave when the
 * inventory closes. The flag and the reference are kept together: IsContainerOpen needs both,
 * while the weight queries look only at the reference.
 */
#include "game/inventory/ContainerItemsManager.h"

#include "engine/core/GameObject.h"

#include "game/inventory/ContainerItemsView.h"
#include "game/inventory/ContainerWeightHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/monetisation/Shop.h"
#include "game/player/InteractionHandler.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/shell/EventBinding.h"

void ContainerItemsManager::Awake() {
    _inventory = GetComponent<InventoryManager>();
    _weightHandler = GetComponent<ContainerWeightHandler>();
}

// One list serves both directions, so whatever is bound on enable is unbound on disable.
void ContainerItemsManager::Subscribe(bool on) {
    BindEvent(on, ContainerItemsView::OnTakeAllClick, this, ENGINE_METHOD(ContainerItemsManager::OnTakeAllClick));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(ContainerItemsManager::OnCloseInventory));
    BindEvent(on, InteractionHandler::OnOpenContainer, this, ENGINE_METHOD(ContainerItemsManager::SetContainer));
    BindEvent(on, Shop::OnOpenContainerEvent, this, ENGINE_METHOD(ContainerItemsManager::SetContainer));
    BindEvent(on, SpecialOffers::OnOpenContainerEvent, this, ENGINE_METHOD(ContainerItemsManager::SetContainer));
}

// A null container counts as nothing open, and the weight component is then given null.
void ContainerItemsManager::SetContainer(::Container* container) {
    _isContainerOpen = container != nullptr;
    _container = container;
    UpdateContainerWeight();
}

void ContainerItemsManager::AddSlot(const Slot& slot) {
    if (!IsContainerOpen()) return;
    _container->AddSlot(slot);
    UpdateContainerWeight();
}

void ContainerItemsManager::RemoveSlot(const Slot& slot) {
    if (auto* container = _container.Get()) container->RemoveSlot(slot);
    UpdateContainerWeight();
}

void ContainerItemsManager::UpdateContainerWeight() {
    if (auto* weight = _weightHandler.Get()) weight->UpdateContainer(_container.Get());
}

bool ContainerItemsManager::CheckFreeSpaceForWeight(float checkWeight) const {
    const auto* container = _container.Get();
    // With nothing open the answer is false, even for a weight of zero.
    return container && container->CheckAvailableWeight(checkWeight);
}

float ContainerItemsManager::GetFreeSpace() const {
    const auto* container = _container.Get();
    if (!container) return 0.0f;
    // Taken from the container itself, so the answer holds with or without the weight component.
    return container->GetMaxWeight() - container->GetCurrentWeight();
}

bool ContainerItemsManager::CheckContainerIsPlaceable() const {
    if (!IsContainerOpen()) return false;
    switch (_container->ContainerType()) {
        case ContainerTypes::Predefined:
        case ContainerTypes::Trash:
        case ContainerTypes::Craft_Small:
        case ContainerTypes::Craft_Large:
        case ContainerTypes::Construction_Small:
        case ContainerTypes::Construction_Large: return true;
        // A type not listed above refuses the player's items, so a new placeable type has to be
        // added to the cases.
        default: return false;
    }
}

void ContainerItemsManager::OnTakeAllClick() {
    if (auto* inventory = _inventory.Get()) inventory->TakeAllFromContainer();
    // The inventory does the transfer itself, so the weight is refreshed here once it returns.
    UpdateContainerWeight();
}

void ContainerItemsManager::OnCloseInventory() {
    if (!_isContainerOpen) return;
    // Closing comes before the reset because an emptied bag destroys itself in this call, which
    // needs the reference. The flag makes a repeated close do nothing.
    if (auto* container = _container.Get()) container->CloseContainer();
    _container.Reset();
    _isContainerOpen = false;
}
