/*
 * Drives the container side of the inventory screen: the weight readout and the window with its
 * cell grid and take-all button. Both react to events that are bound while the component is
 * enabled. For the window the order matters: an open-container event fills in the name and grid
 * and sets a flag, and the later inventory-opened event reads that flag to show or hide the
 * window. Closing the inventory clears the flag, so the next opening stays hidden until a
 * container is announced again.
 */
#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/Container.h"
#include "game/inventory/ContainerItemsView.h"
#include "game/inventory/ContainerWeightHandler.h"
#include "game/inventory/ContainerWeightView.h"
#include "game/inventory/InventoryView.h"
#include "game/monetisation/Shop.h"
#include "game/player/InteractionHandler.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"

// A null container counts as an empty one: current and maximum both become 0 and are still
// announced, so listeners do not keep the last container's numbers.
void ContainerWeightHandler::UpdateContainer(const Container* container) {
    _currentWeight = container ? container->GetCurrentWeight() : 0.0f;
    _maxWeight = container ? container->GetMaxWeight() : 0.0f;
    CallChangeWeight();
}

// ----- the weight view ---------------------------------------------------------------------------

void ContainerWeightView::OnEnable() {
    BindEvent(true, ContainerWeightHandler::OnChangeContainerWeight, this, ENGINE_METHOD(ContainerWeightView::UpdateView));
}

// Event and method must match those in OnEnable, or the binding made there would stay.
void ContainerWeightView::OnDisable() {
    BindEvent(false, ContainerWeightHandler::OnChangeContainerWeight, this, ENGINE_METHOD(ContainerWeightView::UpdateView));
}

// ----- the window --------------------------------------------------------------------------------

void ContainerItemsView::SetParts(const Parts& parts) {
    _name = parts.name;
    _takeAllButton = parts.takeAllButton;
    _takeAllButtonText = parts.takeAllButtonText;
    _gridGroup = parts.gridGroup;
}

void ContainerItemsView::Start() {
    if (auto* text = _takeAllButtonText.Get()) text->SetText(engine::Localization::Current().Get("Menu_TakeAll"));
}

void ContainerItemsView::OnEnable() { Subscribe(true); }
void ContainerItemsView::OnDisable() { Subscribe(false); }

// One list serves both binding and unbinding, so an event added here is also released on disable.
// Three sources can open a container, and they share SetContainer as their handler.
void ContainerItemsView::Subscribe(bool on) {
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(ContainerItemsView::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(ContainerItemsView::OnCloseInventory));
    BindEvent(on, InteractionHandler::OnOpenContainer, this, ENGINE_METHOD(ContainerItemsView::SetContainer));
    BindEvent(on, Shop::OnOpenContainerEvent, this, ENGINE_METHOD(ContainerItemsView::SetContainer));
    BindEvent(on, SpecialOffers::OnOpenContainerEvent, this, ENGINE_METHOD(ContainerItemsView::SetContainer));
    if (auto* button = _takeAllButton.Get()) BindEvent(on, button->onClick, this, ENGINE_METHOD(ContainerItemsView::TakeAllClick));
}

// Prepares the window without showing it; that is left to OnOpenInventory. A null container leaves
// the name, grid and flag as they were.
void ContainerItemsView::SetContainer(Container* container) {
    if (!container) return;
    if (auto* text = _name.Get()) text->SetText(container->Name());
    UpdateGridSize(static_cast<int>(container->Slots().size()));
    _isContainerOpen = true;
}

void ContainerItemsView::UpdateGridSize(int slotsCount) {
    // The cell size, spacing and number of active cells come from one settings entry chosen by the
    // slot count, so they change together.
    const InventoryCellSizeData entry = _settings.GetContainerCellSize(slotsCount);
    if (auto* grid = _gridGroup.Get()) {
        grid->SetCellSize({static_cast<float>(entry.Size), static_cast<float>(entry.Size)});
        grid->SetSpacing({static_cast<float>(entry.OffsetX), static_cast<float>(entry.OffsetY)});
        // Cells past the entry's count would run off the panel.
        engine::Transform* cells = grid->transform();
        for (int i = 0; i < cells->childCount(); ++i) cells->GetChild(i)->gameObject()->SetActive(i < entry.AmountToApplySize);
    }
    const SaveSystem* saves = SaveSystem::Instance();
    const bool tutorial = saves && saves->IsActiveTutorial();
    // Runs for each container set, which also brings back the button that TakeAllClick hid.
    // Without a save system the tutorial counts as inactive.
    if (auto* button = _takeAllButton.Get()) button->gameObject()->SetActive(slotsCount > 0 && !tutorial);
}

void ContainerItemsView::OnOpenInventory() {
    if (_isContainerOpen)
        Show();
    else
        Hide();
}

// The flag has to fall here, or opening the inventory alone would show the last container again.
void ContainerItemsView::OnCloseInventory() {
    _isContainerOpen = false;
    Hide();
}

// Only announces the click; moving the stacks is up to the listeners. The button then goes away
// until the next SetContainer.
void ContainerItemsView::TakeAllClick() {
    OnTakeAllClick.Invoke();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Click);
    if (auto* button = _takeAllButton.Get()) button->gameObject()->SetActive(false);
}
