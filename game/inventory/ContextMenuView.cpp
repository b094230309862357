/*
 * Runs the menu that opens on an inventory or container cell: it shows the item's details and
 * offers use, drop, move and repair. TryToShowContextMenu takes the slot, works out texts, buttons
 * and repair price, and stores them for the click handlers, which act on that stored slot. Most
 * actions are announced through events for others to carry out, while repairs and money stacks
 * change the slot here. Only one menu is open at a time, so HidePanel has to run before another
 * slot is accepted. Dropping a stack goes through a slider whose answer arrives after the menu has
 * closed.
 */
#include "game/inventory/ContextMenuView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "game/inventory/ItemIcons.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Item.h"
#include "game/monetisation/AdsSystem.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"

namespace {

using engine::Localized;

// Like Write below, does nothing for a view that is not set or is gone, so a layout may leave
// parts out.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (auto* g = go.Get()) g->SetActive(shown);
}
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

}  // namespace

void ContextMenuView::SetViews(const Views& v) {
    _background = v.background;
    _icon = v.icon;
    _contextMenuPanel = v.contextMenuPanel;
    _foodInfoPanel = v.foodInfoPanel;
    _name = v.name;
    _description = v.description;
    _conditionText = v.conditionText;
    _weightCountText = v.weightCountText;
    _useText = v.useText;
    _deleteText = v.deleteText;
    _moveText = v.moveText;
    _repairRVText = v.repairRVText;
    _repairMoneyText = v.repairMoneyText;
    _repairPriceText = v.repairPriceText;
    _useButton = v.useButton;
    _dropButton = v.dropButton;
    _replaceButton = v.replaceButton;
    _repairRVButton = v.repairRVButton;
    _repairMoneyButton = v.repairMoneyButton;
    // Group and text share an index, and WriteFoodValues relies on the order: health, temperature,
    // thirst, hunger, energy.
    for (std::size_t i = 0; i < v.foodGroups.size(); ++i) {
        _foodGroups[i] = v.foodGroups[i];
        _foodTexts[i] = v.foodTexts[i];
    }
    _zeroColor = v.zeroColor;
    _positiveColor = v.positiveColor;
}

// Half a coin per missing percent, times the merchant factor, cut to a whole number and held
// between 1 and 100. At condition 40 and factor 1 it is 60 * 0.5 = 30; at 99.5 it is 0.25, cut to
// 0 and raised to 1; at condition 0 and factor 3 it is 150, lowered to 100.
int ContextMenuView::RepairPrice(float condition, float merchantCoef) {
    const int price = static_cast<int>((100.0f - condition) * merchantCoef * 0.5f);
    return std::clamp(price, 1, 100);
}

void ContextMenuView::Awake() {
    // The slider sits beside the menu; a prefab may still hand over another one.
    if (!_confirmationWindow) _confirmationWindow = GetComponent<InventorySliderView>();
}

void ContextMenuView::OnEnable() {
    // The flag pairs each subscription with one removal, so HidePanel is not bound twice if
    // enabling repeats.
    if (_isListeningToScreen) return;
    _isListeningToScreen = true;
    // A menu left open under a closed screen would refuse every later tap.
    InventoryView::OnCloseInventory.Subscribe(this, &ContextMenuView::HidePanel);
}

void ContextMenuView::OnDisable() {
    if (!_isListeningToScreen) return;
    _isListeningToScreen = false;
    InventoryView::OnCloseInventory.Unsubscribe(this, &ContextMenuView::HidePanel);
}

void ContextMenuView::Start() {
    Write(_useText, Localized("Inventory_Use"));
    Write(_deleteText, Localized("Inventory_Trash"));
    Write(_moveText, Localized("Inventory_Move"));
}

// Fills the whole menu from one slot. A tap while it is open, or on a missing or empty slot, is
// ignored and leaves the current menu as it is. isOpenContainer tells whether there is another
// side to move the stack to.
void ContextMenuView::TryToShowContextMenu(const std::shared_ptr<Slot>& slot, bool isOpenContainer) {
    if (_isOpen || !slot || slot->IsEmpty()) return;
    _isOpen = true;
    _currentSlot = slot;
    const Item* item = slot->Item();
    if (auto* background = _background.Get()) {
        background->SetColor(engine::Color(0.0f, 0.0f, 0.0f, BackgroundAlpha));
        background->SetEnabled(true);
    }
    if (auto* icon = _icon.Get()) icon->SetSprite(ItemIcons::SpriteOf(item));
    Write(_name, item->GetName());
    Write(_description, item->GetDescription());

    const std::string kg = Localized("Menu_AddWeightKg");
    // A stack shows its count and the weight of the whole stack, not of one unit: 3 pieces of 0.5
    // kg read "3 x 1.5" and the unit.
    if (slot->Quantity() > 1)
        _weightLine = std::to_string(slot->Quantity()) + " x " +
                      engine::ToString(item->Weight * static_cast<float>(slot->Quantity()), "F1") + " " + kg;
    else
        _weightLine = engine::ToString(item->Weight, "F1") + " " + kg;
    Write(_weightCountText, _weightLine);
    Show(_contextMenuPanel, true);

    // A cell of the container grid only offers the move: the stack is not the player's yet.
    const bool inContainer = dynamic_cast<const ContainerSlot*>(slot.get()) != nullptr;
    const ItemFilterType kind = item->ItemType;
    // Use is offered for four kinds of item, and only from the player's own cells.
    _useShown = !inContainer && (kind == ItemFilterType::Instrument || kind == ItemFilterType::Weapon ||
                                 kind == ItemFilterType::Food || kind == ItemFilterType::Cloth);
    Show(_useButton, _useShown);

    const auto* food = dynamic_cast<const Food*>(item);
    Show(_foodInfoPanel, kind == ItemFilterType::Food && food);
    // Both the kind and the cast are checked, because WriteFoodValues casts to Food without a test
    // of its own.
    if (kind == ItemFilterType::Food && food) WriteFoodValues(*food);

    // Drop and move both need a throwable item. Drop is for the player's own cells; move needs an
    // open container and works from either side.
    _dropShown = item->IsThrowable && !inContainer;
    _moveShown = isOpenContainer && item->IsThrowable;
    Show(_dropButton, _dropShown);
    Show(_replaceButton, _moveShown);

    if (item->HasCondition) {
        const std::string repair = Localized("Rewarded_Repair");
        Write(_repairMoneyText, repair + " 100%");
        Write(_repairRVText, repair + " +" + engine::ToString(_repairRVPercent) + "%");
        WriteConditionLine(engine::ToString(slot->Condition(), "F1"));
    } else {
        _conditionLine.clear();
        Write(_conditionText, _conditionLine);
        // An empty line would leave a gap in the panel.
        if (auto* text = _conditionText.Get()) text->gameObject()->SetActive(false);
    }
    // Items without condition, and those already at full condition, get no repair buttons.
    SetRepairShown(item->HasCondition && slot->Condition() < Slot::FullCondition);

    const SkillSystem* skills = SkillSystem::Instance();
    // Stored because RepairByMoney checks and charges this same number, so the player pays the
    // price shown. Without a skill system the factor is 1.
    _repairPrice = RepairPrice(slot->Condition(), skills ? skills->MerchantCoef() : 1.0f);
    Write(_repairPriceText, std::to_string(_repairPrice));
    // Looked up once on opening; PlacePanel reuses it each frame, so the panel stays by the cell
    // it was opened from.
    _cellRect = CellRect(slot.get());
    PlacePanel();
}

// The caller must pass a Food; the static cast does not check. Values are fractions shown as whole
// percents, cut and not rounded: 0.125 becomes "12%". Zero and below take the zero colour.
void ContextMenuView::WriteFoodValues(const Item& item) {
    const auto& food = static_cast<const Food&>(item);
    const float values[] = {food.Health, food.Temperature, food.Thirst, food.Hunger, food.Energy};
    for (std::size_t i = 0; i < _foodTexts.size(); ++i) {
        engine::Text* text = _foodTexts[i].Get();
        if (!text) continue;
        text->SetText(std::to_string(static_cast<int>(values[i] * 100.0f)) + "%");
        text->SetColor(values[i] > 0.0f ? _positiveColor : _zeroColor);
    }
}

// Searches the slot views for the one showing this very slot object, not an equal one. If none is
// found, a zero-size rectangle at the pointer stands in, so the panel opens beside the finger.
engine::Rect ContextMenuView::CellRect(const Slot* slot) {
    if (slot)
        for (SlotView* view : engine::FindObjectsOfType<SlotView>())
            if (view->ShownSlot().get() == slot)
                if (const auto* rect = dynamic_cast<const engine::RectTransform*>(view->transform()))
                    return rect->screenRect();
    const engine::Vector2 finger = engine::Input::mousePosition();
    return engine::Rect(finger.x, finger.y, 0.0f, 0.0f);
}

// Placed again every frame while open, so a change in the size of the panel or its parent is taken
// up.
void ContextMenuView::LateUpdate() {
    if (_isOpen) PlacePanel();
}

// Puts the panel beside the cell, on the side with more room, its top level with the cell's top,
// then pushes it inside the parent's margins. Works in the parent's local coordinates; if a corner
// cannot be converted, the panel stays where it was.
void ContextMenuView::PlacePanel() {
    engine::GameObject* panelObject = _contextMenuPanel.Get();
    auto* panel = panelObject ? dynamic_cast<engine::RectTransform*>(panelObject->transform()) : nullptr;
    auto* area = panel ? dynamic_cast<engine::RectTransform*>(panel->parent()) : nullptr;
    if (!area) return;
    engine::Vector2 low;
    engine::Vector2 high;
    if (!area->ScreenPointToLocal(_cellRect.min(), low) || !area->ScreenPointToLocal(_cellRect.max(), high)) return;
    const engine::Rect bounds = area->rect();
    const engine::Vector2 size = panel->rect().size();
    constexpr float gap = 10.0f;
    constexpr float margin = 12.0f;
    const bool onTheLeft = (low.x + high.x) * 0.5f > bounds.center().x;
    // For a cell from 200 to 280 in an area from -500 to 500, the middle, 240, is right of the
    // centre, so a panel 300 wide goes left: 200 - 10 - 300 = -110, its right edge 10 short of the
    // cell.
    float left = onTheLeft ? low.x - gap - size.x : high.x + gap;
    float top = high.y;
    // std::clamp needs its lower limit not above the upper one. The inner max ensures that for a
    // panel wider than the area, which then keeps the left margin.
    left = std::clamp(left, bounds.xMin() + margin, std::max(bounds.xMin() + margin, bounds.xMax() - margin - size.x));
    // In an area from -300 to 300, a panel 400 high needs its top at 112 or above, so a cell top
    // of 50 is raised to 112 and the bottom lands on the margin at -288. A panel too tall to fit
    // keeps the top margin.
    top = std::clamp(top, std::min(bounds.yMax() - margin, bounds.yMin() + margin + size.y), bounds.yMax() - margin);
    // The panel's pivot is its top-left corner, its anchor the area's centre.
    panel->SetAnchoredPosition(engine::Vector2(left, top) - bounds.center());
}

// Turns the text object back on, since an earlier item without condition may have switched it off.
void ContextMenuView::WriteConditionLine(const std::string& number) {
    _conditionLine = Localized("Inventory_Condition") + ": " + number + "%";
    Write(_conditionText, _conditionLine);
    if (auto* text = _conditionText.Get()) text->gameObject()->SetActive(true);
}

void ContextMenuView::SetRepairShown(bool shown) {
    _repairShown = shown;
    Show(_repairRVButton, shown);
    Show(_repairMoneyButton, shown);
}

// Leaves _currentSlot set: ConfirmDropping can fall back on it, and a finished ad compares against
// it.
void ContextMenuView::HidePanel() {
    if (!_isOpen) return;
    _isOpen = false;
    if (auto* background = _background.Get()) background->SetEnabled(false);
    Show(_contextMenuPanel, false);
}

// Does not close the menu itself; listeners get the slot and this menu.
void ContextMenuView::UseButtonClick() {
    if (!HasCurrentItem()) return;
    OnUse.Invoke(_currentSlot, this);
}

// A stack asks for an amount first when there is a slider; otherwise one unit is dropped at once.
// Listening starts before the slider opens, so its answer cannot be missed.
void ContextMenuView::DropButtonClick() {
    if (!HasCurrentItem()) return;
    if (_currentSlot->Quantity() > 1 && _confirmationWindow) {
        ListenToSlider(true);
        _confirmationWindow->ShowPanel(_currentSlot, GroupOperationTypes::Delete, _currentSlot->Quantity());
    } else {
        OnDrop.Invoke(_currentSlot, 1);
    }
    HidePanel();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Click);
}

// Bound only from the question to its answer, so a confirmation the slider gives at other times
// drops nothing. The flag makes repeated calls harmless.
void ContextMenuView::ListenToSlider(bool on) {
    auto* slider = _confirmationWindow.Get();
    if (!slider || on == _isListeningToSlider) return;
    _isListeningToSlider = on;
    BindEvent(on, slider->OnConfirm, this, &ContextMenuView::ConfirmDropping);
    BindEvent(on, slider->OnCancel, this, &ContextMenuView::CancelDropping);
}

void ContextMenuView::ConfirmDropping(const std::shared_ptr<Slot>& slot, int count) {
    ListenToSlider(false);
    const std::shared_ptr<Slot> dropped = slot ? slot : _currentSlot;
    // The stack is checked again because it may have been emptied while the slider was open.
    if (dropped && !dropped->IsEmpty()) OnDrop.Invoke(dropped, count);
}

void ContextMenuView::CancelDropping() { ListenToSlider(false); }

void ContextMenuView::ReplaceButtonClick() {
    if (!HasCurrentItem()) return;
    // Money does not move as a stack: its quantity is announced as a sum, so 50 pieces give 50.
    // The quantity has to be read before Clear, and the view is refreshed so the emptied cell
    // shows.
    if (_currentSlot->Item()->ItemType == ItemFilterType::Money) {
        OnGettingMoney.Invoke(_currentSlot->Quantity());
        _currentSlot->Clear();
        if (auto* inventory = _inventory.Get()) inventory->RefreshInventoryView();
    } else {
        OnReplace.Invoke(_currentSlot);
    }
    HidePanel();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Click);
}

void ContextMenuView::RepairByRV() {
    if (!HasCurrentItem()) return;
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    engine::Ref<ContextMenuView> self = this;
    const std::shared_ptr<Slot> slot = _currentSlot;
    // The reward may come after the menu has closed, moved to another slot or been destroyed. The
    // callback therefore holds the slot by shared pointer and the menu by a reference it checks;
    // without the menu the default percent is applied.
    AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RepairRV, [self, slot] {
        ContextMenuView* menu = self.Get();
        if (!slot || slot->IsEmpty()) return;
        slot->ChangeCondition(menu ? menu->_repairRVPercent : DefaultRepairRVPercent);
        // The texts are updated only if the menu still points at the repaired slot, or they would
        // describe another item.
        if (menu && menu->_currentSlot == slot) {
            menu->WriteConditionLine(engine::ToString(slot->Condition()));
            if (slot->Condition() >= Slot::FullCondition) menu->SetRepairShown(false);
        }
        OnRepairItemFromContext.Invoke();
    });
}

// Without a save system the money counts as 0, and as the price is at least 1 the repair is
// refused.
void ContextMenuView::RepairByMoney() {
    if (!HasCurrentItem()) return;
    const SaveSystem* saves = SaveSystem::Instance();
    const int money = saves ? saves->Money() : 0;
    if (money < _repairPrice) {
        // The menu and the inventory are closed before the shortage is announced, so what
        // listeners open does not meet this screen still up.
        HidePanel();
        if (auto* view = _inventoryView.Get()) view->CloseInventoryButtonPressed();
        OnNotEnoughCurrency.Invoke();
        return;
    }
    OnRemoveMoney.Invoke(_repairPrice);
    _currentSlot->ChangeCondition(Slot::FullCondition);
    WriteConditionLine(engine::ToString(_currentSlot->Condition()));
    SetRepairShown(false);
    OnRepairItemFromContext.Invoke();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}
