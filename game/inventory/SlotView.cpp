/*
 * Draws one slot into its optional widgets and remembers the slot with its highlighted and chosen
 * flags. UpdateView copies the slot's state into the widgets once, so a later change to the slot
 * shows only after another call. SetParts and SetConditionColours redraw nothing and need to come
 * before the update that should use them.
 */
#include "game/inventory/SlotView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemIcons.h"

void SlotView::SetParts(const Parts& parts) {
    _choosenImage = parts.choosen;
    _highlightImage = parts.highlight;
    _iconImage = parts.icon;
    _quantityText = parts.quantity;
    _conditionRoot = parts.conditionRoot;
    _conditionFill = parts.conditionFill;
}

void SlotView::SetConditionColours(engine::Color good, engine::Color medium, engine::Color low, engine::Color bad) {
    _goodCondition = good;
    _mediumCondition = medium;
    _lowCondition = low;
    _badCondition = bad;
}

engine::Color SlotView::ConditionColour(float condition) const {
    // The bounds are strict: exactly 75 is already medium and exactly 25 is bad.
    if (condition > 75.0f) return _goodCondition;
    if (condition > 50.0f) return _mediumCondition;
    if (condition > 25.0f) return _lowCondition;
    return _badCondition;
}

void SlotView::UpdateView(std::shared_ptr<Slot> slotInfo, bool isHighlighted, bool isChoosen) {
    // The view shares ownership, so the shown slot stays alive even if the inventory drops it.
    _slot = std::move(slotInfo);
    const Item* item = _slot ? _slot->Item() : nullptr;
    // An empty slot is not highlighted, even when the caller asks for it.
    _highlighted = isHighlighted && item;
    if (auto* highlight = _highlightImage.Get()) highlight->SetEnabled(_highlighted);
    if (!item) {
        if (auto* icon = _iconImage.Get()) {
            icon->SetEnabled(false);
            icon->SetSprite("");
        }
        if (auto* quantity = _quantityText.Get()) quantity->SetText("");
        if (auto* root = _conditionRoot.Get()) root->SetActive(false);
        return;
    }
    if (auto* icon = _iconImage.Get()) {
        icon->SetEnabled(true);
        icon->SetSprite(ItemIcons::SpriteOf(item));
    }
    if (auto* quantity = _quantityText.Get()) quantity->SetText(item->IsStackable ? std::to_string(_slot->Quantity()) : "");
    if (auto* root = _conditionRoot.Get()) root->SetActive(item->HasCondition);
    if (item->HasCondition) {
        if (auto* fill = _conditionFill.Get()) {
            // The fill is a fraction: condition 40 fills 0.4 of the bar in the low colour.
            fill->SetFillAmount(_slot->Condition() / Slot::FullCondition);
            fill->SetColor(ConditionColour(_slot->Condition()));
        }
    }
    UpdateChoosenState(isChoosen);
}

// Can be called alone to move the selection frame without redrawing the item; the flag is kept
// even when the frame is missing.
void SlotView::UpdateChoosenState(bool isChoosen) {
    _chosen = isChoosen;
    if (auto* frame = _choosenImage.Get()) frame->SetActive(isChoosen);
}
