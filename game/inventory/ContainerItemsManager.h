#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/inventory/Container.h"

class ContainerWeightHandler;
class InventoryManager;

// The one container open beside the inventory screen: the adds and removals made into it by drag
// and drop, the context menu and the inventory, whether it takes the player's items and how much
// more weight, the take-all button, and closing it when the inventory screen closes.
class ContainerItemsManager : public engine::Behaviour {
public:
    ::Container* Container() const { return _container.Get(); }
    bool IsContainerOpen() const { return _isContainerOpen && _container.Get(); }

    // A container was opened (the interaction button, the shop's and the offers' deliveries). A
    // second one replaces the first without closing it.
    void SetContainer(::Container* container);
    void AddSlot(const Slot& slot);
    void RemoveSlot(const Slot& slot);
    void UpdateContainerWeight();
    bool CheckFreeSpaceForWeight(float checkWeight) const;
    // Against the container's maximum; 0 with nothing open.
    float GetFreeSpace() const;
    // Whether the player may put things into it: boxes in the world and the bag yes, the shop's
    // delivery, the tutorial's box and the inventory's own stores no.
    bool CheckContainerIsPlaceable() const;
    void OnTakeAllClick();
    void OnCloseInventory();

    void Awake() override;
    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

private:
    void Subscribe(bool on);

    engine::Ref<InventoryManager> _inventory;
    engine::Ref<ContainerWeightHandler> _weightHandler;
    engine::Ref<::Container> _container;
    bool _isContainerOpen = false;
};
