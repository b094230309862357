/*
 * Runs one quantity question at a time, from opening through adjustment to a single answer. Both
 * ways of opening meet in Open, which sets the limits, texts and starting count before showing the
 * window. Button presses and slider drags end in the same clamped count, from which the count and
 * weight texts are rewritten. Confirming or cancelling first hides the window, which clears the
 * question, and then raises the matching event.
 */
#include "game/inventory/InventorySliderView.h"

#include "game/shell/EventBinding.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Item.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"

namespace {

using engine::Localized;

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

}  // namespace

// May be called while the handlers are bound: they come off the old widgets before the references
// change and go onto the new ones after. Without that, the old buttons would keep calling this
// view. A null group leaves the current canvas group in place.
void InventorySliderView::SetViews(const Views& v) {
    if (v.group) SetCanvasGroup(v.group);
    const bool bound = _isBound;
    if (bound) BindButtons(false);
    _description = v.description;
    _confirmText = v.confirmText;
    _cancelText = v.cancelText;
    _confirmButton = v.confirmButton;
    _cancelButton = v.cancelButton;
    _plusButton = v.plusButton;
    _minusButton = v.minusButton;
    _slider = v.slider;
    _sliderValue = v.sliderValue;
    _sliderWeightText = v.sliderWeightText;
    _maxSliderValue = v.maxSliderValue;
    _minSliderValue = v.minSliderValue;
    if (bound) BindButtons(true);
}

void InventorySliderView::OnEnable() { BindButtons(true); }
void InventorySliderView::OnDisable() { BindButtons(false); }

void InventorySliderView::BindButtons(bool on) {
    // Repeated calls with the same state do nothing, so a handler is never subscribed twice by a
    // second enable.
    if (on == _isBound) return;
    _isBound = on;
    auto bind = [on, this](const engine::Ref<engine::Button>& button, void (InventorySliderView::*handler)()) {
        if (engine::Button* b = button.Get()) BindEvent(on, b->onClick, this, handler);
    };
    bind(_plusButton, &InventorySliderView::OnPlusButtonClick);
    bind(_minusButton, &InventorySliderView::OnMinusButtonClick);
    bind(_confirmButton, &InventorySliderView::OnConfirmButtonClick);
    bind(_cancelButton, &InventorySliderView::OnCancelButtonClick);
    // The question goes with the screen it was asked on: closing it answers no.
    BindEvent(on, InventoryView::OnCloseInventory, this, &InventorySliderView::Cancel);
    if (engine::Slider* slider = _slider.Get())
        BindEvent(on, slider->onValueChanged, this, &InventorySliderView::OnSliderMoved);
}

void InventorySliderView::OnSliderMoved(float value) {
    // Changes this view makes itself are ignored here, since SetValue refreshes the texts on its
    // own and Open moves the limits before the count is set.
    if (_isSettingSlider || !_isOpen) return;
    _value = std::clamp(static_cast<int>(std::lround(value)), _minValue, _maxValue);
    OnSliderChanged();
}

void InventorySliderView::Open(GroupOperationTypes type, int maxValue, const Item* item) {
    _isOpen = true;
    _type = type;
    _isCraftMode = type == GroupOperationTypes::Craft;
    // A maximum of 5 gives the range 1 to 5, while 0 or a negative maximum gives 0 to 0, so the
    // lower limit never exceeds the upper one and the clamps stay valid.
    _maxValue = std::max(maxValue, 0);
    _minValue = std::min(1, _maxValue);
    _itemWeight = item && !_isCraftMode ? item->Weight : 0.0f;
    Write(_maxSliderValue, std::to_string(_maxValue));
    Write(_minSliderValue, std::to_string(_minValue));
    _localizationedKg = Localized("Menu_AddWeightKg");
    const std::string name = item ? item->GetName() : std::string();
    const char* question = type == GroupOperationTypes::Move     ? "Inventory_HowManyTake"
                           : type == GroupOperationTypes::Delete ? "Inventory_HowManyDelete"
                                                                 : "Inventory_HowManyCraft";
    Write(_description, Localized("Inventory_HowMany") + " " + name + " " + Localized(question));
    if (engine::Slider* slider = _slider.Get()) {
        _isSettingSlider = true;
        slider->SetWholeNumbers(true);
        slider->SetMinValue(static_cast<float>(_minValue));
        slider->SetMaxValue(static_cast<float>(std::max(_maxValue, _minValue)));
        _isSettingSlider = false;
    }
    // Comes after the limits, the unit weight and the kg text, because SetValue clamps to the
    // first and writes the weight line from the others.
    SetValue(type == GroupOperationTypes::Move ? _maxValue : _minValue);
    // Craft mode never writes the weight line, so text left by an earlier stack has to be cleared
    // here.
    if (_isCraftMode) Write(_sliderWeightText, "");
    Write(_confirmText, Localized("Inventory_Apply"));
    Write(_cancelText, Localized("Inventory_Cancel"));
    Window::Show();
}

void InventorySliderView::ShowPanel(std::shared_ptr<Slot> slot, GroupOperationTypes type, int maxValue) {
    if (_isOpen) return;
    _currentSlot = std::move(slot);
    _craftItem = nullptr;
    Open(type, maxValue, _currentSlot ? _currentSlot->Item() : nullptr);
}

// The item is kept as a plain pointer until Hide, so it must stay alive while the slider is open.
void InventorySliderView::SetCraftView(const Item* item, int maxValue) {
    if (_isOpen) return;
    _currentSlot.reset();
    _craftItem = item;
    Open(GroupOperationTypes::Craft, maxValue, item);
}

// Steps past a limit are absorbed here: with a range of 1 to 5, plus at 5 asks for 6 and the count
// stays 5.
void InventorySliderView::SetValue(int value) {
    _value = std::clamp(value, _minValue, _maxValue);
    if (engine::Slider* slider = _slider.Get()) {
        _isSettingSlider = true;
        slider->SetValue(static_cast<float>(_value));
        _isSettingSlider = false;
    }
    OnSliderChanged();
}

void InventorySliderView::OnSliderChanged() {
    Write(_sliderValue, std::to_string(_value));
    if (!_isCraftMode)
        Write(_sliderWeightText,
              engine::ToString(static_cast<float>(_value) * _itemWeight, "F2") + " " + _localizationedKg);
}

void InventorySliderView::Punch(engine::Button* button) {
    if (!button) return;
    engine::Transform* t = button->transform();
    // A punch still running lands first, so repeated presses never leave the button grown.
    engine::Tween::Complete(t);
    engine::Tween::PunchScale(t, engine::Vector3::one() * 0.2f, GlobalConstants::DELAY_02, 10, 1.0f)->SetUpdate(true);
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Click);
}

void InventorySliderView::OnPlusButtonClick() {
    SetValue(_value + 1);
    Punch(_plusButton.Get());
}

void InventorySliderView::OnMinusButtonClick() {
    SetValue(_value - 1);
    Punch(_minusButton.Get());
}

void InventorySliderView::Confirm(int count) {
    if (!_isOpen) return;
    // The slot and the mode are copied first because Hide resets both. The local shared pointer
    // also keeps the slot alive until the listeners have run.
    const std::shared_ptr<Slot> slot = _currentSlot;
    const bool craft = _isCraftMode;
    const int chosen = std::clamp(count, _minValue, _maxValue);
    // Closed before the answer goes out, so a listener may open the slider again.
    Hide();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Click);
    if (craft)
        OnConfirmCraft.Invoke(chosen);
    else
        OnConfirm.Invoke(slot, chosen);
}

// Reached from the cancel button and from the inventory closing; with no question open it makes no
// sound and raises no event.
void InventorySliderView::Cancel() {
    if (!_isOpen) return;
    Hide();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Click);
    OnCancel.Invoke();
}

// Called directly, this drops the question without raising an answer. The count, limits and type
// keep their last values until the next Open.
void InventorySliderView::Hide() {
    _isOpen = false;
    _isCraftMode = false;
    _currentSlot.reset();
    _craftItem = nullptr;
    Window::Hide();
}
