#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/storage/EnumTraits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/Item.h"
#include "game/inventory/Slot.h"

// The filter buttons above the grid, by button index. Values never change.
enum class FilterButtonType {
    All = 0,
    Tools = 1,
    Food = 2,
    Clothes = 3,
    Other = 4,
    Notes = 5,
};
ENGINE_ENUM_NAMES(FilterButtonType, All, Tools, Food, Clothes, Other, Notes)

// The row of filter buttons above the inventory grid and the view of the grid it lets through.
// Filtering never moves or changes a stack: one the filter hides shows as an empty cell in its own
// place, so the grid keeps every item where the player put it.
class InventoryFilter : public engine::Behaviour {
public:
    static constexpr int ButtonsCount = 6;
    // A press sooner than this after the last accepted one is ignored: a double press must not
    // redraw the grid twice in a frame or two.
    static constexpr float FilterClickTimeDelay = 0.2f;

    // The grid refreshes on it.
    engine::Event<> OnFilterChange;

    // Whether a stack of this kind shows under the filter. Notes and records have their own
    // button and are left out of `All`; quest items and money show only under `All`.
    static bool Passes(FilterButtonType filter, ItemFilterType kind);
    static const char* LabelKey(FilterButtonType filter);

    // The screen's buttons, in FilterButtonType order; any may be missing.
    void SetButtons(std::array<engine::Image*, ButtonsCount> images, std::array<engine::Text*, ButtonsCount> labels);
    void SetColors(engine::Color chosen, engine::Color normal) {
        _chooseColor = chosen;
        _normalColor = normal;
    }

    // Button `buttonNum` was pressed (the chosen one again repeats everything).
    void FilterButtonClick(int buttonNum);

    // The grid as shown: the same length, each stack the filter lets through as that same slot in
    // its own place, and a fresh empty slot, belonging to nothing, everywhere else.
    std::vector<std::shared_ptr<Slot>> GetFilteredItems(const std::vector<std::shared_ptr<Slot>>& items) const;

    FilterButtonType CurrentFilter() const { return _currentFilterType; }

    void Start() override;

private:
    std::array<engine::Ref<engine::Image>, ButtonsCount> _buttonImages{};
    std::array<engine::Ref<engine::Text>, ButtonsCount> _buttonTexts{};
    engine::Color _chooseColor{1.0f, 0.82f, 0.3f, 1.0f};
    engine::Color _normalColor{0.22f, 0.3f, 0.4f, 1.0f};
    FilterButtonType _currentFilterType = FilterButtonType::All;
    // Never pressed yet: the first press is always taken, even in a scene's first 0.2 s.
    float _lastFilterTime = -1.0e9f;
};
