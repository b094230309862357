#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/inventory/Slot.h"
class TrashContainer;

// What the player throws away is gathered here while the inventory screen is open; when it closes
// it all falls out in front of the player as one bag, which can be opened and emptied later.
class InventoryTrashHolder : public engine::Behaviour {
public:
    // Raised with every new bag.
    static inline engine::Event<TrashContainer*> OnCreateTrashContainer;

    static constexpr const char* ContainersObjectName = "Loaded Containers";

    // False for nothing to throw; a stack of an item already thrown joins it when the item stacks.
    bool TryToAddItem(const std::shared_ptr<Slot>& slot);
    // Throws the bag out when anything was thrown away since the last one.
    void OnCloseInventory();

    // The prefab of the bag; "TrashContainer" unless the scene says otherwise.
    void SetTemplate(std::string prefab) { _template = std::move(prefab); }
    // Whose front the bag lands in; the holder's own object unless set.
    void SetPlayerTransform(engine::Transform* player) { _playerTransform = player; }

    const std::vector<std::shared_ptr<Slot>>& TrashItems() const { return _trashItems; }
    bool IsThrowing() const { return _throwing.IsRunning(); }
    engine::Transform* ContainersRoot() const { return _containers.Get(); }

    void Awake() override;

private:
    engine::Routine ThrowBag();
    TrashContainer* CreateBag();

    std::string _template = "TrashContainer";
    engine::Ref<engine::Transform> _containers;
    std::vector<std::shared_ptr<Slot>> _trashItems;
    engine::Ref<engine::Transform> _playerTransform;
    engine::RoutineHandle _throwing;
};
