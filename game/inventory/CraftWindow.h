#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/inventory/Receipt.h"
#include "game/world/TimeSkipUI.h"

class CraftWindow;
class InventoryManager;
class InventorySliderView;
class Item;
class Quest;

namespace engine {
class CanvasGroup;
class Component;
class ContentSizeFitter;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// What the craft panel asks of one row of its list (the recipe panel). Rows are components made by
// the panel's row template under its list container and destroyed when the list is rebuilt.
class IReceiptRow {
public:
    virtual ~IReceiptRow() = default;
    // Fills the row; once per row when the list is built.
    virtual void InitReceiptPanel(CraftWindow& craftWindow, const Receipt& receipt) = 0;
    // Re-counts the resources held; every frame while the inventory screen is open.
    virtual void UpdateCounters(InventoryManager& inventory) = 0;
    // How many crafts the held resources allow; 99 for a recipe without resources.
    virtual int GetMaxCraftCount() const = 0;
    virtual const Receipt* GetReceipt() const = 0;
};

// The craft panel of the inventory screen: the recipes of one category at a time, and the craft
// itself. A craft is not instant: it asks the game clock to skip the craft's minutes, the time-skip
// screen shows the skip for about three seconds, and only when that screen closes are the
// resources taken and the result put into the inventory. Building recipes start the building
// mode instead and are paid when the placed object's skip ends.
//
// A craft is refused, with a thought and nothing paid, when its result would not fit the grid (the
// room is counted after the payment would free places) and when the clock could not start its
// skip (another skip runs): a craft never completes without its minutes or loses its result.
class CraftWindow : public engine::Behaviour {
public:
    // The share of craft time each workbench level saves: level 20 makes crafts instant.
    static constexpr float WorkbenchLevelBonus = 0.05f;
    static constexpr float InfoShowTime = 3.0f;
    // Horizontal world offsets of the info panel from the element that asked for it.
    static constexpr float InfoPanelOffsetForItem = -1.7f;
    static constexpr float InfoPanelOffsetForResource = -1.1f;
    static constexpr float InfoPanelOffsetForNeed = -0.4f;
    // The list's row height and its least height, in canvas units.
    static constexpr float RowHeight = 164.0f;
    static constexpr float MinListHeight = 667.0f;
    static constexpr int CategoryCount = 5;
    // What a recipe without resources allows.
    static constexpr int MaxCraftsWithoutResources = 99;
    static constexpr float InterstitialDelay = 0.3f;

    // (the skip's type, its game minutes, the crafted item's localised name, the craft count)
    static inline engine::Event<SkipTypes, int, const std::string&, int> OnStartSkipTimeOnCrafting;
    // A craft's time skip started.
    static inline engine::Event<const Receipt*> OnStartCraftProcess;
    // (the crafted item, the units made)
    static inline engine::Event<const Item*, int> OnCraftItem;
    // (the recipe, the crafts made)
    static inline engine::Event<const Receipt*, int> OnCraftReceiptCompleted;
    // The craft ended, with the crafts made: 0 when the result no longer fitted at the end and
    // nothing was paid or made.
    static inline engine::Event<const Receipt*, int> OnFinishCraftProcess;
    // A localised thought for the player's thought line.
    static inline engine::Event<const std::string&> OnCallThought;

    // What the player's trigger sensor knows about the instruments at hand.
    struct Conditions {
        bool nearBonfire = false;
        float bonfireLifeTime = 0.0f;
        bool nearWorkbench = false;
        int workbenchLevel = 0;
    };
    // Where the conditions come from; nullopt when the scene has no trigger sensor. Without one set,
    // the player's trigger sensor (CollisionHandler).
    using ConditionsSource = std::function<std::optional<Conditions>()>;
    // Makes one row under `parent`: a component that is an IReceiptRow.
    using RowTemplate = std::function<IReceiptRow*(engine::Transform& parent)>;

    // The panel's widgets, set by the screen that builds it; every one may be missing.
    struct Views {
        std::array<engine::Image*, CategoryCount> filterButtonImages{};
        std::array<engine::Color, CategoryCount> selectedColors{};
        std::array<engine::Color, CategoryCount> normalColors{};
        engine::Transform* receiptPanelContainer = nullptr;
        engine::RectTransform* fitterPanel = nullptr;
        engine::ContentSizeFitter* fitter = nullptr;
        InventorySliderView* confirmationWindow = nullptr;
        engine::CanvasGroup* receiptInfoPanel = nullptr;
        engine::Text* infoHeader = nullptr;
        engine::Text* infoDescription = nullptr;
        engine::GameObject* foodInfoPanel = nullptr;
        // Health, temperature, thirst, hunger, energy.
        std::array<engine::GameObject*, 5> needInfoGroups{};
        std::array<engine::Text*, 5> needInfoTexts{};
        engine::GameObject* craftItemTutorialFinger = nullptr;
        engine::Text* craftPanelNameText = nullptr;
    };

    void SetViews(const Views& views);
    void SetReceiptCollection(std::vector<const Receipt*> receipts) { _receiptCollection = std::move(receipts); }
    void SetRowTemplate(RowTemplate rowTemplate) { _rowTemplate = std::move(rowTemplate); }
    void SetConditionsSource(ConditionsSource source) { _conditionsSource = std::move(source); }
    // The panel's inventory when it is not the player hub's (tests, a second panel).
    void SetInventory(InventoryManager* inventory);

    // ----- the list ------------------------------------------------------------------------------

    // After a load: the Build list first.
    void Init() { CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Build)); }
    void CraftCategoryButton(int filterNum);
    void CreateReceiptList(int filter);
    // Refreshes every row and sizes the list; nothing while the screen is closed.
    void UpdateReceipts();
    // Re-reads the instruments at hand, then refreshes.
    void UpdateConditions();

    // ----- crafting ------------------------------------------------------------------------------

    // The row (or, without rows, the recipe) the next craft is of.
    void SetCraftedReceipt(IReceiptRow* row);
    void SetCraftedReceipt(const Receipt* receipt);
    // Starts crafting the chosen recipe, or opens the count slider when more than one craft is
    // possible; true when either started.
    virtual bool TryCraftItem();
    // Starts the time skip of `count` crafts; false (with a thought) when it was refused.
    bool CraftItem(int count);
    void OnConfirmCraft(int count);
    void OnCancel();
    // The close of the time-skip screen: finishes a running craft.
    void AddCraftedItem();
    void RemoveCraftedResources();
    // The application quits: a running craft is dropped, nothing taken and nothing made.
    void ClearCraftProccess(bool status);
    void TryToShowInter();

    // The crafts the held resources allow, counting every kind of item.
    static int GetMaxCraftCount(const Receipt& receipt, const InventoryManager& inventory);
    // Whether `count` crafts' results fit the grid once their resources are paid.
    static bool HasRoomFor(const Receipt& receipt, int count, const InventoryManager& inventory);

    // ----- the info panel ------------------------------------------------------------------------

    void TryToShowInfoPanel(const Receipt* receipt);
    void TryToShowResourceInfoPanel(engine::Vector3 position, const Item* item);
    void TryToShowReceiptNeedInfoPanel(const Receipt* receipt, const std::string& headerCode,
                                       const std::string& descCode);
    void ShowInfoPanel(engine::Vector3 position);
    void HideInfoPanel();

    // ----- hooks ---------------------------------------------------------------------------------

    // A quest asks for one exact item: only its row can be crafted, and every tab shows Weapons.
    // Null ends the lock without forgetting the item, as a quest without that ask does.
    void OnNewQuest(bool isCraftExactItem, const Item* itemToCraft);
    void OnCompleteQuest(bool isCraftExactItem);
    // The story's events, which carry the quest.
    void OnNewStoryQuest(const Quest* quest, int number);
    void OnCompleteStoryQuest(const Quest* quest, int number);
    void OnInteractWithWorkbench();
    void OnTryToCook();
    void OnOpenInventory() { _isCraftWindowOpen = true; }
    void OnCloseInventory() { _isCraftWindowOpen = false; }

    // ----- state ---------------------------------------------------------------------------------

    const Item* QuestItem() const { return _questItem; }
    float BonfireLifeTime() const { return _bonfireLifeTime; }
    int WorkbenchLevel() const { return _workbenchLevel; }
    bool Bonfire() const { return _isNearBonfire; }
    bool IsNearWorkbench() const { return _isNearWorkbench; }
    bool QuestBlocked() const { return _isQuestBlock; }
    bool IsBuilding() const { return _isInBuilding; }
    bool IsCraftProcessActive() const { return _isCraftProcessActive; }
    bool IsInfoPanelActive() const { return _isInfoPanelActive; }
    int ItemToCraftCount() const { return _itemToCraftCount; }
    int ActiveFilter() const { return _activeFilter; }
    const std::vector<const Receipt*>& ActiveReceipts() const { return _activeReceiptList; }
    const Receipt* CraftedReceipt() const;
    // What the info panel shows: header, description, and the food lines ("50%", empty when hidden).
    const std::string& InfoHeader() const { return _infoHeader; }
    const std::string& InfoDescription() const { return _infoDescription; }
    const std::array<std::string, 5>& InfoNeedLines() const { return _infoNeedLines; }
    bool IsFoodInfoShown() const { return _isFoodInfoShown; }
    engine::Vector3 InfoPanelPosition() const { return _infoPanelPosition; }
    float ListHeight() const { return _listHeight; }

    // Whether the scene is one of the interior scenes, where some recipes cannot be crafted.
    static bool IsInteriorScene();
    static std::optional<Conditions> ReadTriggerSensor();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Row {
        IReceiptRow* row = nullptr;
        engine::Ref<engine::Component> component;
        IReceiptRow* Get() const;
    };

    void Bind(bool on);
    InventoryManager* Inventory() const;
    void ReadConditions(bool keepWithoutSensor);
    void CallThought(const std::string& key);
    void ListenToSlider(bool on);
    void ShowFoodInfo(const Item* item);
    void ShowInfoText(const std::string& header, const std::string& description);
    void StopFades();
    engine::Vector3 RowPosition(const Receipt* receipt) const;

    Views _views;
    std::vector<engine::Ref<engine::Image>> _filterImages;
    engine::Ref<engine::Transform> _receiptPanelContainer;
    engine::Ref<engine::RectTransform> _fitterPanel;
    engine::Ref<engine::ContentSizeFitter> _fitter;
    engine::Ref<InventorySliderView> _confirmationWindow;
    engine::Ref<engine::CanvasGroup> _receiptInfoPanel;
    engine::Ref<engine::Text> _infoHeaderText;
    engine::Ref<engine::Text> _infoDescriptionText;
    engine::Ref<engine::GameObject> _foodInfoPanel;
    std::array<engine::Ref<engine::GameObject>, 5> _needInfoGroups;
    std::array<engine::Ref<engine::Text>, 5> _needInfoTexts;
    engine::Ref<engine::GameObject> _craftItemTutorialFinger;
    engine::Ref<engine::Text> _craftPanelNameText;

    std::vector<const Receipt*> _receiptCollection;
    RowTemplate _rowTemplate;
    ConditionsSource _conditionsSource;
    engine::Ref<InventoryManager> _inventory;

    std::vector<const Receipt*> _activeReceiptList;
    std::vector<Row> _activeReceiptPanels;
    Row _craftedReceiptPanel;
    const Receipt* _craftedReceipt = nullptr;
    // The recipe of the running craft: rows may be rebuilt while its skip runs.
    const Receipt* _craftingReceipt = nullptr;
    const Item* _questItem = nullptr;
    int _workbenchLevel = 0;
    int _itemToCraftCount = 1;
    int _activeFilter = static_cast<int>(ReceiptCategoryFilter::Build);
    float _bonfireLifeTime = 0.0f;
    float _listHeight = MinListHeight;
    bool _isInfoPanelActive = false;
    bool _isNearBonfire = false;
    bool _isNearWorkbench = false;
    bool _isCraftProcessActive = false;
    bool _isQuestBlock = false;
    bool _isCraftWindowOpen = false;
    bool _isInBuilding = false;
    bool _isNeedToReposList = false;
    bool _isListeningToSlider = false;
    engine::RoutineHandle _fadeRoutine;

    std::string _infoHeader;
    std::string _infoDescription;
    std::array<std::string, 5> _infoNeedLines;
    bool _isFoodInfoShown = false;
    engine::Vector3 _infoPanelPosition;
};
