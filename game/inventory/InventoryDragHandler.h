#pragma once
#include <memory>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/inventory/Slot.h"

// Drag and drop between the inventory's places. Money dropped into the inventory is counted as
// money found in play. Until dragging is built it holds the lifted stack and its place, so the
// inventory can put a refused stack back.
class InventoryDragHandler : public engine::Behaviour {
public:
    // Money moved into the inventory by dragging, in coins.
    static inline engine::Event<int> OnGettingMoney;

    engine::Event<> OnInventoryChanged;
    engine::Event<> OnStartDrag;
    engine::Event<> OnFinishDrag;

    // The stack being dragged (a copy) and the place it was lifted from.
    void SetMoving(std::shared_ptr<Slot> moving, std::shared_ptr<Slot> original) {
        _movingSlot = std::move(moving);
        _originalSlot = std::move(original);
    }
    const std::shared_ptr<Slot>& MovingSlot() const { return _movingSlot; }

    // The pointer handlers of the inventory grid: they time the press.
    void InventorySlotMouseDown();
    void InventorySlotMouseUp();
    // A stack is lifted.
    bool IsDraggingActive() const { return _isDraggingItem; }
    // How long the last press lasted, in seconds: the context menu opens only on a short tap.
    float ClickTime() const { return _lastClickTime; }

    // A lifted inventory stack goes back where it was.
    void ReturnItemToOriginalSlot() {
        if (_movingSlot && _originalSlot && _originalSlot != _movingSlot) *_originalSlot = *_movingSlot;
    }
    // A lifted container stack goes back into the open container.
    void OnCancelTakingFromContainer();

private:
    std::shared_ptr<Slot> _movingSlot;
    std::shared_ptr<Slot> _originalSlot;
    float _lastMouseTime = 0.0f;
    float _lastClickTime = 0.0f;
    bool _isDraggingItem = false;
};
