/*
 * Turns a current and a maximum weight into a bar fill, a text and, for the inventory, a colour
 * and one of two static events. The inventory view listens to the static inventory event while
 * enabled, and its update runs the base update before colouring.
 */
#include "game/inventory/WeightView.h"

#include <algorithm>
#include <string>

#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/shell/EventBinding.h"

namespace {

// Nothing allowed counts as empty when nothing is carried and as full otherwise.
float LoadOf(float currentWeight, float maxWeight) {
    if (maxWeight > 0.0f) return currentWeight / maxWeight;
    return currentWeight > 0.0f ? 1.0f : 0.0f;
}

}  // namespace

void WeightView::SetParts(engine::Image* barFiller, engine::Image* barFillerImage, engine::Text* weightText) {
    _barFiller = barFiller;
    _barFillerImage = barFillerImage;
    _weightTextValue = weightText;
}

// The fill stops at 1 while the text keeps the true numbers: 60 of 50 gives a full bar and
// "60.0/50.0".
void WeightView::UpdateView(float currentWeight, float maxWeight) {
    if (auto* fill = _barFiller.Get()) fill->SetFillAmount(std::clamp(LoadOf(currentWeight, maxWeight), 0.0f, 1.0f));
    if (auto* text = _weightTextValue.Get())
        text->SetText(engine::ToString(currentWeight, "F1") + "/" + engine::ToString(maxWeight, "F1") + " " +
                      engine::Localization::Current().Get("Menu_AddWeightKg"));
}

void InventoryWeightView::SetColors(engine::Color normal, engine::Color almostFull, engine::Color full) {
    _normalColor = normal;
    _almostFullColor = almostFull;
    _fullColor = full;
}

void InventoryWeightView::UpdateView(float currentWeight, float maxWeight) {
    WeightView::UpdateView(currentWeight, maxWeight);
    // The load is unclamped here: of 50, 45 is still normal, 48 gives 0.96 and the warning colour,
    // 50 the full colour. The last two both raise the overhead event.
    const float load = LoadOf(currentWeight, maxWeight);
    if (auto* image = _barFillerImage.Get())
        image->SetColor(load <= AlmostFullLoad ? _normalColor : load < FullLoad ? _almostFullColor : _fullColor);
    if (load <= AlmostFullLoad)
        OnNormalWeight.Invoke();
    else
        OnOverheadWeight.Invoke();
}

void InventoryWeightView::OnEnable() {
    BindEvent(true, InventoryWeightHandler::OnChangeInventoryWeight, this, ENGINE_METHOD(InventoryWeightView::UpdateView));
}

void InventoryWeightView::OnDisable() {
    BindEvent(false, InventoryWeightHandler::OnChangeInventoryWeight, this, ENGINE_METHOD(InventoryWeightView::UpdateView));
}
