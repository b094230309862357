#include "game/ui/PlacedByInventory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/InventoryView.h"
#include "game/shell/EventBinding.h"

void PlacedByInventory::SetInventoryPlace(Place place) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        _viewPlace = {rect->anchorMin(), rect->anchoredPosition()};
        _inventoryPlace = place;
        _hasPlaces = true;
    }
}

// The inventory may open while the widget is hidden (the skip button before the lessons): the
// events are heard from the start, and the place is right whenever the widget shows.
void PlacedByInventory::OnEnable() { Bind(true); }

void PlacedByInventory::OnDisable() {}

void PlacedByInventory::OnDestroy() { Bind(false); }

void PlacedByInventory::OnOpenInventory() { Apply(true); }

void PlacedByInventory::OnCloseInventory() { Apply(false); }

void PlacedByInventory::Bind(bool on) {
    if (_bound == on) return;
    _bound = on;
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(PlacedByInventory::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(PlacedByInventory::OnCloseInventory));
}

void PlacedByInventory::Apply(bool inventory) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!_hasPlaces || !rect) return;
    _inInventoryPlace = inventory;
    const Place& place = inventory ? _inventoryPlace : _viewPlace;
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetAnchoredPosition(place.position);
}
