/*
 * Turns the chosen button into a view of the inventory. A press on a button stores the filter type
 * and raises the change event, and a listener then asks for the filtered items, which are tested
 * against that stored type one by one. Labels, colours and the kind test all treat the button
 * index as the enum value, so the three must stay in the same order.
 */
#include "game/inventory/InventoryFilter.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"

// The groups do not overlap except with `All`, which takes every kind but notes and records. A
// kind that no other button lists therefore shows under `All` alone.
bool InventoryFilter::Passes(FilterButtonType filter, ItemFilterType kind) {
    switch (filter) {
        case FilterButtonType::All: return kind != ItemFilterType::Note && kind != ItemFilterType::VinylRecord;
        case FilterButtonType::Tools:
            return kind == ItemFilterType::Instrument || kind == ItemFilterType::Weapon ||
                   kind == ItemFilterType::Ammunition;
        case FilterButtonType::Food: return kind == ItemFilterType::Food || kind == ItemFilterType::Aid;
        case FilterButtonType::Clothes:
            return kind == ItemFilterType::Cloth || kind == ItemFilterType::Repair ||
                   kind == ItemFilterType::ClothesMaterials;
        case FilterButtonType::Other: return kind == ItemFilterType::Other;
        case FilterButtonType::Notes: return kind == ItemFilterType::Note || kind == ItemFilterType::VinylRecord;
    }
    // Reached only by a value outside the enum, under which nothing shows.
    return false;
}

const char* InventoryFilter::LabelKey(FilterButtonType filter) {
    switch (filter) {
        case FilterButtonType::All: return "Inventory_FilterAll";
        case FilterButtonType::Tools: return "Inventory_FilterWeaponsTools";
        case FilterButtonType::Food: return "Inventory_FilterFood";
        case FilterButtonType::Clothes: return "Inventory_FilterClothesRepair";
        case FilterButtonType::Other: return "Inventory_FilterOther";
        case FilterButtonType::Notes: return "Inventory_FilterNotes";
    }
    return "";
}

void InventoryFilter::SetButtons(std::array<engine::Image*, ButtonsCount> images,
                                 std::array<engine::Text*, ButtonsCount> labels) {
    for (int i = 0; i < ButtonsCount; ++i) {
        _buttonImages[i] = images[i];
        _buttonTexts[i] = labels[i];
    }
}

// Colours the button of the current filter as chosen, so the row matches the grid before the first
// press. A missing label or image is skipped.
void InventoryFilter::Start() {
    const engine::Localization& texts = engine::Localization::Current();
    for (int i = 0; i < ButtonsCount; ++i) {
        if (auto* label = _buttonTexts[i].Get()) label->SetText(texts.Get(LabelKey(static_cast<FilterButtonType>(i))));
        if (auto* image = _buttonImages[i].Get())
            image->SetColor(i == static_cast<int>(_currentFilterType) ? _chooseColor : _normalColor);
    }
}

void InventoryFilter::FilterButtonClick(int buttonNum) {
    if (buttonNum < 0 || buttonNum >= ButtonsCount) return;
    const float now = engine::Time::time();
    // A refused press leaves the stored time alone, so quick tapping does not prolong the wait:
    // after a press accepted at 10.0 s, one at 10.15 is dropped and one at 10.25 is taken.
    if (now - _lastFilterTime < FilterClickTimeDelay) return;
    for (int i = 0; i < ButtonsCount; ++i)
        if (auto* image = _buttonImages[i].Get()) image->SetColor(i == buttonNum ? _chooseColor : _normalColor);
    _lastFilterTime = now;
    // Must be set before the event is raised, because listeners that call GetFilteredItems get the
    // view for this value.
    _currentFilterType = static_cast<FilterButtonType>(buttonNum);
    OnFilterChange.Invoke();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    SoundSystem::TryToClick();
    if (auto* image = _buttonImages[buttonNum].Get())
        StartRoutine(KVQLibrary::PopScale(image->transform(), GlobalConstants::DELAY_02, true));
}

std::vector<std::shared_ptr<Slot>> InventoryFilter::GetFilteredItems(
    const std::vector<std::shared_ptr<Slot>>& items) const {
    std::vector<std::shared_ptr<Slot>> view;
    view.reserve(items.size());
    for (const auto& slot : items) {
        if (slot && slot->Item() && Passes(_currentFilterType, slot->Item()->ItemType))
            view.push_back(slot);
        else
            view.push_back(std::make_shared<Slot>());
    }
    return view;
}
