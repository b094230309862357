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
#include "game/shell/audio/VibrateSystem.h"

namespace {

constexpr float NoTime = -std::numeric_limits<float>::infinity();

bool IsHandItemType(const Item* item) {
    return item && (item->ItemType == ItemFilterType::Weapon || item->ItemType == ItemFilterType::Instrument);
}

// Weapons that need ammunition; the knife does not.
bool IsRanged(WeaponTypes type) { return type != WeaponTypes::Knife; }

// Filled slots first, in their order; the rest stay empty places at the end.
template <class F>
void MoveFilledToFront(InventoryManager::Slots& slots, F&& onMovedToEnd) {
    auto firstEmpty = std::stable_partition(slots.begin(), slots.end(), [](const auto& s) { return s && !s->IsEmpty(); });
    for (auto it = firstEmpty; it != slots.end(); ++it) onMovedToEnd(*it);
}

std::string Localized(const char* key) { return engine::Localization::Current().Get(key); }

}  // namespace

InventoryManager::InventoryManager()
    : _lastShotTime(NoTime), _lastTimeShowToolSoonBreakThought(NoTime) {
    _usage = std::make_unique<ItemUsageController>(*this);
    _activeItem = std::make_shared<Slot>();
    _trashItem = std::make_shared<TrashSlot>();
    for (auto& place : _clothesSlots) place = std::make_shared<ClothSlot>();
}

InventoryManager::~InventoryManager() = default;

// ----- set-up ------------------------------------------------------------------------------------

void InventoryManager::SetPresets(StartInventoryItemsSettings forTutorial, StartInventoryItemsSettings skipTutorial) {
    _presetForTutorial = std::move(forTutorial);
    _presetSkipTutorial = std::move(skipTutorial);
}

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

void InventoryManager::SetAmmoPanels(std::vector<HotbarAmmoUI*> panels) {
    _ammoPanels.assign(panels.begin(), panels.end());
    for (HotbarAmmoUI* panel : panels)
        if (panel) panel->SetInventory(this);
}

void InventoryManager::SetGridGroup(engine::GridLayoutGroup* grid) { _gridGroup = grid; }

void InventoryManager::SetInventoryCamera(engine::Camera* camera) { _inventoryCamera = camera; }

void InventoryManager::SetCharacterZone(engine::Transform* zone) { _characterZone = zone; }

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
    if (!_isInitialized) InitializeInventorySystem();
    _weightHandler = GetComponent<InventoryWeightHandler>();
    _craftWindow = GetComponent<CraftWindow>();
    _trashHolder = GetComponent<InventoryTrashHolder>();
    _containerManager = GetComponent<ContainerItemsManager>();
    _inventorySliderView = GetComponent<InventorySliderView>();
    _filter = GetComponent<InventoryFilter>();
    _dragHandler = GetComponent<InventoryDragHandler>();
    _clothes = GetComponent<::ClothesHandler>();
    if (auto* hub = GetComponentInParent<PlayerManager>()) hub->SetInventory(this);
}

void InventoryManager::OnEnable() { Subscribe(true); }

void InventoryManager::OnDisable() {
    Subscribe(false);
    StopListeningToSlider();
}

void InventoryManager::Subscribe(bool on) {
    auto bind = [this, on](auto& event, auto method) {
        if (on)
            event.Subscribe(this, method);
        else
            event.Unsubscribe(this, method);
    };
    if (auto* drag = _dragHandler.Get()) {
        bind(drag->OnInventoryChanged, &InventoryManager::OnInventoryChanged);
        bind(drag->OnStartDrag, &InventoryManager::OnStartDrag);
        bind(drag->OnFinishDrag, &InventoryManager::OnFinishDrag);
    }
    if (auto* filter = _filter.Get()) bind(filter->OnFilterChange, &InventoryManager::RefreshInventoryView);
    bind(InventoryView::OnOpenInventory, &InventoryManager::OnOpenInventory);
    bind(InventoryView::OnCloseInventory, &InventoryManager::OnCloseInventory);
    bind(InteractionHandler::OnOpenContainer, &InventoryManager::SetContainer);
    bind(Shop::OnOpenContainerEvent, &InventoryManager::SetContainer);
    bind(SpecialOffers::OnOpenContainerEvent, &InventoryManager::SetContainer);
    bind(ConstructionHandler::OnEnterConstructionMode, &InventoryManager::ClearActiveSlot);
    bind(ContextMenuView::OnRepairItemFromContext, &InventoryManager::OnRepairItemFromContext);
    bind(NativeIAPObject::OnBuyNativeIAP, &InventoryManager::UpdateNativeIAPWeightBonus);
    bind(KelvaroIapRewardHandler::OnPermanentWeightBonus, &InventoryManager::OnPermanentWeightBonus);
    bind(KelvaroIapRewardHandler::OnFirstOfferPermanentWeightBonus, &InventoryManager::OnFirstOfferPermanentWeightBonus);
    // The weight takes the advert's bonus first, so the load announced here already holds it.
    if (auto* weight = _weightHandler.Get()) {
        if (on) {
            AdditionalWeightBonus::OnAddAdditionalWeight.Subscribe(weight, &InventoryWeightHandler::OnRVWeightBonus);
            AdditionalWeightBonus::OnRemoveAdditionalWeight.Subscribe(weight, &InventoryWeightHandler::OnFinishRVWeightBonus);
        } else {
            AdditionalWeightBonus::OnAddAdditionalWeight.Unsubscribe(weight, &InventoryWeightHandler::OnRVWeightBonus);
            AdditionalWeightBonus::OnRemoveAdditionalWeight.Unsubscribe(weight, &InventoryWeightHandler::OnFinishRVWeightBonus);
        }
    }
    bind(AdditionalWeightBonus::OnAddAdditionalWeight, &InventoryManager::OnRVWeightBonus);
    bind(AdditionalWeightBonus::OnRemoveAdditionalWeight, &InventoryManager::OnFinishRVWeightBonus);
    if (on) {
        SaveSystem::OnPrepareToSave.Subscribe(this, ENGINE_METHOD(InventoryManager::OnPrepareSave));
        SaveSystem::OnLoadSave.Subscribe(this, ENGINE_METHOD(InventoryManager::OnLoadSave));
    } else {
        SaveSystem::OnPrepareToSave.Unsubscribe(this, &InventoryManager::OnPrepareSave);
        SaveSystem::OnLoadSave.Unsubscribe(this, &InventoryManager::OnLoadSave);
    }
}

// ----- small helpers -----------------------------------------------------------------------------

float InventoryManager::Load() const { return _weightHandler ? _weightHandler->WeightLoad() : 0.0f; }

void InventoryManager::RaiseThought(const std::string& key) { OnCallThought.Invoke(Localized(key.c_str())); }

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

float InventoryManager::SumWeight() const {
    float sum = 0.0f;
    for (const auto& slot : _items)
        if (!slot->IsEmpty()) sum += slot->Weight();
    // A lifted stack is still carried.
    if (const InventoryDragHandler* drag = _dragHandler.Get(); drag && drag->LiftedInventorySlot())
        sum += drag->MovingSlot()->Weight();
    return sum;
}

bool InventoryManager::IsLiftedLink(const SlotPtr& link) const {
    const InventoryDragHandler* drag = _dragHandler.Get();
    return link && drag && drag->LiftedInventorySlot() == link.get();
}

void InventoryManager::UpdateCraftReceipts() {
    if (auto* craft = _craftWindow.Get()) craft->UpdateReceipts();
}

bool InventoryManager::IsTutorialActive() const {
    const SaveSystem* saves = SaveSystem::Instance();
    return saves && saves->IsActiveTutorial();
}

int InventoryManager::FreePlaces() const {
    return static_cast<int>(std::count_if(_items.begin(), _items.end(), [](const SlotPtr& s) { return s->IsEmpty(); }));
}

// ----- adding and removing -----------------------------------------------------------------------

bool InventoryManager::Add(const Item* item, int count, float condition) {
    if (!item || count <= 0) return false;
    const SlotPtr held = TryToGetContainableItem(_items, item, false, 0.0f);
    if (held && item->IsStackable) {
        const float before = held->Weight();
        held->ChangeQuantity(count);
        AddWeight(held->Weight() - before);
        if (_isOpen) {
            const std::size_t number = static_cast<std::size_t>(GetSlotNumber(held.get()));
            if (number < _slots.size() && _slots[number] && isActiveAndEnabled())
                StartRoutine(KVQLibrary::PopScale(_slots[number]->transform(), 0.3f, true));
        }
    } else {
        // An item that does not stack takes a place per unit, as it is saved and loaded.
        const int places = item->IsStackable ? 1 : count;
        if (FreePlaces() < places) {
            engine::Log::Warning("[InventoryManager] no room for " + std::to_string(count) + " " + item->name +
                                 ": nothing stored");
            return false;
        }
        int left = places;
        for (auto& place : _items) {
            if (left == 0) break;
            if (!place->IsEmpty()) continue;
            place = std::make_shared<Slot>(item, item->IsStackable ? count : 1, condition);
            AddWeight(place->Weight());
            --left;
        }
        if (item->ItemType == ItemFilterType::VinylRecord) {
            const GameController* controller = GameController::Instance();
            SaveSystem* saves = SaveSystem::Instance();
            SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
            if (controller && slot && slot->Inventory) {
                int melody = -1;
                switch (controller->Scene()) {
                    case SceneNames::SCENE_03_1: melody = 0; break;
                    case SceneNames::SCENE_04: melody = 1; break;
                    case SceneNames::SCENE_05: melody = 2; break;
                    default: break;
                }
                if (melody >= 0) slot->Inventory->CollectedMelodies[static_cast<std::size_t>(melody)] = true;
            }
        }
    }

    OnChangeWeight.Invoke(Load());
    UpdateCraftReceipts();
    CheckStackableSlots();
    OnExchangeResource.Invoke(item, count);

    if (_isOpen) {
        RefreshInventoryView();
        return true;
    }
    UpdateHotbarView();
    UpdateActiveSlotView();
    if (item->ItemType == ItemFilterType::Ammunition) {
        const auto* ammo = dynamic_cast<const Weapon*>(item);
        // The stock was empty before these arrived.
        if (ammo && IsRanged(ammo->WeaponType) && GetAmmoCount(ammo->WeaponType) == count)
            OnClearEmptyBulletsRV.Invoke();
    }
    const float now = engine::Time::time();
    if (Load() >= 1.0f && now - _lastOverweightThoughtTime >= _config.DelayBetweenOverweightThought) {
        _lastOverweightThoughtTime = now;
        RaiseThought("Thought_OnStartOverWeight");
    }
    return true;
}

bool InventoryManager::TryToAdd(const Item* item, int quantity) {
    if (!item || quantity <= 0) return false;
    if (!HasFreeWeightToAdd(item, quantity)) return false;
    if (item->ItemType == ItemFilterType::Money) {
        OnGettingMoney.Invoke(quantity);
        RaiseThought("Thought_AboutShop");
        return true;
    }
    if (!AddFromVision(item, quantity, Slot::FullCondition)) {
        RaiseThought("Thought_NotEnoughSpaceInInventory");
        return false;
    }
    return true;
}

bool InventoryManager::AddFromVision(const Item* item, int count, float condition) {
    if (!Add(item, count, condition)) return false;
    if (!IsHandItemType(item)) return true;
    const auto* tool = dynamic_cast<const Tool*>(item);
    const auto* weapon = dynamic_cast<const Weapon*>(item);
    const bool kindOnHotbar = std::any_of(_hotbarItems.begin(), _hotbarItems.end(), [&](const SlotPtr& h) {
        const Item* held = h->Item();
        if (!held || held->ItemType != item->ItemType) return false;
        if (tool) {
            const auto* heldTool = dynamic_cast<const Tool*>(held);
            return heldTool && heldTool->ToolType == tool->ToolType;
        }
        const auto* heldWeapon = dynamic_cast<const Weapon*>(held);
        return weapon && heldWeapon && heldWeapon->WeaponType == weapon->WeaponType;
    });
    if (!kindOnHotbar) {
        if (const SlotPtr stored = TryToGetContainableItem(_items, item, false, 0.0f)) TakeActiveItem(stored);
    }
    return true;
}

bool InventoryManager::HasFreeWeightToAdd(const Item* item, int quantity) {
    if (!item) return false;
    const float current = _weightHandler ? _weightHandler->CurrentWeight() : SumWeight();
    if (_config.MaxInventoryWeight >= current + item->Weight * static_cast<float>(quantity)) return true;
    RaiseThought("Thought_NotEnoughSpaceInInventory");
    return false;
}

void InventoryManager::Remove(const Item* item, int count, bool isShowThought) {
    if (!item || count <= 0) return;
    int left = count;
    bool found = false;
    for (const auto& slot : _items) {
        if (left == 0) break;
        if (slot->Item() != item) continue;
        found = true;
        const int taken = std::min(left, slot->Quantity());
        const float before = slot->Weight();
        slot->ChangeQuantity(-taken);
        left -= taken;
        if (slot->Weight() < before) RemoveWeight(before - slot->Weight());
    }
    if (!found) return;
    // The item in hand may have been one of the units taken.
    if (HasActiveItem() && _activeItem->LinkedSlot() && _activeItem->LinkedSlot()->IsEmpty()) ClearHand();
    OnChangeWeight.Invoke(Load());
    UpdateCraftReceipts();
    RefreshInventoryView();
    if (isShowThought) OnExchangeResource.Invoke(item, -(count - left));
}

void InventoryManager::DeleteItem(const SlotPtr& deletedItem, int count) {
    if (!deletedItem || count <= 0) return;
    const SlotPtr target = deletedItem->LinkedSlot() ? deletedItem->LinkedSlot() : deletedItem;
    // A definition without an icon is misauthored: it is never deleted.
    if (target->IsEmpty() || target->Item()->Icon.empty()) return;
    const Item* item = target->Item();
    const int deleted = std::min(count, target->Quantity());
    OnExchangeResource.Invoke(item, -deleted);
    if (target->Quantity() > deleted) {
        RemoveWeight(item->Weight * static_cast<float>(deleted));
        target->ChangeQuantity(-deleted);
    } else {
        ClearItemFromPanels(target);
        RemoveWeight(target->Weight());
        target->Clear();
    }
    OnChangeWeight.Invoke(Load());
    UpdateCraftReceipts();
    CheckStackableSlots();
    CheckEmptySlots();
    RefreshInventoryView();
}

void InventoryManager::ClearItemFromPanels(const SlotPtr& deleted) {
    if (!deleted) return;
    const Item* item = deleted->Item();
    const float condition = deleted->Condition();
    for (const auto& hotbar : _hotbarItems)
        if (hotbar->Item() && hotbar->Item() == item && hotbar->Condition() == condition) hotbar->Clear();
    bool clothesChanged = false;
    for (const auto& place : _clothesSlots) {
        if (place->IsEmpty()) continue;
        const SlotPtr& link = place->LinkedSlot();
        if (link == deleted || !link || link->IsEmpty()) {
            place->Clear();
            clothesChanged = true;
        }
    }
    if (clothesChanged) NotifyEquippedClothesStateChanged();
    if (HasActiveItem()) {
        const SlotPtr& link = _activeItem->LinkedSlot();
        if (link == deleted || !link || link->IsEmpty()) {
            ClearHotbarItem(_activeItem);
            if (HasActiveItem()) ClearHand();
        }
    }
}

void InventoryManager::ClearHand() {
    _activeItem->Clear();
    _activeSlot.Reset();
    OnClearActiveSlot.Invoke();
}

void InventoryManager::DeleteToTrash(const SlotPtr& deletedItem, int count, bool needToConfirm) {
    if (!deletedItem || deletedItem->IsEmpty()) return;
    if (count > 1 && needToConfirm && _inventorySliderView) {
        _inventorySliderView->ShowPanel(deletedItem, GroupOperationTypes::Delete, deletedItem->Quantity());
        ListenToSlider(SliderRequest::Drop);
        return;
    }
    // Only what the bag took leaves the inventory: a refused drop keeps the stack where it was.
    if (AddItemToTrashHolder(deletedItem->Item(), count, deletedItem->Condition())) DeleteItem(deletedItem, count);
}

void InventoryManager::ConfirmDropping(const SlotPtr& slot, int count) {
    if (slot && !slot->IsEmpty() && AddItemToTrashHolder(slot->Item(), count, slot->Condition()))
        DeleteItem(slot, count);
    StopListeningToSlider();
}

void InventoryManager::CancelDropping() { StopListeningToSlider(); }

void InventoryManager::DeleteContainerStackToTrash(const SlotPtr& slot) {
    if (!slot || slot->IsEmpty()) return;
    if (slot->Quantity() > 1 && _inventorySliderView) {
        _inventorySliderView->ShowPanel(slot, GroupOperationTypes::Delete, slot->Quantity());
        ListenToSlider(SliderRequest::DropFromContainer);
        return;
    }
    ConfirmDroppingFromContainer(slot, slot->Quantity());
}

void InventoryManager::ConfirmDroppingFromContainer(const SlotPtr& slot, int count) {
    StopListeningToSlider();
    if (slot && !slot->IsEmpty()) {
        const int thrown = std::clamp(count, 0, slot->Quantity());
        if (thrown > 0 && AddItemToTrashHolder(slot->Item(), thrown, slot->Condition())) slot->ChangeQuantity(-thrown);
        // What the bag did not take goes back into the container.
        if (!slot->IsEmpty() && _dragHandler) _dragHandler->OnCancelTakingFromContainer();
    }
    UpdateContainerView();
}

void InventoryManager::CancelDroppingFromContainer() {
    StopListeningToSlider();
    if (_dragHandler) _dragHandler->OnCancelTakingFromContainer();
    UpdateContainerView();
}

bool InventoryManager::AddItemToTrashHolder(const Item* item, int count, float condition) {
    auto thrown = std::make_shared<Slot>(item, count, condition);
    if (_trashHolder && _trashHolder->TryToAddItem(thrown)) {
        UpdateWeight();
        OnAddToTrash.Invoke();
        return true;
    }
    engine::Log::Warning(engine::Format("[InventoryManager] Мешок не принял предметы {0}:{1}:{2}", item == nullptr,
                                        count, condition));
    return false;
}

void InventoryManager::AddOrDrop(const std::vector<Slot>& slots) {
    bool dropped = false;
    for (const Slot& slot : slots) {
        const Item* item = slot.Item();
        if (!item || slot.Quantity() <= 0) continue;
        // Add stores all or nothing: a stack needs its own stack or one free place, an item that
        // does not stack a place per unit, so the units that fit go in and only the rest drop.
        int stored = 0;
        if (item->IsStackable)
            stored = (TryToGetContainableItem(_items, item, false, 0.0f) || FreePlaces() > 0) ? slot.Quantity() : 0;
        else
            stored = std::min(slot.Quantity(), FreePlaces());
        if (stored > 0) Add(item, stored, slot.Condition());
        const int left = slot.Quantity() - stored;
        if (left <= 0) continue;
        if (_trashHolder && _trashHolder->TryToAddItem(std::make_shared<Slot>(item, left, slot.Condition()))) {
            dropped = true;
            continue;
        }
        engine::Log::Error(engine::Format("[InventoryManager] no room and no bag for {0} {1}: lost", left, item->name));
    }
    if (!dropped) return;
    RaiseThought("Thought_NotEnoughSpaceInInventory");
    if (!_isOpen) _trashHolder->OnCloseInventory();
}

// ----- the slider --------------------------------------------------------------------------------

void InventoryManager::ListenToSlider(SliderRequest request) {
    auto* slider = _inventorySliderView.Get();
    if (!slider) return;
    if (_sliderRequest == SliderRequest::None) {
        slider->OnConfirm.Subscribe(this, &InventoryManager::OnSliderConfirm);
        slider->OnCancel.Subscribe(this, &InventoryManager::OnSliderCancel);
    }
    _sliderRequest = request;
}

void InventoryManager::StopListeningToSlider() {
    if (_sliderRequest == SliderRequest::None) return;
    _sliderRequest = SliderRequest::None;
    if (auto* slider = _inventorySliderView.Get()) {
        slider->OnConfirm.Unsubscribe(this, &InventoryManager::OnSliderConfirm);
        slider->OnCancel.Unsubscribe(this, &InventoryManager::OnSliderCancel);
    }
}

void InventoryManager::OnSliderConfirm(const SlotPtr& slot, int count) {
    switch (_sliderRequest) {
        case SliderRequest::Drop: ConfirmDropping(slot, count); break;
        case SliderRequest::FromContainer: ConfirmAddFromContainer(slot, count); break;
        case SliderRequest::ToContainer: ConfirmAddToContainer(slot, count); break;
        case SliderRequest::DropFromContainer: ConfirmDroppingFromContainer(slot, count); break;
        case SliderRequest::None: break;
    }
}

void InventoryManager::OnSliderCancel() {
    switch (_sliderRequest) {
        case SliderRequest::Drop: CancelDropping(); break;
        case SliderRequest::FromContainer: CancelAddFromContainer(); break;
        case SliderRequest::ToContainer: CancelAddToContainer(); break;
        case SliderRequest::DropFromContainer: CancelDroppingFromContainer(); break;
        case SliderRequest::None: break;
    }
}

// ----- queries -----------------------------------------------------------------------------------

int InventoryManager::GetItemCount(const Item* item) const {
    int count = 0;
    for (const auto& slot : _items)
        if (item && slot->Item() == item) count += slot->Quantity();
    return count;
}

InventoryManager::SlotPtr InventoryManager::TryToGetContainableItem(const Slots& slots, const Item* item,
                                                                    bool useConditionCheck, float conditionToCheck) {
    for (const auto& slot : slots) {
        if (!slot || !item || slot->Item() != item) continue;
        if (useConditionCheck && slot->Condition() != conditionToCheck) continue;
        return slot;
    }
    return nullptr;
}

InventoryManager::SlotPtr InventoryManager::GetLinkedSlot(const Slot& activeSlot, bool withDebug) const {
    if (withDebug)
        engine::Log::Info("Get linked slot for " + std::string(engine::EnumName(activeSlot.SlotType())) + " " +
                          (activeSlot.Item() ? activeSlot.Item()->name : "null") + " " +
                          engine::Format("{0}", activeSlot.Condition()));
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (!activeSlot.Item() || _items[i]->Item() != activeSlot.Item()) continue;
        if (_items[i]->Condition() != activeSlot.Condition()) continue;
        if (withDebug) engine::Log::Info("Return #" + std::to_string(i));
        return _items[i];
    }
    if (withDebug) engine::Log::Info("Return null");
    return nullptr;
}

int InventoryManager::GetSlotNumber(const Slot* findSlot) const {
    for (std::size_t i = 0; i < _viewedItems.size(); ++i)
        if (_viewedItems[i].get() == findSlot) return static_cast<int>(i);
    return 0;
}

InventoryManager::SlotPtr InventoryManager::GetClosestSlot(float distance) const {
    return GetClosestSlot(distance, engine::Input::mousePosition());
}

InventoryManager::SlotPtr InventoryManager::GetClosestSlot(float distance, engine::Vector2 pointer) const {
    engine::Vector3 point{pointer.x, pointer.y, 0.0f};
    if (const auto* camera = _inventoryCamera.Get()) point = camera->ScreenToWorldPoint(point);
    constexpr float inf = std::numeric_limits<float>::infinity();
    // A hidden cell cannot be pointed at. A cell is measured from the centre of its rectangle (its
    // pivot is a corner), in screen pixels on the screen's canvas; the limit is in the canvas's own
    // units, so a tap reaches as far into a cell on a large screen as on a small one.
    auto distanceTo = [&](const engine::Ref<SlotView>& view) {
        const SlotView* v = view.Get();
        if (!v || !v->gameObject()->activeInHierarchy()) return inf;
        const engine::Vector3 position = v->transform()->position();
        engine::Vector2 at{position.x, position.y};
        float scale = 1.0f;
        if (const auto* rect = dynamic_cast<const engine::RectTransform*>(v->transform())) {
            at = rect->screenCenter();
            if (const engine::Canvas* canvas = rect->canvas(); canvas && canvas->scaleFactor() > 0.0f)
                scale = canvas->scaleFactor();
        }
        const float dx = (point.x - at.x) / scale;
        const float dy = (point.y - at.y) / scale;
        return dx * dx + dy * dy;
    };

    float d = inf;
    std::size_t c = 0;
    std::size_t index = 0;
    auto consider = [&](const engine::Ref<SlotView>& view) {
        const float at = distanceTo(view);
        if (at < d) {
            d = at;
            c = index;
        }
        ++index;
    };
    for (const auto& view : _slots) consider(view);
    for (const auto& view : _containerSlots) consider(view);
    for (const auto& view : _clothesViewSlots) consider(view);
    float e = inf;
    std::size_t h = 0;
    for (std::size_t i = 0; i < _hotbarSlots.size(); ++i) {
        const float at = distanceTo(_hotbarSlots[i]);
        if (at < e) {
            e = at;
            h = i;
        }
    }

    const float k = GlobalConstants::DRAGGED_HELP_DISTANCE;
    const bool tutorial = IsTutorialActive();
    if (d <= distance || e <= k * distance) {
        if (e >= d) {
            if (c < _slots.size()) return c < _viewedItems.size() ? _viewedItems[c] : nullptr;
            c -= _slots.size();
            if (c < _containerSlots.size()) {
                const Container* container = _container.Get();
                if (!container) return nullptr;
                if (c < container->Slots().size()) return container->Slots()[c];
                return std::make_shared<ContainerSlot>();
            }
            c -= _containerSlots.size();
            return c < _clothesSlots.size() ? _clothesSlots[c] : nullptr;
        }
        if (!tutorial && h < _hotbarItems.size()) return _hotbarItems[h];
    }
    if (!tutorial && distanceTo(_trashSlot) <= k * distance) return _trashItem;
    return nullptr;
}

// ----- the open container ------------------------------------------------------------------------

void InventoryManager::SetContainer(Container* container) {
    _container = container;
    UpdateContainerView();
}

void InventoryManager::TakeAllFromContainer() {
    Container* container = _container.Get();
    if (!container) return;
    std::vector<Slot> taken;
    const auto slots = container->Slots();
    for (const auto& slot : slots) {
        if (!slot || slot->IsEmpty()) continue;
        const Item* item = slot->Item();
        if (item->ItemType == ItemFilterType::Money) {
            OnGettingMoney.Invoke(slot->Quantity());
            taken.push_back(*slot);
            continue;
        }
        if (!HasFreeWeightToAdd(item, slot->Quantity())) continue;
        if (Add(item, slot->Quantity(), slot->Condition()))
            taken.push_back(*slot);
        else
            RaiseThought("Thought_NotEnoughSpaceInInventory");
    }
    for (const Slot& slot : taken) container->RemoveSlot(slot);
    RefreshInventoryView();
}

bool InventoryManager::TryToAddFromContainer(const SlotPtr& slot) {
    if (!slot || slot->IsEmpty()) return false;
    if (slot->Quantity() > 1 && _inventorySliderView) {
        _inventorySliderView->ShowPanel(slot, GroupOperationTypes::Move, slot->Quantity());
        ListenToSlider(SliderRequest::FromContainer);
        return true;
    }
    if (HasFreeWeightToAdd(slot->Item(), slot->Quantity())) {
        if (Add(slot->Item(), slot->Quantity(), slot->Condition())) return true;
        RaiseThought("Thought_NotEnoughSpaceInInventory");
    }
    if (_dragHandler) _dragHandler->OnCancelTakingFromContainer();
    return false;
}

void InventoryManager::ConfirmAddFromContainer(const SlotPtr& slot, int count) {
    if (slot && !slot->IsEmpty()) {
        const Item* item = slot->Item();
        const float condition = slot->Condition();
        engine::Log::Info(engine::Format("ConfirmAddFromContainer {0} x {1}", item->name, count));
        bool stored = false;
        if (HasFreeWeightToAdd(item, count)) {
            // The moved units keep their wear.
            stored = Add(item, count, condition);
            if (!stored) RaiseThought("Thought_NotEnoughSpaceInInventory");
        }
        if (stored) {
            slot->ChangeQuantity(-count);
            engine::Log::Info(engine::Format("Slot remains quantity: {0}", slot->Quantity()));
            if (slot->Quantity() > 0) {
                engine::Log::Info("Остаток возвращается в контейнер");
                if (_dragHandler) _dragHandler->OnCancelTakingFromContainer();
            }
        } else if (_dragHandler) {
            _dragHandler->OnCancelTakingFromContainer();
        }
    }
    StopListeningToSlider();
    UpdateContainerView();
}

void InventoryManager::CancelAddFromContainer() {
    StopListeningToSlider();
    if (_dragHandler) _dragHandler->OnCancelTakingFromContainer();
    UpdateContainerView();
}

bool InventoryManager::TryToAddToContainer(const SlotPtr& slot) {
    if (!slot || slot->IsEmpty()) return true;
    engine::Log::Info("TryToAddToContainer " + slot->Item()->name + ":" + engine::Format("{0}", slot->Condition()));
    if (slot->Quantity() <= 1 || !_inventorySliderView) {
        ConfirmAddToContainer(slot, slot->Quantity());
        return true;
    }
    const float weight = slot->Item()->Weight;
    int maximum = slot->Quantity();
    if (weight > 0.0f) {
        const float fits = std::trunc(FreeSpaceInContainer() / weight);
        maximum = std::clamp(static_cast<int>(std::max(fits, 0.0f)), 0, maximum);
    }
    _inventorySliderView->ShowPanel(slot, GroupOperationTypes::Move, maximum);
    ListenToSlider(SliderRequest::ToContainer);
    return true;
}

void InventoryManager::ConfirmAddToContainer(const SlotPtr& slot, int count) {
    engine::Log::Info("ConfirmAddToContainer " + std::to_string(count));
    if (slot && !slot->IsEmpty()) {
        const Item* item = slot->Item();
        const int quantity = slot->Quantity();
        const float condition = slot->Condition();
        if (_containerManager && _containerManager->CheckFreeSpaceForWeight(item->Weight * static_cast<float>(count))) {
            engine::Log::Info("Call AddToContainer count " + std::to_string(count));
            AddToContainer(Slot(item, count, condition));
            if (quantity - count > 0) {
                engine::Log::Info("Add back to inventory count " + std::to_string(quantity - count));
                // The units left behind keep their wear.
                Add(item, quantity - count, condition);
            }
            ClearItemFromPanels(slot);
        } else {
            if (_dragHandler) {
                _dragHandler->ReturnItemToOriginalSlot();
                _dragHandler->OnInventoryChanged.Invoke();
            }
            RaiseThought("Thought_NotEnoughSpaceInContainer");
        }
    }
    StopListeningToSlider();
}

void InventoryManager::CancelAddToContainer() {
    StopListeningToSlider();
    if (_dragHandler) {
        _dragHandler->ReturnItemToOriginalSlot();
        _dragHandler->OnInventoryChanged.Invoke();
    }
}

void InventoryManager::AddToContainer(const Slot& addedSlot) {
    if (_containerManager) _containerManager->AddSlot(ContainerSlot(addedSlot.Item(), addedSlot.Quantity(), addedSlot.Condition()));
    UpdateContainerView();
}

void InventoryManager::ReplaceSlot(const SlotPtr& slot) {
    if (slot && !slot->IsEmpty()) {
        const SlotTypes type = slot->SlotType();
        if (type == SlotTypes::Container) {
            Container* container = _container.Get();
            if (container && HasFreeWeightToAdd(slot->Item(), slot->Quantity())) {
                if (Add(slot->Item(), slot->Quantity(), slot->Condition()))
                    container->RemoveExactSlot(slot.get());
                else
                    RaiseThought("Thought_NotEnoughSpaceInInventory");
            }
        } else if (type != SlotTypes::Hotbar && type != SlotTypes::Clothes) {
            if (!CheckContainerIsPlaceable()) {
                RaiseThought("Thought_CantPlaceInShopContainer");
            } else if (!HaveFreeSpaceInContainer(slot->Weight())) {
                RaiseThought("Thought_NotEnoughSpaceInContainer");
            } else {
                AddToContainer(*slot);
                DeleteItem(slot, slot->Quantity());
            }
        }
    }
    RefreshInventoryView();
}

void InventoryManager::UseAfterAddFromContainer(const Item* item, float condition) {
    if (const SlotPtr slot = TryToGetContainableItem(_items, item, true, condition)) _usage->Use(slot);
}

float InventoryManager::FreeSpaceInContainer() const { return _containerManager ? _containerManager->GetFreeSpace() : 0.0f; }

bool InventoryManager::HaveFreeSpaceInContainer(float weight) const {
    return _containerManager && _containerManager->CheckFreeSpaceForWeight(weight);
}

bool InventoryManager::CheckContainerIsPlaceable() const {
    return _containerManager && _containerManager->CheckContainerIsPlaceable();
}

bool InventoryManager::IsWorkWithContainer() const { return _containerManager && _containerManager->IsContainerOpen(); }

// ----- wear of stored items ----------------------------------------------------------------------

void InventoryManager::WearStoredItem(const SlotPtr& slot, float loss, float soonBreakLimit) {
    const Item* item = slot->Item();
    slot->ChangeCondition(-loss);
    if (slot->Condition() > 0.0f) {
        if (slot->Condition() <= soonBreakLimit) TryShowToolSoonBreakThought(item);
    } else {
        ShowToolThought(item, "Thought_ToolBreak");
        DeleteItem(slot, 1);
    }
    RefreshInventoryView();
}

void InventoryManager::DecreaseConditionOfItem(const Item* item, float conditionLoss) {
    if (const SlotPtr slot = TryToGetContainableItem(_items, item, false, 0.0f))
        WearStoredItem(slot, conditionLoss, ConditionSoonBreak);
}

void InventoryManager::DecreaseKnifeConditionOnCraft(int conditionLoss) {
    for (const auto& slot : _items) {
        const auto* weapon = dynamic_cast<const Weapon*>(slot->Item());
        if (!weapon || weapon->WeaponType != WeaponTypes::Knife) continue;
        WearStoredItem(slot, static_cast<float>(conditionLoss), KnifeConditionSoonBreak);
        return;
    }
}

void InventoryManager::TryShowToolSoonBreakThought(const Item* item) {
    if (!item) return;
    const float now = engine::Time::time();
    if (now - _lastTimeShowToolSoonBreakThought < _config.DelayBetweenToolSoonBreakThought) return;
    _lastTimeShowToolSoonBreakThought = now;
    ShowToolThought(item, "Thought_ToolSoonBreak");
}

// ----- hotbar and hand ---------------------------------------------------------------------------

void InventoryManager::TakeActiveItem(const SlotPtr& activeTool) {
    if (!activeTool || activeTool == _activeItem || activeTool->IsEmpty()) return;
    auto hand = std::make_shared<Slot>();
    hand->AddLinkedItem(activeTool->Item(), activeTool->Quantity(), activeTool->Condition(), activeTool);
    _activeItem = hand;

    int index = -1;
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
        if (_hotbarItems[i]->Item() == hand->Item() && _hotbarItems[i]->Condition() == hand->Condition()) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        const SlotPtr free = GetFreeSlotInHotbar();
        if (free) {
            const int freeNumber = GetFreeHotbarSlotNumber();
            SetDefiniteHotbarSlot(free, hand, activeTool);
            // A tool or weapon was taken in hand again from its new hotbar place.
            if (IsHandItemType(hand->Item())) {
                RefreshInventoryView();
                return;
            }
            index = freeNumber;
        } else {
            index = 0;
        }
    }
    if (static_cast<std::size_t>(index) < _hotbarSlots.size()) _activeSlot = _hotbarSlots[static_cast<std::size_t>(index)];
    if (static_cast<std::size_t>(index) < _hotbarItems.size()) _activeSlotNumber = index;
    AnnounceActiveItem(index);
    RefreshInventoryView();
}

void InventoryManager::AnnounceActiveItem(int hotbarIndex) {
    const Item* item = _activeItem->Item();
    if (const auto* tool = dynamic_cast<const Tool*>(item)) {
        CheckRepair(hotbarIndex);
        OnClearEmptyBulletsRV.Invoke();
        OnGettingTool.Invoke(tool->ToolType);
    } else if (const auto* weapon = dynamic_cast<const Weapon*>(item)) {
        if (IsRanged(weapon->WeaponType) && GetAmmoCount(weapon->WeaponType) == 0) {
            OnClearRepairRV.Invoke();
            OnNeedBullets.Invoke(weapon->WeaponType, hotbarIndex);
        } else {
            CheckRepair(hotbarIndex);
        }
        OnGettingWeapon.Invoke(weapon);
    }
}

void InventoryManager::CheckRepair(int hotbarIndex) {
    const Item* item = _activeItem->Item();
    if (item && item->HasCondition && _activeItem->Condition() < ConditionToAskRepair)
        OnNeedRepair.Invoke(hotbarIndex);
    else
        OnClearRepairRV.Invoke();
}

void InventoryManager::SetDefiniteHotbarSlot(const SlotPtr& hotbarSlot, const SlotPtr& addedSlot,
                                             const SlotPtr& linkedSlot) {
    if (!hotbarSlot || !addedSlot) return;
    hotbarSlot->AddLinkedItem(addedSlot->Item(), addedSlot->Quantity(), addedSlot->Condition(), linkedSlot);
    if (IsHandItemType(addedSlot->Item())) TakeActiveItem(hotbarSlot);
}

InventoryManager::SlotPtr InventoryManager::GetFreeSlotInHotbar() const {
    if (_hotbarItems.empty()) return nullptr;
    return _hotbarItems[static_cast<std::size_t>(GetFreeHotbarSlotNumber())];
}

int InventoryManager::GetFreeHotbarSlotNumber() const {
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i)
        if (_hotbarItems[i]->IsEmpty()) return static_cast<int>(i);
    return 0;
}

bool InventoryManager::CheckHotbarContainsItem(const Item* item) const {
    return item && std::any_of(_hotbarItems.begin(), _hotbarItems.end(), [item](const SlotPtr& h) { return h->Item() == item; });
}

void InventoryManager::UseHotbarItem(int hotbarNumber) {
    if (IsTutorialActive()) return;
    if (engine::Time::time() - _lastShotTime < _config.ShotDelay) return;
    if (hotbarNumber < 0 || static_cast<std::size_t>(hotbarNumber) >= _hotbarItems.size()) return;
    const auto number = static_cast<std::size_t>(hotbarNumber);
    for (std::size_t i = 0; i < _hotbarSlots.size(); ++i)
        if (auto* view = _hotbarSlots[i].Get()) view->UpdateChoosenState(i == number);
    const SlotPtr& slot = _hotbarItems[number];
    if (slot->IsEmpty())
        ClearActiveSlot();
    else if (!_usage->Use(slot))
        return;
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    if (number < _hotbarSlots.size() && _hotbarSlots[number] && isActiveAndEnabled())
        StartRoutine(KVQLibrary::PopScale(_hotbarSlots[number]->transform(), 0.2f, true));
}

void InventoryManager::UpdateActiveHotbarItem(const Item* item) {
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
        const bool holds = item && _hotbarItems[i]->Item() == item;
        if (i < _hotbarSlots.size())
            if (auto* view = _hotbarSlots[i].Get()) view->UpdateChoosenState(holds);
        if (holds) _usage->Use(_hotbarItems[i]);
    }
}

void InventoryManager::ClearActiveSlot() {
    if (HasActiveItem()) ClearHand();
}

void InventoryManager::ClearHotbarItem(const SlotPtr& clearedSlot) {
    if (!clearedSlot || !HasActiveItem() || _activeItem->Item() != clearedSlot->Item()) return;
    const Item* item = clearedSlot->Item();
    for (const auto& hotbar : _hotbarItems) {
        if (hotbar->Item() != item) continue;
        hotbar->Clear();
        break;
    }
    ClearHand();
}

bool InventoryManager::TryToChangeActiveSlotCondition(float value) {
    if (!HasActiveItem()) return false;
    const SlotPtr linked = _activeItem->LinkedSlot();
    if (!linked || linked->IsEmpty()) return false;
    const Item* item = _activeItem->Item();
    linked->ChangeCondition(value);
    _activeItem->UpdateConditionFromLinkedSlot();
    if (linked->Condition() <= 0.0f) {
        ShowToolThought(item, "Thought_ToolBreak");
        DeleteItem(linked, 1);
        if (HasActiveItem()) ClearHotbarItem(_activeItem);
        if (HasActiveItem()) ClearHand();
        return true;
    }
    if (_isOpen) {
        RefreshInventoryView();
    } else {
        UpdateHotbarView();
        UpdateActiveSlotView();
    }
    if (_activeItem->Condition() <= ConditionSoonBreak) {
        TryShowToolSoonBreakThought(item);
        OnSoonBreak.Invoke(item);
        for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
            if (_hotbarItems[i]->Item() != item || _hotbarItems[i]->Condition() != _activeItem->Condition()) continue;
            OnNeedRepair.Invoke(static_cast<int>(i));
            break;
        }
    }
    return false;
}

void InventoryManager::OnEmptyBullet(WeaponTypes weaponType) {
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
        const Item* item = _hotbarItems[i]->Item();
        const auto* weapon = dynamic_cast<const Weapon*>(item);
        if (!weapon || item->ItemType != ItemFilterType::Weapon || weapon->WeaponType != weaponType) continue;
        OnNeedBullets.Invoke(weaponType, static_cast<int>(i));
        return;
    }
}

void InventoryManager::OnShot(WeaponTypes) { _lastShotTime = engine::Time::time(); }

void InventoryManager::SetSlotToHotbarTutorial(const Item* item, int quantity, float condition, const SlotPtr& linked) {
    if (!_hotbarItems.empty()) _hotbarItems[0]->AddLinkedItem(item, quantity, condition, linked);
}

bool InventoryManager::IsOverweightLongerThan(float delay) const {
    return engine::Time::time() - _lastOverweightThoughtTime >= delay;
}

// ----- clothes -----------------------------------------------------------------------------------

void InventoryManager::WearClothItem(const SlotPtr& wearedClothSlot, bool shouldUpdateView, bool isInitialWear) {
    if (!wearedClothSlot || wearedClothSlot->IsEmpty()) return;
    const Item* item = wearedClothSlot->Item();
    const auto* cloth = dynamic_cast<const Cloth*>(item);
    if (!cloth || item->ItemType != ItemFilterType::Cloth) return;
    const auto place = static_cast<std::size_t>(cloth->Type);
    if (place >= _clothesSlots.size()) return;
    _clothesSlots[place]->AddLinkedItem(item, wearedClothSlot->Quantity(), wearedClothSlot->Condition(), wearedClothSlot);
    NotifyEquippedClothesStateChanged();
    if (shouldUpdateView) RefreshInventoryView();
    if (!isInitialWear) OnWearCloth.Invoke();
}

bool InventoryManager::IsClothSlot(const Slot* slot, ClothTypes type) const {
    const auto place = static_cast<std::size_t>(type);
    return slot && place < _clothesSlots.size() && _clothesSlots[place].get() == slot;
}

void InventoryManager::NotifyEquippedClothesStateChanged() {
    if (auto* clothes = _clothes.Get()) clothes->UpdateClothes(_clothesSlots);
}

// ----- the screen --------------------------------------------------------------------------------

void InventoryManager::RefreshInventoryView() {
    int lastFilled = -1;
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (!_items[i]->IsEmpty()) lastFilled = static_cast<int>(i);
    const InventoryCellSizeData entry = _config.GetInventoryCellSize(lastFilled);
    if (!(entry == _lastUsedCellSize)) {
        if (auto* grid = _gridGroup.Get()) {
            grid->SetEnabled(true);
            grid->SetCellSize({static_cast<float>(entry.Size), static_cast<float>(entry.Size)});
            grid->SetSpacing({static_cast<float>(entry.OffsetX), static_cast<float>(entry.OffsetY)});
        }
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (auto* view = _slots[i].Get()) view->gameObject()->SetActive(static_cast<int>(i) < entry.AmountToApplySize);
        _lastUsedCellSize = entry;
        if (_gridGroup && isActiveAndEnabled()) {
            engine::Ref<engine::GridLayoutGroup> grid = _gridGroup;
            // The cells are placed once; the layout stays off so that drags can move them.
            StartRoutine(KVQLibrary::DelayedCall(
                [grid] {
                    if (auto* g = grid.Get()) g->SetEnabled(false);
                },
                GlobalConstants::DELAY_02));
        }
    }
    UpdateViewedItems();
    for (std::size_t i = 0; i < _slots.size() && i < _viewedItems.size(); ++i)
        if (auto* view = _slots[i].Get()) view->UpdateView(_viewedItems[i], false, false);
    UpdateWeight();
    UpdateHotbarView();
    UpdateClothSlotsView();
    UpdateActiveSlotView();
    if (IsWorkWithContainer()) UpdateContainerView();
}

void InventoryManager::UpdateViewedItems() { _viewedItems = _filter ? _filter->GetFilteredItems(_items) : _items; }

void InventoryManager::CheckEmptySlots() {
    MoveFilledToFront(_items, [](const SlotPtr& hole) { hole->Clear(); });
}

void InventoryManager::CheckStackableSlots() {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        const Item* item = _items[i]->Item();
        if (!item || !item->IsStackable) continue;
        for (std::size_t j = i + 1; j < _items.size(); ++j) {
            if (_items[j]->Item() != item) continue;
            _items[i]->ChangeQuantity(_items[j]->Quantity());
            _items[j]->Clear();
        }
    }
}

void InventoryManager::UpdateWeight() {
    const float sum = SumWeight();
    if (sum == _lastCalculatingWeight) return;
    _lastCalculatingWeight = sum;
    if (_weightHandler) _weightHandler->UpdateWeight(sum);
    OnChangeWeight.Invoke(Load());
}

void InventoryManager::UpdateHotbarView() {
    for (std::size_t i = 0; i < _hotbarItems.size(); ++i) {
        const SlotPtr& hotbar = _hotbarItems[i];
        if (hotbar->Item() && !IsLiftedLink(hotbar->LinkedSlot())) {
            const SlotPtr& link = hotbar->LinkedSlot();
            if (!link || link->IsEmpty() || link->Quantity() == 0 || link->Condition() <= 0.0f) {
                hotbar->Clear();
            } else {
                hotbar->UpdateConditionFromLinkedSlot();
                hotbar->UpdateQuantityFromLinkedSlot();
            }
        }
        if (i < _ammoPanels.size()) {
            if (auto* panel = _ammoPanels[i].Get()) {
                const auto* weapon = dynamic_cast<const Weapon*>(hotbar->Item());
                if (weapon && weapon->ItemType == ItemFilterType::Weapon && IsRanged(weapon->WeaponType)) {
                    panel->Show();
                    panel->UpdateView(weapon->WeaponType, static_cast<int>(i));
                } else {
                    panel->Hide();
                }
            }
        }
        if (i < _hotbarSlots.size())
            if (auto* view = _hotbarSlots[i].Get()) view->UpdateView(hotbar, false, view->IsChosen());
    }
}

void InventoryManager::UpdateClothSlotsView() {
    bool dropped = false;
    for (std::size_t t = 0; t < _clothesSlots.size(); ++t) {
        ClothSlot& place = *_clothesSlots[t];
        const bool lifted = IsLiftedLink(place.LinkedSlot());
        // A garment no longer stored (or never found at a load) warms nobody.
        if (!lifted && !place.IsEmpty() && (!place.LinkedSlot() || place.LinkedSlot()->IsEmpty())) {
            place.Clear();
            dropped = true;
        }
        if (!lifted) place.UpdateConditionFromLinkedSlot();
        if (auto* view = _clothesViewSlots[t].Get()) view->UpdateView(_clothesSlots[t]);
    }
    if (dropped) NotifyEquippedClothesStateChanged();
}

void InventoryManager::UpdateActiveSlotView() {
    auto* view = _activeSlot.Get();
    if (!view || !HasActiveItem()) return;
    if (!IsLiftedLink(_activeItem->LinkedSlot())) _activeItem->UpdateConditionFromLinkedSlot();
    view->UpdateView(_activeItem, false, true);
}

void InventoryManager::UpdateContainerView() {
    const Container* container = _container.Get();
    if (!container || !IsWorkWithContainer()) return;
    const auto& slots = container->Slots();
    for (std::size_t i = 0; i < _containerSlots.size(); ++i)
        if (auto* view = _containerSlots[i].Get()) view->UpdateView(i < slots.size() ? SlotPtr(slots[i]) : nullptr);
}

void InventoryManager::RedrawViewsOf(const SlotPtr& slot) {
    if (!slot) return;
    auto redraw = [&](const engine::Ref<SlotView>& ref) {
        SlotView* view = ref.Get();
        if (view && view->ShownSlot() == slot) view->UpdateView(slot, false, view->IsChosen());
    };
    for (const auto& view : _slots) redraw(view);
    for (const auto& view : _hotbarSlots) redraw(view);
    for (const auto& view : _containerSlots) redraw(view);
    for (const auto& view : _clothesViewSlots) redraw(view);
}

void InventoryManager::UpdateRepairableSlots(ItemFilterType itemType) {
    for (std::size_t i = 0; i < _slots.size() && i < _viewedItems.size(); ++i) {
        SlotView* view = _slots[i].Get();
        const SlotPtr& shown = _viewedItems[i];
        if (!view || shown->IsEmpty()) continue;
        const Item* item = shown->Item();
        const bool damaged = shown->Condition() < Slot::FullCondition;
        if (itemType == ItemFilterType::Instrument && _knife && item == _knife)
            view->UpdateView(shown, true, damaged);
        else
            view->UpdateView(shown, item->ItemType == itemType && damaged, false);
    }
}

engine::Vector3 InventoryManager::GetCharacterPosition() const {
    const auto* zone = _characterZone.Get();
    return zone ? zone->position() : engine::Vector3{};
}

engine::Vector3 InventoryManager::GetSlotWithItemPosition(const Item* item) const {
    for (std::size_t i = 0; i < _slots.size() && i < _viewedItems.size(); ++i) {
        if (!item || _viewedItems[i]->Item() != item) continue;
        if (const auto* view = _slots[i].Get()) return view->transform()->localPosition();
    }
    return {};
}

// ----- saving and loading ------------------------------------------------------------------------

int InventoryManager::SavedActiveSlotNumber() const {
    if (_activeSlotNumber < 0 || static_cast<std::size_t>(_activeSlotNumber) >= _hotbarItems.size()) return -1;
    // The record keeps only filled hotbar places: the index is where the stack lands in it.
    if (_hotbarItems[static_cast<std::size_t>(_activeSlotNumber)]->IsEmpty()) return -1;
    const Slots before(_hotbarItems.begin(), _hotbarItems.begin() + _activeSlotNumber);
    return static_cast<int>(ContainerData(before).Items.size());
}

void InventoryManager::OnPrepareSave() {
    // Before this scene's load the grid holds nothing of the game: writing it would wipe the slot.
    if (!_hasLoaded) return;
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot || !slot->Inventory) return;
    // The copies are saved by value and found again by item and condition: bring them up to date
    // with their stacks, or a copy that missed a change would not find its stack after the load.
    UpdateHotbarView();
    UpdateClothSlotsView();
    slot->Inventory->SaveInventory(_items, _hotbarItems, _clothesSlots, SavedActiveSlotNumber());
}

void InventoryManager::OnLoadSave(SaveData& data) {
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!slot || !slot->Inventory) return;
    InventorySaveData& record = *slot->Inventory;
    LoadInventoryItems(record);
    LoadHotbarItems(record);
    LoadClothesItems(record);
    CheckToAddInitialItems(data, record);
    LoadActiveItem(record);
    NotifyEquippedClothesStateChanged();
    ApplyOfferBonuses(data);
    RefreshInventoryView();
    if (auto* craft = _craftWindow.Get()) {
        craft->Init();
        craft->UpdateReceipts();
    }
    if (_weightHandler && data.IAP) _weightHandler->OnNativeWeightBonus(data.IAP->NativeWeightBonus);
    if (_weightHandler) _weightHandler->UpdateWeight(_weightHandler->CurrentWeight());
    OnChangeWeight.Invoke(Load());
    _hasLoaded = true;
}

void InventoryManager::LoadInventoryItems(const InventorySaveData& record) {
    InventorySaveData::LoadSlots<Slot>(record.Inventory, _items);
    const std::size_t loaded = std::min(record.Inventory.Items.size(), _items.size());
    for (std::size_t i = 0; i < loaded; ++i) AddWeight(_items[i]->Weight());
}

void InventoryManager::LoadHotbarItems(const InventorySaveData& record) {
    InventorySaveData::LoadSlots<HotbarSlot>(record.Hotbar, _hotbarItems);
    const std::size_t loaded = std::min(record.Hotbar.Items.size(), _hotbarItems.size());
    for (std::size_t i = 0; i < loaded; ++i)
        if (const SlotPtr link = GetLinkedSlot(*_hotbarItems[i], false)) _hotbarItems[i]->AddLinkedSlot(link);
}

void InventoryManager::LoadClothesItems(const InventorySaveData& record) {
    _clothesSlots = record.LoadClothes();
    for (auto& place : _clothesSlots)
        if (const SlotPtr link = GetLinkedSlot(*place, false)) place->AddLinkedSlot(link);
}

void InventoryManager::CheckToAddInitialItems(SaveData& data, InventorySaveData& record) {
    if (record.IsInitialItemsAdded) return;
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    const bool isTutorialCompleted = slot && slot->Tutorial && slot->Tutorial->IsTutorialCompleted;
    if (isTutorialCompleted) engine::Log::Info("Add skip items");
    const StartInventoryItemsSettings& preset = isTutorialCompleted ? _presetSkipTutorial : _presetForTutorial;
    for (std::size_t j = 0; j < preset.AddedItems.size() && j < _items.size(); ++j) {
        const Slot& entry = preset.AddedItems[j];
        _items[j] = std::make_shared<Slot>(entry.Item(), entry.Quantity(), entry.Condition());
        AddWeight(_items[j]->Weight());
        if (entry.Item() && entry.Item()->ItemType == ItemFilterType::Cloth)
            WearClothItem(_items[j], false, !isTutorialCompleted);
    }
    record.IsInitialItemsAdded = true;
}

void InventoryManager::LoadActiveItem(const InventorySaveData& record) {
    _activeSlotNumber = record.GetActiveSlotNumber(static_cast<int>(_hotbarItems.size()));
    if (_activeSlotNumber < 0) return;
    const SlotPtr& hotbar = _hotbarItems[static_cast<std::size_t>(_activeSlotNumber)];
    // A saved hotbar stack that matches nothing stored is dropped by the refresh: not taken in hand.
    if (hotbar->IsEmpty() || !hotbar->LinkedSlot()) return;
    TakeActiveItem(hotbar);
}

void InventoryManager::ApplyOfferBonuses(const SaveData& data) {
    if (!_weightHandler || !data.IAP) return;
    const InAppData& iap = *data.IAP;
    if (iap.SpecialOffers.BuyingOffers.size() > 1 && iap.SpecialOffers.BuyingOffers[1])
        _weightHandler->OnPermanentWeightBonus(iap.SpecialOffers.PermanentWeightSize);
    if (iap.StarterOffers.BuyingOffers.size() > 1 && iap.StarterOffers.BuyingOffers[1])
        _weightHandler->OnFirstOfferPermanentWeightBonus(iap.StarterOffers.PermanentWeightSize);
}

// ----- reactions ---------------------------------------------------------------------------------

void InventoryManager::OnRVWeightBonus(float) { OnChangeWeight.Invoke(Load()); }

void InventoryManager::OnFinishRVWeightBonus() { OnChangeWeight.Invoke(Load()); }

void InventoryManager::OnPermanentWeightBonus(float value) {
    if (_weightHandler) _weightHandler->OnPermanentWeightBonus(value);
    RecountAfterBonus();
}

void InventoryManager::OnFirstOfferPermanentWeightBonus(float value) {
    if (_weightHandler) _weightHandler->OnFirstOfferPermanentWeightBonus(value);
    RecountAfterBonus();
}

void InventoryManager::RecountAfterBonus() {
    _lastCalculatingWeight = SumWeight();
    if (_weightHandler) _weightHandler->UpdateWeight(_lastCalculatingWeight);
    OnChangeWeight.Invoke(Load());
}

void InventoryManager::UpdateNativeIAPWeightBonus() {
    const SaveSystem* saves = SaveSystem::Instance();
    const SaveData* data = saves ? saves->Data() : nullptr;
    if (_weightHandler && data && data->IAP) _weightHandler->OnNativeWeightBonus(data->IAP->NativeWeightBonus);
}

void InventoryManager::OnOpenInventory() {
    _isOpen = true;
    RefreshInventoryView();
    if (auto* craft = _craftWindow.Get()) craft->UpdateConditions();
}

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

void InventoryManager::OnInventoryChanged() {
    NotifyEquippedClothesStateChanged();
    RefreshInventoryView();
}

void InventoryManager::OnRepairItemFromContext() {
    NotifyEquippedClothesStateChanged();
    RefreshInventoryView();
}

void InventoryManager::OnRepairByRewarded(float repair) { TryToChangeActiveSlotCondition(repair); }
