#include "game/ui/HiddenUnderInventory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/inventory/InventoryView.h"
#include "game/shell/EventBinding.h"

void HiddenUnderInventory::OnEnable() { Bind(true); }

void HiddenUnderInventory::OnDisable() {
    Bind(false);
    // Switched off while hidden, it gives the canvas back rather than leave it off for good.
    SetShown(true);
}

void HiddenUnderInventory::OnOpenInventory() { SetShown(false); }
void HiddenUnderInventory::OnCloseInventory() { SetShown(true); }

void HiddenUnderInventory::Bind(bool on) {
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(HiddenUnderInventory::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(HiddenUnderInventory::OnCloseInventory));
}

void HiddenUnderInventory::SetShown(bool shown) {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(shown);
}
