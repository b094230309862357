#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/inventory/Slot.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The widget of one slot, wherever a slot is drawn: the inventory grid, the hotbar, the worn
// places, a container's grid and the stack under the finger. It draws the item's icon, the count
// of a stack and the condition bar of an item that wears; the selection frame marks the hotbar
// place in hand. Every part may be missing (tests build bare views).
class SlotView : public engine::Behaviour {
public:
    struct Parts {
        engine::GameObject* choosen = nullptr;
        engine::Image* highlight = nullptr;
        engine::Image* icon = nullptr;
        engine::Text* quantity = nullptr;
        engine::GameObject* conditionRoot = nullptr;
        engine::Image* conditionFill = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetConditionColours(engine::Color good, engine::Color medium, engine::Color low, engine::Color bad);

    void UpdateView(std::shared_ptr<Slot> slotInfo, bool isHighlighted = false, bool isChoosen = false);
    void UpdateChoosenState(bool isChoosen);

    // The colour of the bar for a condition: good above 75, medium above 50, low above 25, bad
    // otherwise.
    engine::Color ConditionColour(float condition) const;

    const std::shared_ptr<Slot>& ShownSlot() const { return _slot; }
    bool IsHighlighted() const { return _highlighted; }
    bool IsChosen() const { return _chosen; }

private:
    std::shared_ptr<Slot> _slot;
    bool _highlighted = false;
    bool _chosen = false;

    engine::Ref<engine::GameObject> _choosenImage;
    engine::Ref<engine::Image> _highlightImage;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _quantityText;
    engine::Ref<engine::GameObject> _conditionRoot;
    engine::Ref<engine::Image> _conditionFill;
    engine::Color _goodCondition{0.35f, 0.8f, 0.4f, 1.0f};
    engine::Color _mediumCondition{0.85f, 0.8f, 0.3f, 1.0f};
    engine::Color _lowCondition{0.95f, 0.55f, 0.2f, 1.0f};
    engine::Color _badCondition{0.9f, 0.25f, 0.2f, 1.0f};
};
