#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/inventory/Container.h"

// The container whose window is open beside the inventory screen, and the adds and removals made
// into it. The container's weight view and its window come with the container window.
class ContainerItemsManager : public engine::Behaviour {
public:
    ::Container* Container() const { return _container.Get(); }
    bool IsContainerOpen() const { return _isContainerOpen && _container.Get(); }

    void SetContainer(::Container* container) {
        _container = container;
        _isContainerOpen = container != nullptr;
    }
    void AddSlot(const Slot& slot) {
        if (IsContainerOpen()) _container->AddSlot(slot);
    }
    void RemoveSlot(const Slot& slot) {
        if (auto* container = _container.Get()) container->RemoveSlot(slot);
    }
    bool CheckFreeSpaceForWeight(float weight) const {
        const auto* container = _container.Get();
        return container && container->CheckAvailableWeight(weight);
    }
    float GetFreeSpace() const {
        const auto* container = _container.Get();
        return container ? container->GetMaxWeight() - container->GetCurrentWeight() : 0.0f;
    }
    // Whether the player may put things into it: boxes in the world and the bag yes, the shop's
    // delivery, the tutorial's box and the inventory's own stores no.
    bool CheckContainerIsPlaceable() const {
        if (!IsContainerOpen()) return false;
        switch (_container->ContainerType()) {
            case ContainerTypes::Predefined:
            case ContainerTypes::Trash:
            case ContainerTypes::Craft_Small:
            case ContainerTypes::Craft_Large:
            case ContainerTypes::Construction_Small:
            case ContainerTypes::Construction_Large: return true;
            default: return false;
        }
    }
    void OnCloseInventory() {
        _container.Reset();
        _isContainerOpen = false;
    }

private:
    engine::Ref<::Container> _container;
    bool _isContainerOpen = false;
};
