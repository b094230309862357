/*
 * Maps a pointer position to an inventory slot and redraws the cells from the slots they show. A
 * refresh rebuilds `_viewedItems` from `_items`, packs the filled entries to the front and draws
 * cell i from entry i, so the hit test and the item position lookups rely on that same pairing.
 * Hotbar, clothes and the active item copy their state from linked slots, and the refresh drops
 * links whose slot has emptied. Call the refresh after a change to the items, before asking where
 * something is on screen.
 */
#include "game/inventory/InventoryManager.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/InventoryManagerInternal.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/SlotView.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"

// InventoryManager: the screen: the cells redrawn from the slots, the cell under the pointer and the places the tutorial points at.

using namespace inventory_detail;

// Uses the pointer's position at the moment of the call.
InventoryManager::SlotPtr InventoryManager::GetClosestSlot(float distance) const {
    return GetClosestSlot(distance, engine::Input::mousePosition());
}

// Finds the nearest visible cell, with the hotbar measured separately because it has its own
// reach. Returns null when nothing is near enough or when the nearest cell has no slot behind it.
InventoryManager::SlotPtr InventoryManager::GetClosestSlot(float distance, engine::Vector2 pointer) const {
    engine::Vector3 point{pointer.x, pointer.y, 0.0f};
    // With a camera the pointer is converted to world space; without one it stays in screen
    // pixels.
    if (const auto* camera = _inventoryCamera.Get()) point = camera->ScreenToWorldPoint(point);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // A hidden cell cannot be pointed at. A cell is measured from the centre of its rectangle (its
    // pivot is a corner), in screen pixels on the screen's canvas; the limit is in the canvas's own
    // units, so a tap reaches as far into a cell on a large screen as on a small one.
    auto distanceTo = [&](const engine::Ref<SlotView>& view) {
        const SlotView* v = view.Get();
        if (!v || !v->gameObject()->activeInHierarchy()) return inf;
        const engine::Vector3 position = v->transform()->position();
        engine::Vector2 at{position.x, position.y};
        float scale = 1.0f;
        if (const auto* rect = dynamic_cast<const engine::RectTransform*>(v->transform())) {
            at = rect->screenCenter();
            if (const engine::Canvas* canvas = rect->canvas(); canvas && canvas->scaleFactor() > 0.0f)
                scale = canvas->scaleFactor();
        }
        const float dx = (point.x - at.x) / scale;
        const float dy = (point.y - at.y) / scale;
        // The distance stays squared, so the limit is compared with squares: a limit of 900
        // reaches 30 units.
        return dx * dx + dy * dy;
    };

    float d = inf;
    std::size_t c = 0;
    std::size_t index = 0;
    auto consider = [&](const engine::Ref<SlotView>& view) {
        const float at = distanceTo(view);
        // The strict comparison keeps the earlier cell on a tie. A hidden cell's infinity never
        // wins.
        if (at < d) {
            d = at;
            c = index;
        }
        // Hidden or missing cells are counted too, otherwise the index would no longer match a
        // position in the three lists.
        ++index;
    };
    // The three lists share one running index in this order, and the subtractions below undo it in
    // the same order. With 32 inventory and 24 container cells, index 40 is container cell 8 and
    // index 58 is clothes place 2.
    for (const auto& view : _slots) consider(view);
    for (const auto& view : _containerSlots) consider(view);
    for (const auto& view : _clothesViewSlots) consider(view);
    float e = inf;
    std::size_t h = 0;
    for (std::size_t i = 0; i < _hotbarSlots.size(); ++i) {
        const float at = distanceTo(_hotbarSlots[i]);
        if (at < e) {
            e = at;
            h = i;
        }
    }

    const float k = GlobalConstants::DRAGGED_HELP_DISTANCE;
    const bool tutorial = SaveSystem::IsTutorialActive();
    // Passing either limit is enough, then the nearer group wins and a tie goes against the
    // hotbar. If k were 2, a limit of 900 with d = 1000 and e = 1200 would pass through the
    // hotbar's reach and still return the cell at d.
    if (d <= distance || e <= k * distance) {
        if (e >= d) {
            if (c < _slots.size()) return c < _viewedItems.size() ? _viewedItems[c] : nullptr;
            c -= _slots.size();
            if (c < _containerSlots.size()) {
                const Container* container = _container.Get();
                if (!container) return nullptr;
                if (c < container->Slots().size()) return container->Slots()[c];
                // A cell beyond the container's slots yields a new empty slot that is not stored
                // in the container.
                return std::make_shared<ContainerSlot>();
            }
            c -= _containerSlots.size();
            return c < _clothesSlots.size() ? _clothesSlots[c] : nullptr;
        }
        // During the tutorial neither the hotbar nor the trash is returned, so a pointer nearest
        // to the hotbar ends in null.
        if (!tutorial && h < _hotbarItems.size()) return _hotbarItems[h];
    }
    if (!tutorial && distanceTo(_trashSlot) <= k * distance) return _trashItem;
    return nullptr;
}

// Redraws the whole screen. The viewed list must be rebuilt and packed before the cells are drawn
// from it.
void InventoryManager::RefreshInventoryView() {
    int lastFilled = -1;
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (!_items[i]->IsEmpty()) lastFilled = static_cast<int>(i);
    // The size follows the last filled index in `_items`, not the filtered view, so changing the
    // filter does not resize the cells. An empty inventory passes -1.
    const InventoryCellSizeData entry = _config.GetInventoryCellSize(lastFilled);
    if (!(entry == _lastUsedCellSize)) {
        if (auto* grid = _gridGroup.Get()) {
            grid->SetEnabled(true);
            grid->SetCellSize({static_cast<float>(entry.Size), static_cast<float>(entry.Size)});
            grid->SetSpacing({static_cast<float>(entry.OffsetX), static_cast<float>(entry.OffsetY)});
        }
        // Cells from `AmountToApplySize` on are hidden: with 20, cells 0 to 19 stay active. The
        // hit test then ignores the hidden ones.
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (auto* view = _slots[i].Get()) view->gameObject()->SetActive(static_cast<int>(i) < entry.AmountToApplySize);
        _lastUsedCellSize = entry;
        if (_gridGroup && isActiveAndEnabled()) {
            engine::Ref<engine::GridLayoutGroup> grid = _gridGroup;
            // The cells are placed once; the layout stays off so that drags can move them.
            StartRoutine(KVQLibrary::DelayedCall(
                [grid] {
                    // The reference is resolved again when the delay ends, since the grid may be
                    // gone by then.
                    if (auto* g = grid.Get()) g->SetEnabled(false);
                },
                GlobalConstants::DELAY_02));
        }
    }
    UpdateViewedItems();
    CheckEmptyViewedSlots();
    for (std::size_t i = 0; i < _slots.size() && i < _viewedItems.size(); ++i)
        if (auto* view = _slots[i].Get()) view->UpdateView(_viewedItems[i], false, false);
    UpdateWeight();
    UpdateHotbarView();
    UpdateClothSlotsView();
    UpdateActiveSlotView();
    if (IsWorkWithContainer()) UpdateContainerView();
}

void InventoryManager::UpdateViewedItems() { _viewedItems = _filter ? _filter->GetFilteredItems(_items) : _items; }

void InventoryManager::CheckEmptyViewedSlots() {
    // Only the view's order changes: what moves to the end is the empty entry itself.
    MoveFilledToFront(_viewedItems, [](const SlotPtr&) {});
}

void InventoryManager::UpdateWeight() {
    const float sum = SumWeight();
    // An unchanged sum stops here, so listeners hear only of real changes.
    if (sum == _lastCalculatingWeight) return;
    _lastCalculatingWeight = sum;
    if (_weightHandler) _weightHandler->UpdateWeight(sum);
    OnChangeWeight.Invoke(Load());
}

void InventoryManager::UpdateHotbarView() {
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
        const SlotPtr& hotbar = _hotbarItems[i];
        // A lifted link is neither cleared nor copied from, so the place keeps its last state
        // until the link is no longer lifted.
        if (hotbar->Item() && !IsLiftedLink(hotbar->LinkedSlot())) {
            const SlotPtr& link = hotbar->LinkedSlot();
            // A place loses its item once the linked stack is missing, empty, used up or worn down
            // to zero condition.
            if (!link || link->IsEmpty() || link->Quantity() == 0 || link->Condition() <= 0.0f) {
                hotbar->Clear();
            } else {
                hotbar->UpdateConditionFromLinkedSlot();
                hotbar->UpdateQuantityFromLinkedSlot();
            }
        }
        if (i < _ammoPanels.size()) {
            if (auto* panel = _ammoPanels[i].Get()) {
                // Read after the possible clear above: a place without an item gives a null
                // weapon, which hides its panel.
                const auto* weapon = dynamic_cast<const Weapon*>(hotbar->Item());
                if (weapon && weapon->ItemType == ItemFilterType::Weapon && IsRanged(weapon->WeaponType)) {
                    panel->Show();
                    panel->UpdateView(weapon->WeaponType, static_cast<int>(i));
                } else {
                    panel->Hide();
                }
            }
        }
        // The view's own chosen state is passed back in, so a redraw does not change the
        // selection.
        if (i < _hotbarSlots.size())
            if (auto* view = _hotbarSlots[i].Get()) view->UpdateView(hotbar, false, view->IsChosen());
    }
}

void InventoryManager::UpdateClothSlotsView() {
    bool dropped = false;
    for (std::size_t t = 0; t < _clothesSlots.size(); ++t) {
        ClothSlot& place = *_clothesSlots[t];
        const bool lifted = IsLiftedLink(place.LinkedSlot());
        // A garment no longer stored (or never found at a load) warms nobody.
        if (!lifted && !place.IsEmpty() && (!place.LinkedSlot() || place.LinkedSlot()->IsEmpty())) {
            place.Clear();
            dropped = true;
        }
        if (!lifted) place.UpdateConditionFromLinkedSlot();
        if (auto* view = _clothesViewSlots[t].Get()) view->UpdateView(_clothesSlots[t]);
    }
    // Sent once after the loop, when all places are up to date, however many garments were
    // dropped.
    if (dropped) NotifyEquippedClothesStateChanged();
}

void InventoryManager::UpdateActiveSlotView() {
    auto* view = _activeSlot.Get();
    if (!view || !HasActiveItem()) return;
    // While the link is lifted, the active item is drawn with the condition it last had.
    if (!IsLiftedLink(_activeItem->LinkedSlot())) _activeItem->UpdateConditionFromLinkedSlot();
    view->UpdateView(_activeItem, false, true);
}

void InventoryManager::UpdateContainerView() {
    const Container* container = _container.Get();
    if (!container || !IsWorkWithContainer()) return;
    const auto& slots = container->Slots();
    // Views beyond the container's slots get null: with 10 slots and 24 views, views 10 to 23 do.
    for (std::size_t i = 0; i < _containerSlots.size(); ++i)
        if (auto* view = _containerSlots[i].Get()) view->UpdateView(i < slots.size() ? SlotPtr(slots[i]) : nullptr);
}

// Redraws the cells showing this very slot, matched by pointer and not by item, so another stack
// of the same item is left alone. It does not rebuild the viewed list.
void InventoryManager::RedrawViewsOf(const SlotPtr& slot) {
    if (!slot) return;
    auto redraw = [&](const engine::Ref<SlotView>& ref) {
        SlotView* view = ref.Get();
        if (view && view->ShownSlot() == slot) view->UpdateView(slot, false, view->IsChosen());
    };
    for (const auto& view : _slots) redraw(view);
    for (const auto& view : _hotbarSlots) redraw(view);
    for (const auto& view : _containerSlots) redraw(view);
    for (const auto& view : _clothesViewSlots) redraw(view);
}

// Marks the cells whose item is of the given type and below full condition. Empty cells are
// skipped and keep what they show.
void InventoryManager::UpdateRepairableSlots(ItemFilterType itemType) {
    for (std::size_t i = 0; i < _slots.size() && i < _viewedItems.size(); ++i) {
        SlotView* view = _slots[i].Get();
        const SlotPtr& shown = _viewedItems[i];
        if (!view || shown->IsEmpty()) continue;
        const Item* item = shown->Item();
        const bool damaged = shown->Condition() < Slot::FullCondition;
        // For instruments the knife is drawn with its own flags: the first is set even at full
        // condition, and the damage goes into the last one.
        if (itemType == ItemFilterType::Instrument && _knife && item == _knife)
            view->UpdateView(shown, true, damaged);
        else
            view->UpdateView(shown, item->ItemType == itemType && damaged, false);
    }
}

engine::Vector3 InventoryManager::GetCharacterPosition() const {
    const auto* zone = _characterZone.Get();
    // Without a zone the answer is the zero vector.
    return zone ? zone->position() : engine::Vector3{};
}

// Gives the local position of the first cell showing the item. A null item, or one the filter
// leaves out, gives the zero vector.
engine::Vector3 InventoryManager::GetSlotWithItemPosition(const Item* item) const {
    for (std::size_t i = 0; i < _slots.size() && i < _viewedItems.size(); ++i) {
        if (!item || _viewedItems[i]->Item() != item) continue;
        if (const auto* view = _slots[i].Get()) return view->transform()->localPosition();
    }
    return {};
}

// The same search, but in world space, for callers that do not share the cells' parent.
engine::Vector3 InventoryManager::GetSlotWithItemWorldPosition(const Item* item) const {
    for (std::size_t i = 0; i < _slots.size() && i < _viewedItems.size(); ++i) {
        if (!item || _viewedItems[i]->Item() != item) continue;
        if (const auto* view = _slots[i].Get()) return view->transform()->position();
    }
    return {};
}
