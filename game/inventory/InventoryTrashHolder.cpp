/*
 * Gathers thrown slots in _trashItems and, when asked, drops them into the world as one bag.
 * OnCloseInventory starts the ThrowBag routine, which creates the bag through CreateBag, loads it
 * with copies, announces it and only after a delay takes those slots off the list. If no bag can
 * be made, the list stays as it was for the next attempt.
 */
#include "game/inventory/InventoryTrashHolder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/Item.h"
#include "game/inventory/TrashContainer.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/time/TimeSystem.h"

void InventoryTrashHolder::Awake() {
    // Fills in only an unset transform, so one given before Awake is kept.
    if (!_playerTransform) _playerTransform = transform();
}

bool InventoryTrashHolder::TryToAddItem(const std::shared_ptr<Slot>& slot) {
    if (!slot || !slot->Item()) return false;
    if (slot->Item()->IsStackable) {
        for (const auto& thrown : _trashItems) {
            if (thrown->Item() != slot->Item()) continue;
            // Only the quantity is merged: 3 thrown earlier and 2 now make one entry of 5, which
            // keeps the condition of the first.
            thrown->ChangeQuantity(slot->Quantity());
            return true;
        }
    }
    _trashItems.push_back(slot);
    return true;
}

void InventoryTrashHolder::OnCloseInventory() {
    // A bag already on its way takes what it took; anything thrown meanwhile waits for the next.
    if (_trashItems.empty() || _throwing.IsRunning()) return;
    _throwing = StartRoutine(ThrowBag());
}

TrashContainer* InventoryTrashHolder::CreateBag() {
    // The parent object is created with the first bag and reused for the following ones.
    if (!_containers) {
        engine::GameObject* root = engine::GameObject::Create(ContainersObjectName, gameObject()->world());
        _containers = root->transform();
    }
    const engine::Transform* player = _playerTransform ? _playerTransform.Get() : transform();
    // The forward's ground components are used as they are: a player looking down throws shorter.
    const engine::Vector3 forward = player->forward();
    const engine::Vector3 at = player->position() + engine::Vector3(forward.x, GlobalConstants::TRASH_SPAWN_HEIGHT, forward.z) *
                                                        GlobalConstants::TRASH_SPAWN_DISTANCE;
    engine::GameObject* go = engine::Instantiate(_template, at, _containers.Get());
    auto* bag = go ? go->GetComponent<TrashContainer>() : nullptr;
    if (!bag) {
        // An object without the TrashContainer component is destroyed, so that no useless copy
        // stays in the world.
        if (go) engine::Destroy(go);
        engine::Log::Warning("[InventoryTrashHolder] template " + _template + " makes no bag; the thrown items stay");
        return nullptr;
    }
    return bag;
}

engine::Routine InventoryTrashHolder::ThrowBag() {
    TrashContainer* bag = CreateBag();
    if (!bag) co_return;
    // Only what went into this bag leaves the list.
    const std::vector<std::shared_ptr<Slot>> thrown = _trashItems;
    std::vector<Slot> slots;
    slots.reserve(thrown.size());
    for (const auto& slot : thrown)
        if (slot && slot->Item()) slots.push_back(*slot);
    // Without a time system the bag is stamped with hour 0.
    const TimeSystem* time = TimeSystem::Instance();
    bag->Load(slots, time ? time->HoursSinceStart() : 0);
    bag->EnablePhysic();
    OnCreateTrashContainer.Invoke(bag);

    co_await engine::WaitForSeconds{GlobalConstants::DELAY_01};
    // Slots are matched by pointer, not by content, so a separate slot with the same item and
    // quantity added during the delay stays on the list.
    std::erase_if(_trashItems, [&thrown](const std::shared_ptr<Slot>& slot) {
        return std::find(thrown.begin(), thrown.end(), slot) != thrown.end();
    });
    co_await engine::NextFrame{};
}
