/*
 * Builds the slot models, ties the manager to its sibling components and to game-wide events, and
 * announces the load when bonuses change. SetCellViews fixes the number of slots and builds them;
 * Awake does so only if that has not happened, then looks up the siblings. OnEnable binds the
 * events after that, because Subscribe passes over a sibling it does not have. Weight bonuses go
 * through the weight handler first, and the resulting load leaves as OnChangeWeight. Most other
 * reactions end in a refresh of the screen or the craft panel.
 */
#include "game/inventory/InventoryManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/HotbarAmmoUI.h"
#include "game/inventory/HotbarSlot.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryFilter.h"
#include "game/inventory/InventoryManagerInternal.h"
#include "game/inventory/InventorySaveData.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/inventory/ItemUsageController.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/ContextMenuView.h"
#include "game/monetisation/AdditionalWeightBonus.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/monetisation/NativeIAPObject.h"
#include "game/monetisation/Shop.h"
#include "game/player/InteractionHandler.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/wildlife/ShootHandler.h"

// The class's parts, each read alone: this file (set-up, subscriptions, weight and the reactions
// to other systems), InventoryGrid.cpp (the grid model), InventoryHotbar.cpp (the hotbar, the hand
// and the worn places), InventoryTransfer.cpp (the bag and the open container),
// InventoryPersistence.cpp (the save) and InventoryPresenter.cpp (the screen).

using namespace inventory_detail;

// The hand, the trash and the worn places exist from construction because methods such as
// ClearHand use them without a null test. The grid and hotbar stay empty until the number of cells
// is known.
InventoryManager::InventoryManager()
    : _lastShotTime(NoTime), _lastTimeShowToolSoonBreakThought(NoTime) {
    _usage = std::make_unique<ItemUsageController>(*this);
    _activeItem = std::make_shared<Slot>();
    _trashItem = std::make_shared<TrashSlot>();
    for (auto& place : _clothesSlots) place = std::make_shared<ClothSlot>();
}

// Defined here because the header only forward-declares ItemUsageController, and its unique_ptr
// needs the complete type to delete it.
InventoryManager::~InventoryManager() = default;

// ----- set-up ------------------------------------------------------------------------------------

void InventoryManager::SetPresets(StartInventoryItemsSettings forTutorial, StartInventoryItemsSettings skipTutorial) {
    _presetForTutorial = std::move(forTutorial);
    _presetSkipTutorial = std::move(skipTutorial);
}

// Ends by rebuilding all the slots, so stacks held before this call are lost. Call it before a
// save is loaded or items are added.
void InventoryManager::SetCellViews(std::vector<SlotView*> inventory, std::vector<SlotView*> hotbar,
                                    std::vector<SlotView*> container,
                                    std::array<SlotView*, GlobalConstants::CLOTHES_SLOTS> clothes, SlotView* trash) {
    _slots.assign(inventory.begin(), inventory.end());
    _hotbarSlots.assign(hotbar.begin(), hotbar.end());
    _containerSlots.assign(container.begin(), container.end());
    for (std::size_t i = 0; i < clothes.size(); ++i) _clothesViewSlots[i] = clothes[i];
    _trashSlot = trash;
    InitializeInventorySystem();
}

// Null panels are kept in the list but not given the inventory.
void InventoryManager::SetAmmoPanels(std::vector<HotbarAmmoUI*> panels) {
    _ammoPanels.assign(panels.begin(), panels.end());
    for (HotbarAmmoUI* panel : panels)
        if (panel) panel->SetInventory(this);
}

void InventoryManager::SetGridGroup(engine::GridLayoutGroup* grid) { _gridGroup = grid; }

void InventoryManager::SetInventoryCamera(engine::Camera* camera) { _inventoryCamera = camera; }

void InventoryManager::SetCharacterZone(engine::Transform* zone) { _characterZone = zone; }

// Makes one stored and one shown slot per inventory view: 20 views give 20 of each. Every model is
// a new object, so slot pointers kept from before no longer belong to this inventory.
void InventoryManager::InitializeInventorySystem() {
    _items.clear();
    _viewedItems.clear();
    _hotbarItems.clear();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        _items.push_back(std::make_shared<Slot>());
        _viewedItems.push_back(std::make_shared<Slot>());
    }
    for (std::size_t i = 0; i < _hotbarSlots.size(); ++i) _hotbarItems.push_back(std::make_shared<HotbarSlot>());
    _activeItem = std::make_shared<Slot>();
    _trashItem = std::make_shared<TrashSlot>();
    for (auto& place : _clothesSlots) place = std::make_shared<ClothSlot>();
    _isInitialized = true;
}

void InventoryManager::Awake() {
    // A manager without cell views gets a grid of no places here; one already built keeps its
    // slots and their contents.
    if (!_isInitialized) InitializeInventorySystem();
    _weightHandler = GetComponent<InventoryWeightHandler>();
    _craftWindow = GetComponent<CraftWindow>();
    _trashHolder = GetComponent<InventoryTrashHolder>();
    _containerManager = GetComponent<ContainerItemsManager>();
    _inventorySliderView = GetComponent<InventorySliderView>();
    _filter = GetComponent<InventoryFilter>();
    _dragHandler = GetComponent<InventoryDragHandler>();
    // The leading :: is needed because the class has a method called ClothesHandler, which hides
    // the type's name inside its members.
    _clothes = GetComponent<::ClothesHandler>();
    if (auto* hub = GetComponentInParent<PlayerManager>()) hub->SetInventory(this);
}

void InventoryManager::OnEnable() { Subscribe(true); }

// The slider is not in Subscribe's list, so it has to be released separately; otherwise its answer
// could still reach a disabled manager.
void InventoryManager::OnDisable() {
    Subscribe(false);
    StopListeningToSlider();
}

// One list serves both binding and unbinding, so an event added here is also released. Unlike the
// context menu's version it keeps no flag and relies on enable and disable taking turns.
void InventoryManager::Subscribe(bool on) {
    if (auto* drag = _dragHandler.Get()) {
        BindEvent(on, drag->OnInventoryChanged, this, &InventoryManager::OnInventoryChanged);
        BindEvent(on, drag->OnStartDrag, this, &InventoryManager::OnStartDrag);
        BindEvent(on, drag->OnFinishDrag, this, &InventoryManager::OnFinishDrag);
    }
    if (auto* filter = _filter.Get()) BindEvent(on, filter->OnFilterChange, this, &InventoryManager::RefreshInventoryView);
    BindEvent(on, InventoryView::OnOpenInventory, this, &InventoryManager::OnOpenInventory);
    BindEvent(on, InventoryView::OnCloseInventory, this, &InventoryManager::OnCloseInventory);
    BindEvent(on, InteractionHandler::OnOpenContainer, this, &InventoryManager::SetContainer);
    BindEvent(on, Shop::OnOpenContainerEvent, this, &InventoryManager::SetContainer);
    BindEvent(on, SpecialOffers::OnOpenContainerEvent, this, &InventoryManager::SetContainer);
    // Entering construction mode puts the held item away.
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, &InventoryManager::ClearActiveSlot);
    BindEvent(on, ContextMenuView::OnRepairItemFromContext, this, &InventoryManager::OnRepairItemFromContext);
    BindEvent(on, NativeIAPObject::OnBuyNativeIAP, this, &InventoryManager::UpdateNativeIAPWeightBonus);
    BindEvent(on, KelvaroIapRewardHandler::OnPermanentWeightBonus, this, &InventoryManager::OnPermanentWeightBonus);
    BindEvent(on, KelvaroIapRewardHandler::OnFirstOfferPermanentWeightBonus, this, &InventoryManager::OnFirstOfferPermanentWeightBonus);
    // The weight takes the advert's bonus first, so the load announced here already holds it.
    if (auto* weight = _weightHandler.Get()) {
        // Bound ahead of the manager's own handlers for the same two events, which only read the
        // load back; keep this order when adding bindings.
        BindEvent(on, AdditionalWeightBonus::OnAddAdditionalWeight, weight, &InventoryWeightHandler::OnRVWeightBonus);
        BindEvent(on, AdditionalWeightBonus::OnRemoveAdditionalWeight, weight, &InventoryWeightHandler::OnFinishRVWeightBonus);
    }
    BindEvent(on, AdditionalWeightBonus::OnAddAdditionalWeight, this, &InventoryManager::OnRVWeightBonus);
    BindEvent(on, AdditionalWeightBonus::OnRemoveAdditionalWeight, this, &InventoryManager::OnFinishRVWeightBonus);
    BindEvent(on, ShootHandler::OnShoot, this, ENGINE_METHOD(InventoryManager::OnShot));
    BindEvent(on, ShootHandler::OnEmptyBullets, this, ENGINE_METHOD(InventoryManager::OnEmptyBullet));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(InventoryManager::OnPrepareSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(InventoryManager::OnLoadSave));
}

// ----- small helpers -----------------------------------------------------------------------------

float InventoryManager::Load() const { return _weightHandler ? _weightHandler->WeightLoad() : 0.0f; }

void InventoryManager::RaiseThought(const std::string& key) { OnCallThought.Invoke(Localized(key.c_str())); }

// Joins a common opening, the item's name and the given ending, each separated by a space. The
// item must still be known, so callers that delete a broken stack raise the thought first.
void InventoryManager::ShowToolThought(const Item* item, const char* endKey) {
    if (!item) return;
    OnCallThought.Invoke(Localized("Thought_Tool") + " " + item->GetName() + " " + Localized(endKey));
}

void InventoryManager::AddWeight(float weight) {
    if (_weightHandler) _weightHandler->AddWeight(weight);
}

void InventoryManager::RemoveWeight(float weight) {
    if (_weightHandler) _weightHandler->RemoveWeight(weight);
}

// Counts grid slots only: hotbar, hand and worn copies show the same stacks and would be weighed
// twice. With 3 and 2 in the grid and a lifted stack of 1.5, the sum is 6.5.
float InventoryManager::SumWeight() const {
    float sum = 0.0f;
    for (const auto& slot : _items)
        if (!slot->IsEmpty()) sum += slot->Weight();
    // A lifted stack is still carried.
    if (const InventoryDragHandler* drag = _dragHandler.Get(); drag && drag->LiftedInventorySlot())
        sum += drag->MovingSlot()->Weight();
    return sum;
}

// The link is tested first because with nothing lifted both pointers would be null and compare
// equal.
bool InventoryManager::IsLiftedLink(const SlotPtr& link) const {
    const InventoryDragHandler* drag = _dragHandler.Get();
    return link && drag && drag->LiftedInventorySlot() == link.get();
}

void InventoryManager::UpdateCraftReceipts() {
    if (auto* craft = _craftWindow.Get()) craft->UpdateReceipts();
}

int InventoryManager::FreePlaces() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const SlotPtr& s) { return s->IsEmpty(); }));
}

// ----- reactions ---------------------------------------------------------------------------------

void InventoryManager::OnRVWeightBonus(float) { OnChangeWeight.Invoke(Load()); }

// The carried stacks have not changed, only what can be carried, so the load is read again without
// a new sum.
void InventoryManager::OnFinishRVWeightBonus() { OnChangeWeight.Invoke(Load()); }

// The handler must take the bonus before the recount, or the announced load would still be based
// on the old capacity.
void InventoryManager::OnPermanentWeightBonus(float value) {
    if (_weightHandler) _weightHandler->OnPermanentWeightBonus(value);
    RecountAfterBonus();
}

void InventoryManager::OnFirstOfferPermanentWeightBonus(float value) {
    if (_weightHandler) _weightHandler->OnFirstOfferPermanentWeightBonus(value);
    RecountAfterBonus();
}

// Sums the stacks afresh instead of adjusting the stored weight, so earlier rounding differences
// do not carry over. Without a weight handler the announced load is 0.
void InventoryManager::RecountAfterBonus() {
    _lastCalculatingWeight = SumWeight();
    if (_weightHandler) _weightHandler->UpdateWeight(_lastCalculatingWeight);
    OnChangeWeight.Invoke(Load());
}

// The save system, its data or the purchase record may each be absent; the bonus is then left as
// it is.
void InventoryManager::UpdateNativeIAPWeightBonus() {
    const SaveSystem* saves = SaveSystem::Instance();
    const SaveData* data = saves ? saves->Data() : nullptr;
    if (_weightHandler && data && data->IAP) _weightHandler->OnNativeWeightBonus(data->IAP->NativeWeightBonus);
}

// The flag is set before the refresh, so code that asks whether the screen is open gets the right
// answer; TryToChangeActiveSlotCondition chooses its redraw by it. The craft panel follows once
// the view is current.
void InventoryManager::OnOpenInventory() {
    _isOpen = true;
    RefreshInventoryView();
    if (auto* craft = _craftWindow.Get()) craft->UpdateConditions();
}

// Only the bag is told; the grid and its copies need no work when the screen closes.
void InventoryManager::OnCloseInventory() {
    _isOpen = false;
    if (auto* bag = _trashHolder.Get()) bag->OnCloseInventory();
}

void InventoryManager::OnStartDrag() {
    if (auto* craft = _craftWindow.Get()) craft->UpdateConditions();
}

void InventoryManager::OnFinishDrag() {
    if (auto* craft = _craftWindow.Get()) craft->UpdateConditions();
}

// The clothes are passed on before the redraw, since the change may have touched a worn place.
void InventoryManager::OnInventoryChanged() {
    NotifyEquippedClothesStateChanged();
    RefreshInventoryView();
}

void InventoryManager::OnRepairItemFromContext() {
    NotifyEquippedClothesStateChanged();
    RefreshInventoryView();
}

// Uses the same path as wear, with a positive value, so the linked stack is repaired and not just
// the copy in hand. With an empty hand nothing happens.
void InventoryManager::OnRepairByRewarded(float repair) { TryToChangeActiveSlotCondition(repair); }
