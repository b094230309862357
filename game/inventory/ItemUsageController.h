#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "game/inventory/ConsumeResult.h"

class InventoryManager;
class Slot;

// What using an item means for its kind. For now: garments are put on, tools and weapons taken in
// hand; eating and repairs come with using items.
class ItemUsageController {
public:
    // Eating: every listener (health and the needs) replies how the slot's item serves it; the
    // item is used up when any replied Apply.
    static inline engine::Event<const Slot&, const std::function<void(ConsumeResult)>&> OnConsume;

    // Seconds after a change of the item in hand during which another change is refused.
    static constexpr float MinDelayBetweenChangingWeapon = 0.6f;

    explicit ItemUsageController(InventoryManager& inventory) : _inventory(inventory) {}

    // False when nothing was used: an empty slot, or a tool or weapon already in hand or changed
    // too recently.
    bool Use(const std::shared_ptr<Slot>& slot);

private:
    InventoryManager& _inventory;
    std::shared_ptr<Slot> _lastUsedSlot;
    // Never a change yet: the first one is always allowed.
    float _lastChangingWeaponTime = -1.0e9f;
};
