#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/Container.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/HotbarAmmoUI.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryFilter.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryCellSizeData.h"
#include "game/inventory/InventorySettingsSO.h"
#include "game/inventory/Misc.h"
#include "game/inventory/ResourceCountHandler.h"
#include "game/inventory/Slot.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/StartInventoryItemsSettings.h"
#include "game/inventory/Tool.h"
#include "game/inventory/TrashSlot.h"
#include "game/inventory/Weapon.h"
#include "game/shell/GlobalConstants.h"

class SaveData;
class InventorySaveData;
class ItemUsageController;

// The player's inventory: the grid of stored stacks, the hotbar, the hand and the four worn places,
// the moves into and out of an open container and the dropped-items bag, and the inventory's part
// of the save. Everything else reaches it through the player hub.
//
// Only the grid stores. The hotbar cells, the hand and the worn places are copies linked to the
// grid slot holding the stack (see Slot); a refresh drops copies whose stack is gone, ran out or
// broke. A stacking item lives in one grid slot; after deletions the filled slots are moved to the
// front; other removals may leave holes, which the next new stack fills. The shown grid keeps every
// stack in its own cell: a hole, or a stack the filter hides, is an empty cell there.
//
// The screen's parts (cell views, the slider, the filter, the bag, the container state, the craft
// panel) are sibling components found when the manager wakes; the manager works without any of
// them, which is how the tests drive it.
class InventoryManager : public engine::Behaviour {
public:
    using SlotPtr = std::shared_ptr<Slot>;
    using Slots = std::vector<SlotPtr>;
    using ClothesSlots = std::array<std::shared_ptr<ClothSlot>, GlobalConstants::CLOTHES_SLOTS>;

    // Money found (picked up or taken from a container): it goes to the wallet, never into a slot.
    static inline engine::Event<int> OnGettingMoney;
    static inline engine::Event<const Weapon*> OnGettingWeapon;
    static inline engine::Event<ToolTypes> OnGettingTool;
    // The hand was emptied.
    static inline engine::Event<> OnClearActiveSlot;
    static inline engine::Event<> OnAddToTrash;
    // A garment was put on (not the silent wear of the tutorial's start clothes).
    static inline engine::Event<> OnWearCloth;
    // The load: carried weight over the carry weight with its bonuses.
    static inline engine::Event<float> OnChangeWeight;
    // A ranged weapon without ammunition is in hand: (its own type, its hotbar index).
    static inline engine::Event<WeaponTypes, int> OnNeedBullets;
    // The item in hand needs repair: its hotbar index.
    static inline engine::Event<int> OnNeedRepair;
    // The advert offers of ammunition and of a repair are no longer needed.
    static inline engine::Event<> OnClearEmptyBulletsRV;
    static inline engine::Event<> OnClearRepairRV;
    // A localised thought for the player's thought line.
    static inline engine::Event<const std::string&> OnCallThought;
    // Units entering (+) or leaving (-) the inventory.
    static inline engine::Event<const Item*, int> OnExchangeResource;
    // The item in hand is nearly broken.
    static inline engine::Event<const Item*> OnSoonBreak;

    // Condition below which the item taken in hand asks for a repair.
    static constexpr float ConditionToAskRepair = 25.0f;
    // Condition at or below which a worn item warns that it will soon break.
    static constexpr float ConditionSoonBreak = 20.0f;
    static constexpr float KnifeConditionSoonBreak = 15.0f;

    InventoryManager();
    ~InventoryManager() override;

    // ----- set up by the prefab (before the component wakes) -------------------------------------

    void SetConfig(InventorySettingsSO config) { _config = std::move(config); }
    void SetPresets(StartInventoryItemsSettings forTutorial, StartInventoryItemsSettings skipTutorial);
    // The cell views decide the sizes: one grid slot per inventory cell, one hotbar slot per hotbar
    // cell. Fixed from here on.
    void SetCellViews(std::vector<SlotView*> inventory, std::vector<SlotView*> hotbar,
                      std::vector<SlotView*> container, std::array<SlotView*, GlobalConstants::CLOTHES_SLOTS> clothes,
                      SlotView* trash);
    void SetAmmoPanels(std::vector<HotbarAmmoUI*> panels);
    void SetGridGroup(engine::GridLayoutGroup* grid);
    void SetInventoryCamera(engine::Camera* camera);
    // The knife definition (highlighted when instruments are repaired).
    void SetKnife(const Item* knife) { _knife = knife; }
    // The character drop zone (the tutorial's pointing finger).
    void SetCharacterZone(engine::Transform* zone);

    // ----- adding and removing -------------------------------------------------------------------

    // Stores `count` units without checking the weight: into the grid slot holding the item when
    // it stacks, else into the first empty place (an item that does not stack takes a place per
    // unit). False, storing and announcing nothing, when there is no room for all of them.
    bool Add(const Item* item, int count, float condition);
    // The pick-up of the look and the interaction button. Money goes to the wallet. False (with the
    // thought) when the weight cap or the grid has no room: the pick-up then stays in the world.
    bool TryToAdd(const Item* item, int quantity);
    // Add, and a tool or weapon of a kind the hotbar lacks is taken in hand at once.
    bool AddFromVision(const Item* item, int count, float condition);
    // Against the cap alone: weight bonuses never make room. False raises the thought.
    bool HasFreeWeightToAdd(const Item* item, int quantity);
    // Takes `count` units of the item, from as many grid slots as it needs.
    void Remove(const Item* item, int count, bool isShowThought);
    // Deletes units of a slot; a hotbar, worn or hand copy deletes from the stack it links to.
    void DeleteItem(const SlotPtr& deletedItem, int count);
    // Throws units into the dropped-items bag; several units ask the slider first when asked to.
    void DeleteToTrash(const SlotPtr& deletedItem, int count, bool needToConfirm);
    // A stack lifted out of the open container thrown into the bag: several units ask the slider
    // first; what the bag does not take goes back into the container.
    void DeleteContainerStackToTrash(const SlotPtr& slot);
    void ConfirmDroppingFromContainer(const SlotPtr& slot, int count);
    void CancelDroppingFromContainer();
    void ConfirmDropping(const SlotPtr& slot, int count);
    void CancelDropping();
    // False when the bag refused them (or there is none): the caller then keeps them.
    bool AddItemToTrashHolder(const Item* item, int count, float condition);
    // What a taken-apart container held, stored whatever the weight. What the grid has no place
    // for is not lost: it goes into the dropped-items bag, which falls out when the screen closes,
    // or at once when the screen is not open (the player is looking at where the box stood).
    void AddOrDrop(const std::vector<Slot>& slots);

    // ----- queries -------------------------------------------------------------------------------

    // Units in the grid (the copies are not counted).
    int GetItemCount(const Item* item) const;
    static SlotPtr TryToGetContainableItem(const Slots& slots, const Item* item, bool useConditionCheck,
                                           float conditionToCheck);
    // The first grid slot with the item and exactly the condition of `activeSlot`.
    SlotPtr GetLinkedSlot(const Slot& activeSlot, bool withDebug) const;
    // The index of the slot among the shown grid; 0 when it is not shown.
    int GetSlotNumber(const Slot* findSlot) const;
    // The slot under the pointer on the inventory screen; `distance` is a squared distance in the
    // screen canvas's reference units (a 1280 x 720 screen's pixels), measured to the cells'
    // centres.
    SlotPtr GetClosestSlot(float distance) const;
    // The same for a finger at `pointer` (screen pixels): a tap knows where it landed.
    SlotPtr GetClosestSlot(float distance, engine::Vector2 pointer) const;

    int GetConsumableCount(ConsumableTypes type) const { return _resourceCounter.GetConsumableCount(_items, type); }
    int GetFoodCount(FoodTypes type) const { return _resourceCounter.GetFoodCount(_items, type); }
    int GetAmmoCount(WeaponTypes type) const { return _resourceCounter.GetAmmoCount(_items, type); }
    int GetMiscCount(MiscTypes type) const { return _resourceCounter.GetMiscCount(_items, type); }
    bool HasWeapon(WeaponTypes type) const { return _resourceCounter.HasWeapon(_items, type); }
    bool HasTool(ToolTypes type) const { return _resourceCounter.HasTool(_items, type); }
    bool HasClothes(ClothTypes type) const { return _resourceCounter.HasClothes(_items, type); }
    bool HasClothesLevel(ClothTypes type, int level) const {
        return _resourceCounter.HasClothesLevel(_items, type, level);
    }
    bool HasRepairKit(ItemFilterType type) const { return _resourceCounter.HasRepairKit(_items, type); }
    float GetOverallHunger() const { return _resourceCounter.GetOverallHunger(_items); }
    float GetOverallThirst() const { return _resourceCounter.GetOverallThirst(_items); }
    float GetOverallAid() const { return _resourceCounter.GetOverallAid(_items); }

    // ----- the open container --------------------------------------------------------------------

    void SetContainer(Container* container);
    void TakeAllFromContainer();
    bool TryToAddFromContainer(const SlotPtr& slot);
    void ConfirmAddFromContainer(const SlotPtr& slot, int count);
    void CancelAddFromContainer();
    bool TryToAddToContainer(const SlotPtr& slot);
    void ConfirmAddToContainer(const SlotPtr& slot, int count);
    void CancelAddToContainer();
    void AddToContainer(const Slot& addedSlot);
    // The context menu's move: a whole stack across, either way.
    void ReplaceSlot(const SlotPtr& slot);
    void UseAfterAddFromContainer(const Item* item, float condition);
    float FreeSpaceInContainer() const;
    bool HaveFreeSpaceInContainer(float weight) const;
    bool CheckContainerIsPlaceable() const;
    bool IsWorkWithContainer() const;

    // ----- wear of stored items ------------------------------------------------------------------

    void DecreaseConditionOfItem(const Item* item, float conditionLoss);
    void DecreaseKnifeConditionOnCraft(int conditionLoss);
    void TryShowToolSoonBreakThought(const Item* item);

    // ----- hotbar and hand -----------------------------------------------------------------------

    void TakeActiveItem(const SlotPtr& activeTool);
    void SetDefiniteHotbarSlot(const SlotPtr& hotbarSlot, const SlotPtr& addedSlot, const SlotPtr& linkedSlot);
    // The first empty hotbar slot; slot 0 when every one is taken.
    SlotPtr GetFreeSlotInHotbar() const;
    int GetFreeHotbarSlotNumber() const;
    bool CheckHotbarContainsItem(const Item* item) const;
    // A hotbar cell's button. Does nothing during the tutorial and just after a shot.
    void UseHotbarItem(int hotbarNumber);
    void UpdateActiveHotbarItem(const Item* item);
    void ClearActiveSlot();
    void ClearHotbarItem(const SlotPtr& clearedSlot);
    // Adds `value` to the condition of the stack in hand; true when it broke (and was deleted).
    bool TryToChangeActiveSlotCondition(float value);
    void OnEmptyBullet(WeaponTypes weaponType);
    void OnShot(WeaponTypes type);
    void SetSlotToHotbarTutorial(const Item* item, int quantity, float condition, const SlotPtr& linked);
    bool IsOverweightLongerThan(float delay) const;

    // ----- clothes -------------------------------------------------------------------------------

    void WearClothItem(const SlotPtr& wearedClothSlot, bool shouldUpdateView, bool isInitialWear);
    bool IsClothSlot(const Slot* slot, ClothTypes type) const;
    void NotifyEquippedClothesStateChanged();

    // ----- the screen ----------------------------------------------------------------------------

    void RefreshInventoryView();
    void UpdateViewedItems();
    // Moves the shown stacks to the front of the screen's view, so that a stack used up or
    // filtered out leaves no empty cell among filled ones.
    void CheckEmptyViewedSlots();
    void UpdateWeight();
    void UpdateHotbarView();
    void UpdateClothSlotsView();
    void UpdateActiveSlotView();
    void UpdateContainerView();
    // Redraws the cells showing this slot (a stack lifted by the drag leaves its cell empty).
    void RedrawViewsOf(const SlotPtr& slot);
    // Highlights the shown stacks a kit of this kind can repair (the knife too for instruments).
    void UpdateRepairableSlots(ItemFilterType itemType);
    engine::Vector3 GetCharacterPosition() const;
    engine::Vector3 GetSlotWithItemPosition(const Item* item) const;
    // The same slot's place on the screen, for a guide drawn on another canvas; zero when no
    // slot shows the item.
    engine::Vector3 GetSlotWithItemWorldPosition(const Item* item) const;

    // ----- saving and loading --------------------------------------------------------------------

    void OnPrepareSave();
    void OnLoadSave(SaveData& data);

    // ----- reactions -----------------------------------------------------------------------------

    void OnRVWeightBonus(float value);
    void OnFinishRVWeightBonus();
    void OnPermanentWeightBonus(float value);
    void OnFirstOfferPermanentWeightBonus(float value);
    void UpdateNativeIAPWeightBonus();
    void OnOpenInventory();
    void OnCloseInventory();
    void OnStartDrag();
    void OnFinishDrag();
    void OnInventoryChanged();
    void OnRepairItemFromContext();
    void OnRepairByRewarded(float repair);

    // ----- grid upkeep ---------------------------------------------------------------------------

    // Merges later stacks of a stacking item into its first slot.
    void CheckStackableSlots();
    // Moves the filled grid slots to the front, keeping their order.
    void CheckEmptySlots();

    // ----- state ---------------------------------------------------------------------------------

    bool HasActiveItem() const { return _activeItem && !_activeItem->IsEmpty(); }
    const Item* ActiveItem() const { return _activeItem ? _activeItem->Item() : nullptr; }
    const SlotPtr& ActiveSlot() const { return _activeItem; }
    ItemFilterType ActiveItemType() const { return ActiveItem()->ItemType; }
    int ActiveSlotNumber() const { return _activeSlotNumber; }
    SlotView* ActiveSlotView() const { return _activeSlot.Get(); }
    CraftWindow* Craft() const { return _craftWindow.Get(); }
    ::ClothesHandler* ClothesHandler() const { return _clothes.Get(); }
    InventoryWeightHandler* Weight() const { return _weightHandler.Get(); }
    const ResourceCountHandler& ResourceCounter() const { return _resourceCounter; }
    ItemUsageController& Usage() { return *_usage; }
    bool IsOpen() const { return _isOpen; }

    const Slots& Items() const { return _items; }
    const Slots& ViewedItems() const { return _viewedItems; }
    const Slots& HotbarItems() const { return _hotbarItems; }
    const ClothesSlots& ClothesSlotsState() const { return _clothesSlots; }
    const std::shared_ptr<TrashSlot>& TrashItem() const { return _trashItem; }
    const InventorySettingsSO& Config() const { return _config; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the slider's answer is for: at most one request is open at a time.
    enum class SliderRequest { None, Drop, FromContainer, ToContainer, DropFromContainer };

    void InitializeInventorySystem();
    void ListenToSlider(SliderRequest request);
    float Load() const;
    void RaiseThought(const std::string& key);
    void ShowToolThought(const Item* item, const char* endKey);
    void ClearItemFromPanels(const SlotPtr& deleted);
    void ClearHand();
    // A hotbar, worn or hand copy of the stack the drag holds lifted: kept as it is until it lands.
    bool IsLiftedLink(const SlotPtr& link) const;
    void AnnounceActiveItem(int hotbarIndex);
    void CheckRepair(int hotbarIndex);
    void WearStoredItem(const SlotPtr& slot, float loss, float soonBreakLimit);
    void AddWeight(float weight);
    void RemoveWeight(float weight);
    float SumWeight() const;
    void RecountAfterBonus();
    void UpdateCraftReceipts();
    void StopListeningToSlider();
    void OnSliderConfirm(const SlotPtr& slot, int count);
    void OnSliderCancel();
    int SavedActiveSlotNumber() const;
    void LoadInventoryItems(const InventorySaveData& record);
    void LoadHotbarItems(const InventorySaveData& record);
    void LoadClothesItems(const InventorySaveData& record);
    void CheckToAddInitialItems(SaveData& data, InventorySaveData& record);
    void LoadActiveItem(const InventorySaveData& record);
    void ApplyOfferBonuses(const SaveData& data);
    int FreePlaces() const;
    void Subscribe(bool on);

    InventorySettingsSO _config;
    StartInventoryItemsSettings _presetForTutorial;
    StartInventoryItemsSettings _presetSkipTutorial;
    const Item* _knife = nullptr;

    std::vector<engine::Ref<SlotView>> _slots;
    std::vector<engine::Ref<SlotView>> _hotbarSlots;
    std::vector<engine::Ref<SlotView>> _containerSlots;
    std::array<engine::Ref<SlotView>, GlobalConstants::CLOTHES_SLOTS> _clothesViewSlots;
    engine::Ref<SlotView> _trashSlot;
    std::vector<engine::Ref<HotbarAmmoUI>> _ammoPanels;
    engine::Ref<engine::GridLayoutGroup> _gridGroup;
    engine::Ref<engine::Camera> _inventoryCamera;
    engine::Ref<engine::Transform> _characterZone;

    engine::Ref<InventoryWeightHandler> _weightHandler;
    engine::Ref<CraftWindow> _craftWindow;
    engine::Ref<InventoryTrashHolder> _trashHolder;
    engine::Ref<ContainerItemsManager> _containerManager;
    engine::Ref<InventorySliderView> _inventorySliderView;
    engine::Ref<InventoryFilter> _filter;
    engine::Ref<InventoryDragHandler> _dragHandler;
    engine::Ref<::ClothesHandler> _clothes;
    std::unique_ptr<ItemUsageController> _usage;
    ResourceCountHandler _resourceCounter;

    Slots _items;
    Slots _viewedItems;
    Slots _hotbarItems;
    std::shared_ptr<TrashSlot> _trashItem;
    ClothesSlots _clothesSlots{};
    SlotPtr _activeItem;
    engine::Ref<SlotView> _activeSlot;
    int _activeSlotNumber = -1;
    engine::Ref<Container> _container;
    InventoryCellSizeData _lastUsedCellSize;
    float _lastOverweightThoughtTime = 0.0f;
    float _lastCalculatingWeight = 0.0f;
    float _lastShotTime;
    float _lastTimeShowToolSoonBreakThought;
    bool _isOpen = false;
    bool _isInitialized = false;
    // This scene's load was applied: until then a save must not write the empty grid.
    bool _hasLoaded = false;

    SliderRequest _sliderRequest = SliderRequest::None;
};
