#pragma once
#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/inventory/Slot.h"

// What the quantity slider is asked for. Values never change.
enum class GroupOperationTypes {
    Delete = 0,
    Move = 1,
    Craft = 2,
};

// The quantity slider for dropping or moving part of a stack, or for how many crafts. It holds the
// request and the chosen count; its window (the slider bar, the texts) is not built yet, so the
// count is set through SetValue and the plus and minus buttons.
class InventorySliderView : public engine::Behaviour {
public:
    // (the slot, the count chosen)
    engine::Event<const std::shared_ptr<Slot>&, int> OnConfirm;
    engine::Event<> OnCancel;
    // The craft mode's answer: the count of crafts chosen.
    engine::Event<int> OnConfirmCraft;

    // Dropping starts at one unit, taking at the whole stack.
    void ShowPanel(std::shared_ptr<Slot> slot, GroupOperationTypes type, int maxValue) {
        _currentSlot = std::move(slot);
        _type = type;
        _maxValue = std::max(maxValue, 0);
        _value = type == GroupOperationTypes::Move ? _maxValue : std::min(1, _maxValue);
        _isOpen = true;
    }
    // The craft mode: how many crafts of the item, from 1 to `maxValue`.
    void SetCraftView(const Item* item, int maxValue) {
        _currentSlot.reset();
        _craftItem = item;
        _type = GroupOperationTypes::Craft;
        _maxValue = std::max(maxValue, 0);
        _value = std::min(1, _maxValue);
        _isOpen = true;
    }
    // The slider's position, kept between 1 and the maximum.
    void SetValue(int value) { _value = std::clamp(value, std::min(1, _maxValue), _maxValue); }
    int Value() const { return _value; }
    void OnPlusButtonClick() { SetValue(_value + 1); }
    void OnMinusButtonClick() { SetValue(_value - 1); }
    void OnConfirmButtonClick() { Confirm(_value); }
    void OnCancelButtonClick() { Cancel(); }
    // The confirm button with the slider at `count` (kept between 1 and the maximum).
    void Confirm(int count) {
        if (!_isOpen) return;
        const std::shared_ptr<Slot> slot = _currentSlot;
        const GroupOperationTypes type = _type;
        Hide();
        const int chosen = std::clamp(count, std::min(1, _maxValue), _maxValue);
        if (type == GroupOperationTypes::Craft)
            OnConfirmCraft.Invoke(chosen);
        else
            OnConfirm.Invoke(slot, chosen);
    }
    void Cancel() {
        if (!_isOpen) return;
        Hide();
        OnCancel.Invoke();
    }
    void Hide() {
        _isOpen = false;
        _currentSlot.reset();
        _craftItem = nullptr;
    }

    bool IsOpen() const { return _isOpen; }
    GroupOperationTypes Type() const { return _type; }
    int MaxValue() const { return _maxValue; }
    const std::shared_ptr<Slot>& CurrentSlot() const { return _currentSlot; }
    const Item* CraftItem() const { return _craftItem; }

private:
    std::shared_ptr<Slot> _currentSlot;
    const Item* _craftItem = nullptr;
    GroupOperationTypes _type = GroupOperationTypes::Delete;
    int _maxValue = 0;
    int _value = 0;
    bool _isOpen = false;
};
