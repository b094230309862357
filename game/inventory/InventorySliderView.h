#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/inventory/Slot.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine
class Item;

// What the quantity slider is asked for. Values never change.
enum class GroupOperationTypes {
    Delete = 0,
    Move = 1,
    Craft = 2,
};

// The modal quantity slider: how many units of a stack to drop or to move into or out of the open
// container, or how many times to craft a recipe. The caller subscribes to its answer when it
// opens it and unsubscribes in its own handlers. Every widget may be missing (tests build it bare).
class InventorySliderView : public Window {
public:
    // (the slot, the count chosen)
    engine::Event<const std::shared_ptr<Slot>&, int> OnConfirm;
    engine::Event<> OnCancel;
    // The craft mode's answer: the count of crafts chosen.
    engine::Event<int> OnConfirmCraft;

    struct Views {
        engine::CanvasGroup* group = nullptr;
        engine::Text* description = nullptr;
        engine::Text* confirmText = nullptr;
        engine::Text* cancelText = nullptr;
        engine::Button* confirmButton = nullptr;
        engine::Button* cancelButton = nullptr;
        engine::Button* plusButton = nullptr;
        engine::Button* minusButton = nullptr;
        engine::Slider* slider = nullptr;
        engine::Text* sliderValue = nullptr;
        engine::Text* sliderWeightText = nullptr;
        engine::Text* maxSliderValue = nullptr;
        engine::Text* minSliderValue = nullptr;
    };
    void SetViews(const Views& views);

    // Opens the slider for a stack, from 1 to `maxValue`: dropping starts at one unit, taking at
    // the whole stack. Ignored while open.
    void ShowPanel(std::shared_ptr<Slot> slot, GroupOperationTypes type, int maxValue);
    // The craft mode: how many crafts of the item, from 1 to `maxValue`, starting at 1. Ignored
    // while open.
    void SetCraftView(const Item* item, int maxValue);

    // The slider bar moved (also after plus and minus): the count and the weight are written again.
    void OnSliderChanged();
    // The slider's position, kept between the limits.
    void SetValue(int value);
    int Value() const { return _value; }
    void OnPlusButtonClick();
    void OnMinusButtonClick();
    void OnConfirmButtonClick() { Confirm(_value); }
    void OnCancelButtonClick() { Cancel(); }
    // The confirm button with the slider at `count` (kept between the limits).
    void Confirm(int count);
    void Cancel();
    void Hide() override;

    bool IsOpen() const { return _isOpen; }
    bool IsCraftMode() const { return _isCraftMode; }
    GroupOperationTypes Type() const { return _type; }
    int MinValue() const { return _minValue; }
    int MaxValue() const { return _maxValue; }
    const std::shared_ptr<Slot>& CurrentSlot() const { return _currentSlot; }
    const Item* CraftItem() const { return _craftItem; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Open(GroupOperationTypes type, int maxValue, const Item* item);
    void OnSliderMoved(float value);
    void Punch(engine::Button* button);
    void BindButtons(bool on);

    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Text> _confirmText;
    engine::Ref<engine::Text> _cancelText;
    engine::Ref<engine::Button> _confirmButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<engine::Button> _plusButton;
    engine::Ref<engine::Button> _minusButton;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Text> _sliderValue;
    engine::Ref<engine::Text> _sliderWeightText;
    engine::Ref<engine::Text> _maxSliderValue;
    engine::Ref<engine::Text> _minSliderValue;

    std::shared_ptr<Slot> _currentSlot;
    const Item* _craftItem = nullptr;
    GroupOperationTypes _type = GroupOperationTypes::Delete;
    float _itemWeight = 0.0f;
    int _minValue = 0;
    int _maxValue = 0;
    int _value = 0;
    std::string _localizationedKg;
    bool _isOpen = false;
    bool _isCraftMode = false;
    bool _isBound = false;
    // The slider bar's own change notice while this view sets it.
    bool _isSettingSlider = false;
};
