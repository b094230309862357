#include "game/inventory/ContextMenuView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Item.h"
#include "game/monetisation/AdsSystem.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/SaveSystem.h"
#include "game/shell/SoundSystem.h"
#include "game/shell/VibrateSystem.h"

namespace {

std::string Localized(const char* key) { return engine::Localization::Current().Get(key); }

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
}

int ContextMenuView::RepairPrice(float condition, float merchantCoef) {
    const int price = static_cast<int>((100.0f - condition) * merchantCoef * 0.5f);
    return std::clamp(price, 1, 100);
}

void ContextMenuView::Awake() {
    if (!_confirmationWindow) _confirmationWindow = engine::FindObjectOfType<InventorySliderView>(true);
}

void ContextMenuView::Start() {
    Write(_useText, Localized("Inventory_Use"));
    Write(_deleteText, Localized("Inventory_Trash"));
    Write(_moveText, Localized("Inventory_Move"));
}

void ContextMenuView::TryToShowContextMenu(const std::shared_ptr<Slot>& slot, bool isOpenContainer) {
    if (_isOpen || !slot || slot->IsEmpty()) return;
    _isOpen = true;
    _currentSlot = slot;
    const Item* item = slot->Item();
    if (auto* background = _background.Get()) {
        background->SetColor(engine::Color(0.0f, 0.0f, 0.0f, BackgroundAlpha));
        background->SetEnabled(true);
    }
    if (auto* icon = _icon.Get()) icon->SetSprite(item->Icon);
    Write(_name, item->GetName());
    Write(_description, item->GetDescription());

    const std::string kg = Localized("Menu_AddWeightKg");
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
    _useShown = !inContainer && (kind == ItemFilterType::Instrument || kind == ItemFilterType::Weapon ||
                                 kind == ItemFilterType::Food || kind == ItemFilterType::Cloth);
    Show(_useButton, _useShown);

    const auto* food = dynamic_cast<const Food*>(item);
    Show(_foodInfoPanel, kind == ItemFilterType::Food && food);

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
    }
    SetRepairShown(item->HasCondition && slot->Condition() < Slot::FullCondition);

    const SkillSystem* skills = SkillSystem::Instance();
    _repairPrice = RepairPrice(slot->Condition(), skills ? skills->MerchantCoef() : 1.0f);
    Write(_repairPriceText, std::to_string(_repairPrice));
}

void ContextMenuView::WriteConditionLine(const std::string& number) {
    _conditionLine = Localized("Inventory_Condition") + ": " + number + "%";
    Write(_conditionText, _conditionLine);
}

void ContextMenuView::SetRepairShown(bool shown) {
    _repairShown = shown;
    Show(_repairRVButton, shown);
    Show(_repairMoneyButton, shown);
}

void ContextMenuView::HidePanel() {
    if (!_isOpen) return;
    _isOpen = false;
    if (auto* background = _background.Get()) background->SetEnabled(false);
    Show(_contextMenuPanel, false);
}

void ContextMenuView::UseButtonClick() {
    if (!HasCurrentItem()) return;
    OnUse.Invoke(_currentSlot, this);
}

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

void ContextMenuView::ListenToSlider(bool on) {
    auto* slider = _confirmationWindow.Get();
    if (!slider || on == _isListeningToSlider) return;
    _isListeningToSlider = on;
    if (on) {
        slider->OnConfirm.Subscribe(this, &ContextMenuView::ConfirmDropping);
        slider->OnCancel.Subscribe(this, &ContextMenuView::CancelDropping);
    } else {
        slider->OnConfirm.Unsubscribe(this, &ContextMenuView::ConfirmDropping);
        slider->OnCancel.Unsubscribe(this, &ContextMenuView::CancelDropping);
    }
}

void ContextMenuView::ConfirmDropping(const std::shared_ptr<Slot>& slot, int count) {
    ListenToSlider(false);
    const std::shared_ptr<Slot> dropped = slot ? slot : _currentSlot;
    if (dropped && !dropped->IsEmpty()) OnDrop.Invoke(dropped, count);
}

void ContextMenuView::CancelDropping() { ListenToSlider(false); }

void ContextMenuView::ReplaceButtonClick() {
    if (!HasCurrentItem()) return;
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
    AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RepairRV, [self, slot] {
        ContextMenuView* menu = self.Get();
        if (!slot || slot->IsEmpty()) return;
        slot->ChangeCondition(menu ? menu->_repairRVPercent : DefaultRepairRVPercent);
        if (menu && menu->_currentSlot == slot) {
            menu->WriteConditionLine(engine::ToString(slot->Condition()));
            if (slot->Condition() >= Slot::FullCondition) menu->SetRepairShown(false);
        }
        OnRepairItemFromContext.Invoke();
    });
}

void ContextMenuView::RepairByMoney() {
    if (!HasCurrentItem()) return;
    const SaveSystem* saves = SaveSystem::Instance();
    const int money = saves ? saves->Money() : 0;
    if (money < _repairPrice) {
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
