#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "game/inventory/ConsumeResult.h"

class ContextMenuView;
class InventoryManager;
class Item;
class Slot;

// What using an item means for its kind: food is offered to the health and the needs, garments are
// put on, tools and weapons taken in hand; repair kits mend another item.
class ItemUsageController {
public:
    // Eating: every listener (health and the needs) applies what the food gives it and replies
    // through the callback, once per call.
    static inline engine::Event<const Slot&, const std::function<void(ConsumeResult)>&> OnConsume;
    // One unit was eaten, however many listeners took it.
    static inline engine::Event<const Item*> OnConsumeItem;

    // Seconds after a change of the item in hand during which another change is refused.
    static constexpr float ChangingWeaponMinDelay = 0.6f;

    explicit ItemUsageController(InventoryManager& inventory) : _inventory(inventory) {}

    // False when nothing was done: an empty slot, or a tool or weapon already in hand or changed
    // too recently; true otherwise, also for kinds without a use. A given context menu closes on
    // true.
    bool Use(const std::shared_ptr<Slot>& slot, ContextMenuView* contextView = nullptr);
    // The kit wears by its loss per use and the item gains its repair size (up to full).
    void Repair(const std::shared_ptr<Slot>& repairTool, const std::shared_ptr<Slot>& whoRepaired);
    // A listener's reply to OnConsume.
    void OnSuccessfulConsume(ConsumeResult result);

private:
    void Consume(const std::shared_ptr<Slot>& slot);

    InventoryManager& _inventory;
    std::shared_ptr<Slot> _lastUsedSlot;
    bool _itemWasUseful = false;
    // Never a change yet: the first one is always allowed, even in the first 0.6 s of a run.
    float _lastChangingWeaponTime = -1.0e9f;
};
