#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/ContainerTypes.h"
#include "game/shell/Interactable.h"

// A store of item stacks in the world, opened with the interaction button: a box placed in the
// scene, the shop's delivery, a crafted or built box, the bag of thrown-away items. Its type fixes
// how much weight it holds; the scene's ContainersHandler saves and restores what it holds.
class Container : public Interactable {
public:
    // Raised just before the object goes away; vision, the interaction button and the scene's
    // handler forget it.
    static inline engine::Event<Container*> OnDestroyContainer;

    Container() {
        _type = InteractableTypes::Container;
        _interaction = InteractionTypes::Open;
    }

    ContainerTypes ContainerType() const { return _containerType; }
    void SetContainerType(ContainerTypes type) { _containerType = type; }
    // The localisation key of the name, set in the scene; Name() is its text.
    void SetContainerName(std::string key) { _containerName = std::move(key); }
    const std::string& ContainerName() const { return _containerName; }
    std::string Name() const;
    const std::vector<std::shared_ptr<ContainerSlot>>& Slots() const { return _slots; }
    int SpawnHour() const { return _spawnHour; }
    bool IsEmpty() const { return _slots.empty(); }

    // The slots become the given ones, filled at that game hour, each stacking item joining the
    // first stack of it (as AddSlot does).
    void Load(const std::vector<Slot>& slots, int spawnHour);
    // The slots become copies of the saved stacks, each in a slot of its own, so that the next save
    // writes them as they were (two stacks of one item stay two, each with its condition).
    void Restore(const std::vector<Slot>& slots, int spawnHour);
    void AddSlots(const std::vector<Slot>& addedSlots);
    // A stacking item joins the first stack of it already held; anything else takes a new slot.
    void AddSlot(const Slot& addedSlot);
    // A stacking item takes the slot's quantity from its stacks, in order, until that many are
    // taken; anything else loses the first slot of that item and condition.
    void RemoveSlot(const Slot& removedSlot);
    // Takes this very slot out of the list (the context menu moved it out whole).
    void RemoveExactSlot(const Slot* slot);
    // In kg, by the container's type.
    float GetMaxWeight() const;
    float GetCurrentWeight() const;
    // A container filled exactly to its maximum still takes things that weigh nothing.
    bool CheckAvailableWeight(float addedWeight) const;
    void SetSpawnHour(int hour) { _spawnHour = hour; }

    // Taking the box apart: everything it holds goes to the player's inventory, whatever the
    // weight, then the object goes.
    void Destroy();
    // The inventory screen closed on it: an emptied bag goes away.
    void CloseContainer();

protected:
    ContainerTypes _containerType = ContainerTypes::Tutorial;
    std::string _containerName;
    std::vector<std::shared_ptr<ContainerSlot>> _slots;
    int _spawnHour = 0;

private:
    void CheckToDeleteTrashContainer();
    void RemoveEmptySlots();
};

// A box built in construction mode; it tells the scene's handler it exists when it starts.
class ConstructionContainer : public Container {
public:
    static inline engine::Event<Container*> OnCreateContainer;
    void Start() override { OnCreateContainer.Invoke(this); }
};

// A crafted box placed in building mode; it tells the scene's handler it exists when it starts.
class CraftedContainer : public Container {
public:
    static inline engine::Event<Container*> OnCreateContainer;
    void Start() override { OnCreateContainer.Invoke(this); }
};
