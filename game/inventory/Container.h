#pragma once
#include <memory>
#include <vector>

#include "engine/storage/EnumTraits.h"
#include "game/inventory/ContainerSlot.h"
#include "game/shell/Interactable.h"

// What kind of store a container is; the type fixes how much it holds. Saved: values never change.
enum class ContainerTypes {
    Tutorial = 0,
    Predefined = 1,
    Inventory = 2,
    Hotbar = 3,
    Head = 4,
    Body = 5,
    Legs = 6,
    Feet = 7,
    Shop = 8,
    Trash = 9,
    Craft_Small = 10,
    Craft_Large = 11,
    Construction_Small = 12,
    Construction_Large = 13,
};
ENGINE_ENUM_NAMES(ContainerTypes, Tutorial, Predefined, Inventory, Hotbar, Head, Body, Legs, Feet, Shop, Trash,
                  Craft_Small, Craft_Large, Construction_Small, Construction_Large)

// A store of item stacks in the world, opened with the interaction button. For now it holds and
// refills its slots; weights, saving per scene and taking apart come with the containers.
class Container : public Interactable {
public:
    Container() {
        _type = InteractableTypes::Container;
        _interaction = InteractionTypes::Open;
    }

    ContainerTypes ContainerType() const { return _containerType; }
    void SetContainerType(ContainerTypes type) { _containerType = type; }
    const std::vector<std::shared_ptr<ContainerSlot>>& Slots() const { return _slots; }
    int SpawnHour() const { return _spawnHour; }
    bool IsEmpty() const { return _slots.empty(); }

    // The slots become copies of the given ones, filled at that game hour.
    void Load(const std::vector<Slot>& slots, int spawnHour);
    void AddSlots(const std::vector<Slot>& addedSlots);
    // A stacking item joins the stacks of it already held; anything else takes a new slot.
    void AddSlot(const Slot& addedSlot);
    // A stacking item takes the slot's quantity from every stack of it; anything else loses the
    // first slot of that item and condition.
    void RemoveSlot(const Slot& removedSlot);
    // Takes this very slot out of the list (the context menu moved it out whole).
    void RemoveExactSlot(const Slot* slot);
    // In kg, by the container's type.
    float GetMaxWeight() const;
    float GetCurrentWeight() const;
    // A container filled exactly to its maximum still takes things that weigh nothing.
    bool CheckAvailableWeight(float addedWeight) const;
    void SetSpawnHour(int hour) { _spawnHour = hour; }

protected:
    ContainerTypes _containerType = ContainerTypes::Tutorial;
    std::vector<std::shared_ptr<ContainerSlot>> _slots;
    int _spawnHour = 0;

private:
    void RemoveEmptySlots();
};
