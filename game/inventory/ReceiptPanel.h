#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/inventory/CraftWindow.h"
#include "game/progression/PlayerActionsTypes.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class ReceiptResourceItem;

// What a building recipe places.
enum class BuildingTypes {
    Bonfire = 0,
    Shelter = 1,
    SmallContainer = 2,
    LargeContainer = 3,
};
ENGINE_ENUM_NAMES(BuildingTypes, Bonfire, Shelter, SmallContainer, LargeContainer)

// One row of the craft panel: the crafted item, its resources with held/needed counters, the
// instruments it needs (knife, fire, workbench) and the time of one craft, and a craft button
// whose colour says whether the recipe can be made now, for a rewarded advert, or not at all.
class ReceiptPanel : public engine::Behaviour, public IReceiptRow {
public:
    // The most missing units a rewarded advert may stand in for.
    static constexpr float NotEnoughRewardedLimit = 3.0f;

    static inline engine::Event<PlayerActionsTypes> OnCraft;
    static inline engine::Event<const Receipt*> OnInfoClicked;
    static inline engine::Event<const Receipt*, const std::string&, const std::string&> OnNeedInfoClicked;
    static inline engine::Event<const std::string&> OnCallThought;
    static inline engine::Event<BuildingTypes> OnStartBuilding;

    // The row's widgets, set by its template. Any may be missing.
    struct Parts {
        engine::Image* itemIcon = nullptr;
        engine::Text* itemName = nullptr;
        engine::Transform* resourcesPanel = nullptr;
        engine::Button* craftButton = nullptr;
        engine::Image* craftButtonImage = nullptr;
        engine::GameObject* craftButtonRVIcon = nullptr;
        engine::Text* craftButtonText = nullptr;
        engine::GameObject* instrumentsPanel = nullptr;
        engine::GameObject* instrumentKnife = nullptr;
        engine::GameObject* instrumentBonfire = nullptr;
        engine::GameObject* instrumentWorkbench = nullptr;
        engine::Image* instrumentKnifeIcon = nullptr;
        engine::Image* instrumentBonfireIcon = nullptr;
        engine::Image* instrumentWorkbenchIcon = nullptr;
        engine::Text* craftTime = nullptr;
    };
    void SetParts(const Parts& parts);
    // Makes one resource counter under the resources panel.
    using CounterTemplate = std::function<ReceiptResourceItem*(engine::Transform& parent)>;
    void SetCounterTemplate(CounterTemplate counter) { _counterTemplate = std::move(counter); }
    // The four items that mark building recipes.
    void SetBuildingItems(const Item* bonfire, const Item* shelter, const Item* smallContainer, const Item* largeContainer);
    void SetColours(engine::Color correct, engine::Color rewarded, engine::Color wrong);

    void InitReceiptPanel(CraftWindow& craftWindow, const Receipt& receipt) override;
    void UpdateCounters(InventoryManager& inventory) override;
    int GetMaxCraftCount() const override;
    const Receipt* GetReceipt() const override { return _currentReceipt; }

    void CraftButtonClick();
    void CraftProccess();
    void CheckInstrumentConditions();
    bool ReadyToOpen() const;
    bool CheckResourcesToOpenCraft() const;
    bool CanBeOpenByRewarded() const;
    bool CheckQuestSystem(const Item* item) const;
    bool CheckBuildingCondition() const;
    void OnReceiptNeedInfoClick(const std::string& instrument);
    void OnInfoCraftButtonClick();

    // Hours and minutes, two digits each: 95 minutes read 01:35.
    static std::string FormatCraftTime(int minutes);

    const std::vector<ReceiptResourceItem*>& ResourceItems() const { return _resourceItems; }
    // Which of the button's three looks it has: ready, for an advert, refused.
    enum class ButtonState { Correct, Rewarded, Wrong };
    ButtonState CraftButtonState() const { return _buttonState; }

private:
    bool CheckInstrument(bool isNeeded, engine::GameObject* marker, bool isPresent, engine::Image* icon);
    bool HasKnife() const;
    void Thought(const char* key);

    engine::Ref<engine::Image> _itemIcon;
    engine::Ref<engine::Text> _itemName;
    engine::Ref<engine::Transform> _resourcesPanel;
    engine::Ref<engine::Button> _craftButton;
    engine::Ref<engine::Image> _craftButtonImage;
    engine::Ref<engine::GameObject> _craftButtonRVIcon;
    engine::Ref<engine::Text> _craftButtonText;
    engine::Ref<engine::GameObject> _receiptInstrumentsPanel;
    engine::Ref<engine::GameObject> _receiptInstrumentKnife;
    engine::Ref<engine::GameObject> _receiptInstrumentBonfire;
    engine::Ref<engine::GameObject> _receiptInstrumentWorkbench;
    engine::Ref<engine::Image> _receiptInstrumentKnifeIcon;
    engine::Ref<engine::Image> _receiptInstrumentBonfireIcon;
    engine::Ref<engine::Image> _receiptInstrumentWorkbenchIcon;
    engine::Ref<engine::Text> _craftTime;
    engine::Color _receiptInstrumentCorrectColor{0.35f, 0.75f, 0.45f, 1.0f};
    engine::Color _receiptInstrumentRewardedColor{0.9f, 0.7f, 0.25f, 1.0f};
    engine::Color _receiptInstrumentWrongColor{0.55f, 0.3f, 0.3f, 1.0f};
    const Item* _bonfire = nullptr;
    const Item* _shelter = nullptr;
    const Item* _smallCraftedContainer = nullptr;
    const Item* _largeCraftedContainer = nullptr;
    CounterTemplate _counterTemplate;

    std::vector<ReceiptResourceItem*> _resourceItems;
    std::vector<engine::Ref<ReceiptResourceItem>> _pool;
    engine::Ref<CraftWindow> _craftWindow;
    const Receipt* _currentReceipt = nullptr;
    bool _instrumentConditionCheck = true;
    ButtonState _buttonState = ButtonState::Wrong;
};
