#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Slot.h"

// The menu of one inventory stack: what it is, what it weighs, its condition and food values, and
// the buttons use, drop, move (to or from the open container), close and the two repairs (for an
// advert or for money). The buttons only ask: the item context menu does what they ask.
class ContextMenuView : public engine::Behaviour {
public:
    static constexpr float BackgroundAlpha = 0.5f;
    // The share of full condition a repair for an advert gives, in percent.
    static constexpr float DefaultRepairRVPercent = 25.0f;

    // The use button: (the slot, this menu); the usage closes the menu when the use went through.
    engine::Event<const std::shared_ptr<Slot>&, ContextMenuView*> OnUse;
    // The drop button, after the slider for more than one unit: (the slot, the count).
    engine::Event<const std::shared_ptr<Slot>&, int> OnDrop;
    // The move button for anything but money.
    engine::Event<const std::shared_ptr<Slot>&> OnReplace;
    // Moving money out of a container: it goes to the wallet.
    static inline engine::Event<int> OnGettingMoney;
    // A repair for money: the price, for the wallet to spend.
    static inline engine::Event<int> OnRemoveMoney;
    // An item was repaired from the menu (for an advert or money).
    static inline engine::Event<> OnRepairItemFromContext;
    // A repair for money without enough money: the shop is asked to open.
    static inline engine::Event<> OnNotEnoughCurrency;

    // The menu's widgets; any may be missing.
    struct Views {
        engine::Image* background = nullptr;
        engine::Image* icon = nullptr;
        engine::GameObject* contextMenuPanel = nullptr;
        engine::GameObject* foodInfoPanel = nullptr;
        engine::Text* name = nullptr;
        engine::Text* description = nullptr;
        engine::Text* conditionText = nullptr;
        engine::Text* weightCountText = nullptr;
        engine::Text* useText = nullptr;
        engine::Text* deleteText = nullptr;
        engine::Text* moveText = nullptr;
        engine::Text* repairRVText = nullptr;
        engine::Text* repairMoneyText = nullptr;
        engine::Text* repairPriceText = nullptr;
        engine::GameObject* useButton = nullptr;
        engine::GameObject* dropButton = nullptr;
        engine::GameObject* replaceButton = nullptr;
        engine::GameObject* repairRVButton = nullptr;
        engine::GameObject* repairMoneyButton = nullptr;
        // The buttons to bind (the prefab binds them to the clicks below); closeArea is the
        // dimmed screen around the panel.
        engine::Button* use = nullptr;
        engine::Button* drop = nullptr;
        engine::Button* replace = nullptr;
        engine::Button* repairRV = nullptr;
        engine::Button* repairMoney = nullptr;
        engine::Button* closeButton = nullptr;
        engine::Button* closeArea = nullptr;
        // The food values, each a group with its text, in the order health, temperature, thirst,
        // hunger, energy.
        std::array<engine::GameObject*, 5> foodGroups{};
        std::array<engine::Text*, 5> foodTexts{};
        engine::Color zeroColor = engine::Color(0.62f, 0.68f, 0.76f, 1.0f);
        engine::Color positiveColor = engine::Color(0.45f, 0.85f, 0.5f, 1.0f);
    };
    void SetViews(const Views& views);
    void SetInventoryView(InventoryView* view) { _inventoryView = view; }
    // Redrawn after money leaves a slot for the wallet.
    void SetInventory(InventoryManager* inventory) { _inventory = inventory; }
    void SetConfirmationWindow(InventorySliderView* slider) { _confirmationWindow = slider; }
    void SetRepairRVPercent(float percent) { _repairRVPercent = percent; }

    // (100 - condition) x the merchant's coefficient x 0.5, truncated, never below 1 nor above 100.
    static int RepairPrice(float condition, float merchantCoef);

    // Opens the menu for a stack; ignored while open or for an empty slot.
    void TryToShowContextMenu(const std::shared_ptr<Slot>& slot, bool isOpenContainer);
    void HidePanel();
    void CloseButtonClick() { HidePanel(); }
    // The usage closes the menu through this once a use went through.
    virtual void Hide() { HidePanel(); }

    void UseButtonClick();
    void DropButtonClick();
    void ReplaceButtonClick();
    void RepairByRV();
    void RepairByMoney();
    // The slider's answers to a drop of several units.
    void ConfirmDropping(const std::shared_ptr<Slot>& slot, int count);
    void CancelDropping();

    bool IsOpen() const { return _isOpen; }
    const std::shared_ptr<Slot>& CurrentSlot() const { return _currentSlot; }
    int CurrentRepairPrice() const { return _repairPrice; }
    // What the open menu shows.
    bool IsUseShown() const { return _useShown; }
    bool IsDropShown() const { return _dropShown; }
    bool IsMoveShown() const { return _moveShown; }
    bool IsRepairShown() const { return _repairShown; }
    const std::string& ConditionLine() const { return _conditionLine; }
    const std::string& WeightLine() const { return _weightLine; }

    // The panel stands beside the tapped cell on the side with more room, inside the screen; it
    // is placed again each frame while open, as its height follows the buttons shown.
    void LateUpdate() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool HasCurrentItem() const { return _currentSlot && !_currentSlot->IsEmpty(); }
    void SetRepairShown(bool shown);
    void WriteConditionLine(const std::string& number);
    void ListenToSlider(bool on);
    void WriteFoodValues(const Item& item);
    void PlacePanel();
    // The screen rectangle of the cell that shows `slot`, or a point at the finger.
    static engine::Rect CellRect(const Slot* slot);

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _contextMenuPanel;
    engine::Ref<engine::GameObject> _foodInfoPanel;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Text> _conditionText;
    engine::Ref<engine::Text> _weightCountText;
    engine::Ref<engine::Text> _useText;
    engine::Ref<engine::Text> _deleteText;
    engine::Ref<engine::Text> _moveText;
    engine::Ref<engine::Text> _repairRVText;
    engine::Ref<engine::Text> _repairMoneyText;
    engine::Ref<engine::Text> _repairPriceText;
    engine::Ref<engine::GameObject> _useButton;
    engine::Ref<engine::GameObject> _dropButton;
    engine::Ref<engine::GameObject> _replaceButton;
    engine::Ref<engine::GameObject> _repairRVButton;
    engine::Ref<engine::GameObject> _repairMoneyButton;
    engine::Ref<InventoryView> _inventoryView;
    engine::Ref<InventoryManager> _inventory;
    engine::Ref<InventorySliderView> _confirmationWindow;
    std::array<engine::Ref<engine::GameObject>, 5> _foodGroups;
    std::array<engine::Ref<engine::Text>, 5> _foodTexts;
    engine::Color _zeroColor;
    engine::Color _positiveColor;
    engine::Rect _cellRect;

    std::shared_ptr<Slot> _currentSlot;
    float _repairRVPercent = DefaultRepairRVPercent;
    int _repairPrice = 0;
    bool _isOpen = false;
    bool _isListeningToSlider = false;
    bool _isListeningToScreen = false;
    bool _useShown = false;
    bool _dropShown = false;
    bool _moveShown = false;
    bool _repairShown = false;
    std::string _conditionLine;
    std::string _weightLine;
};
