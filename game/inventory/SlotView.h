#pragma once
#include <memory>
#include <utility>

#include "engine/core/Behaviour.h"
#include "game/inventory/Slot.h"

// One cell of the inventory screens. For now it remembers what it was last asked to show; icons,
// counts and condition bars come with the inventory screen.
class SlotView : public engine::Behaviour {
public:
    void SetSlot(std::shared_ptr<Slot> slot, bool highlighted = false, bool chosen = false) {
        _slot = std::move(slot);
        _highlighted = highlighted;
        _chosen = chosen;
    }
    void SetChosen(bool chosen) { _chosen = chosen; }

    const std::shared_ptr<Slot>& ShownSlot() const { return _slot; }
    bool IsHighlighted() const { return _highlighted; }
    bool IsChosen() const { return _chosen; }

private:
    std::shared_ptr<Slot> _slot;
    bool _highlighted = false;
    bool _chosen = false;
};
