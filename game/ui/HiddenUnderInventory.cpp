#include "game/ui/HiddenUnderInventory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/inventory/InventoryView.h"
#include "game/progression/CutsceneController.h"
#include "game/shell/EventBinding.h"

void HiddenUnderInventory::OnEnable() { Bind(true); }

void HiddenUnderInventory::OnDisable() {
    Bind(false);
    // Switched off while hidden, it gives the canvas back rather than leave it off for good.
    _underInventory = false;
    _underCutscene = false;
    Apply();
}

// Each screen gives the canvas back only for itself: the inventory closing during the cutscene
// must not bring the overlay back over the film.
void HiddenUnderInventory::OnOpenInventory() {
    _underInventory = true;
    Apply();
}

void HiddenUnderInventory::OnCloseInventory() {
    _underInventory = false;
    Apply();
}

void HiddenUnderInventory::OnStartCutscene() {
    _underCutscene = true;
    Apply();
}

void HiddenUnderInventory::OnFinishCutscene() {
    _underCutscene = false;
    Apply();
}

void HiddenUnderInventory::Bind(bool on) {
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(HiddenUnderInventory::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(HiddenUnderInventory::OnCloseInventory));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(HiddenUnderInventory::OnStartCutscene));
    BindEvent(on, CutsceneController::OnFinishCutscene, this, ENGINE_METHOD(HiddenUnderInventory::OnFinishCutscene));
}

void HiddenUnderInventory::Apply() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(!_underInventory && !_underCutscene);
}
