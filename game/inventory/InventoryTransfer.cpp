/*
 * Moves item stacks out of the inventory grid into the dropped-items bag or the open container,
 * and brings them back from the container. A move either runs at once or opens the quantity
 * slider, and then _sliderRequest remembers which move the answer belongs to. OnSliderConfirm and
 * OnSliderCancel route that answer to the matching Confirm or Cancel method, which also ends the
 * listening. Drops take units off their source only after the bag has accepted them, while refused
 * or cancelled drags are undone through _dragHandler.
 */
#include "game/inventory/InventoryManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/inventory/ContainerSlot.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ItemUsageController.h"
#include "game/monetisation/Shop.h"

// InventoryManager: moves out of the grid: into the dropped-items bag and to and from the open container, with the quantity slider's answer.

void InventoryManager::DeleteToTrash(const SlotPtr& deletedItem, int count, bool needToConfirm) {
    if (!deletedItem || deletedItem->IsEmpty()) return;
    // The count only decides whether to ask. The slider is opened with the whole stack, so a count
    // of 2 on a stack of 10 still offers 10, and nothing is removed until ConfirmDropping gets the
    // answer.
    if (count > 1 && needToConfirm && _inventorySliderView) {
        _inventorySliderView->ShowPanel(deletedItem, GroupOperationTypes::Delete, deletedItem->Quantity());
        ListenToSlider(SliderRequest::Drop);
        return;
    }
    // Only what the bag took leaves the inventory: a refused drop keeps the stack where it was.
    if (AddItemToTrashHolder(deletedItem->Item(), count, deletedItem->Condition())) DeleteItem(deletedItem, count);
}

// The slot is checked again because it may have changed while the slider was open. Listening ends
// even when nothing was dropped, so a later answer is not taken for this drop.
void InventoryManager::ConfirmDropping(const SlotPtr& slot, int count) {
    if (slot && !slot->IsEmpty() && AddItemToTrashHolder(slot->Item(), count, slot->Condition()))
        DeleteItem(slot, count);
    StopListeningToSlider();
}

void InventoryManager::CancelDropping() { StopListeningToSlider(); }

void InventoryManager::DeleteContainerStackToTrash(const SlotPtr& slot) {
    if (!slot || slot->IsEmpty()) return;
    // A single unit, or any stack when there is no slider, skips the question and goes to the
    // confirm step with its full quantity.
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
        // The answer is held to what the slot has now: with 5 units left, a count of 8 throws 5
        // and a count of -1 throws none.
        const int thrown = std::clamp(count, 0, slot->Quantity());
        if (thrown > 0 && AddItemToTrashHolder(slot->Item(), thrown, slot->Condition())) slot->ChangeQuantity(-thrown);
        // What the bag did not take goes back into the container.
        if (!slot->IsEmpty() && _dragHandler) _dragHandler->OnCancelTakingFromContainer();
    }
    UpdateContainerView();
}

// Nothing has left the slot yet, so cancelling only has to put the dragged stack back and redraw
// the container.
void InventoryManager::CancelDroppingFromContainer() {
    StopListeningToSlider();
    if (_dragHandler) _dragHandler->OnCancelTakingFromContainer();
    UpdateContainerView();
}

bool InventoryManager::AddItemToTrashHolder(const Item* item, int count, float condition) {
    // The bag gets a slot of its own, so later changes to the inventory's slot do not reach the
    // thrown units.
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

// Stores what fits and gathers the rest in the bag. For 5 units that do not stack and 3 free
// places, 3 are added and 2 go to the bag; a stackable 5 with one free place is stored whole.
void InventoryManager::AddOrDrop(const std::vector<Slot>& slots) {
    bool dropped = false;
    // FreePlaces() is read anew for each slot, so the places taken by earlier slots are counted
    // for the later ones.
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
    // The thought is raised once after the loop, however many stacks were dropped.
    if (!dropped) return;
    RaiseThought("Thought_NotEnoughSpaceInInventory");
    // With the screen closed there is no closing ahead to throw the bag, so it is thrown here. The
    // holder is known to exist, since dropped is set only after it accepted something.
    if (!_isOpen) _trashHolder->OnCloseInventory();
}

void InventoryManager::ListenToSlider(SliderRequest request) {
    auto* slider = _inventorySliderView.Get();
    if (!slider) return;
    // The handlers are subscribed only on the way out of None. A second request before the first
    // is answered just replaces the kind, so one answer does not run the handler twice.
    if (_sliderRequest == SliderRequest::None) {
        slider->OnConfirm.Subscribe(this, &InventoryManager::OnSliderConfirm);
        slider->OnCancel.Subscribe(this, &InventoryManager::OnSliderCancel);
    }
    _sliderRequest = request;
}

void InventoryManager::StopListeningToSlider() {
    if (_sliderRequest == SliderRequest::None) return;
    // The request is cleared even if the slider is already gone; otherwise the next ListenToSlider
    // would see an open request and not subscribe.
    _sliderRequest = SliderRequest::None;
    if (auto* slider = _inventorySliderView.Get()) {
        slider->OnConfirm.Unsubscribe(this, &InventoryManager::OnSliderConfirm);
        slider->OnCancel.Unsubscribe(this, &InventoryManager::OnSliderCancel);
    }
}

// Each routed method resets _sliderRequest itself, so an answer is used once. A new SliderRequest
// value needs a case here and in OnSliderCancel.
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

void InventoryManager::SetContainer(Container* container) {
    _container = container;
    UpdateContainerView();
}

void InventoryManager::TakeAllFromContainer() {
    Container* container = _container.Get();
    if (!container) return;
    // Holds copies of the stacks that were taken. They are removed after the loop, so the
    // container does not change while its slots are being walked.
    std::vector<Slot> taken;
    const auto slots = container->Slots();
    for (const auto& slot : slots) {
        if (!slot || slot->IsEmpty()) continue;
        const Item* item = slot->Item();
        // Money takes no place or weight in the grid: its amount is announced through the event
        // and the stack is removed without calling Add.
        if (item->ItemType == ItemFilterType::Money) {
            OnGettingMoney.Invoke(slot->Quantity());
            taken.push_back(*slot);
            continue;
        }
        // A stack that is too heavy stays in the container whole, and the loop goes on, so a
        // lighter stack further down can still be taken.
        if (!HasFreeWeightToAdd(item, slot->Quantity())) continue;
        if (Add(item, slot->Quantity(), slot->Condition()))
            taken.push_back(*slot);
        else
            RaiseThought("Thought_NotEnoughSpaceInInventory");
    }
    for (const Slot& slot : taken) container->RemoveSlot(slot);
    RefreshInventoryView();
}

// True means the stack was added or the slider was opened, so the move may still be pending; false
// means it was refused and the drag undone. On a direct success the slot is left untouched here,
// unlike in ConfirmAddFromContainer, which takes the moved units off it.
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
            // Only stored units leave the slot. Taking 4 of 10 leaves 6, which go back to the
            // container through the drag handler; taking all 10 leaves nothing to return.
            slot->ChangeQuantity(-count);
            engine::Log::Info(engine::Format("Slot remains quantity: {0}", slot->Quantity()));
            if (slot->Quantity() > 0) {
                engine::Log::Info("Остаток возвращается в контейнер");
                if (_dragHandler) _dragHandler->OnCancelTakingFromContainer();
            }
        } else if (_dragHandler) {
            // Too much weight or no room: the slot keeps its full quantity and goes back as a
            // whole.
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

// Returns true on every path, even for an empty slot or a refusal inside ConfirmAddToContainer, so
// the result does not tell whether anything moved.
bool InventoryManager::TryToAddToContainer(const SlotPtr& slot) {
    if (!slot || slot->IsEmpty()) return true;
    engine::Log::Info("TryToAddToContainer " + slot->Item()->name + ":" + engine::Format("{0}", slot->Condition()));
    if (slot->Quantity() <= 1 || !_inventorySliderView) {
        ConfirmAddToContainer(slot, slot->Quantity());
        return true;
    }
    const float weight = slot->Item()->Weight;
    int maximum = slot->Quantity();
    // Limits the slider to what the container can carry. With 3.2 free and a weight of 0.5 the
    // quotient 6.4 is cut to 6, so a stack of 10 offers 6. A weightless item skips the division
    // and keeps its full quantity, and negative free space gives 0.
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
        // Only the units being moved are weighed, not the whole stack.
        if (_containerManager && _containerManager->CheckFreeSpaceForWeight(item->Weight * static_cast<float>(count))) {
            engine::Log::Info("Call AddToContainer count " + std::to_string(count));
            AddToContainer(Slot(item, count, condition));
            // The old slot is cleared as a whole below, so the remainder has to be added anew:
            // moving 4 of 10 puts 4 in the container and 6 back in the inventory.
            if (quantity - count > 0) {
                engine::Log::Info("Add back to inventory count " + std::to_string(quantity - count));
                // The units left behind keep their wear.
                Add(item, quantity - count, condition);
            }
            ClearItemFromPanels(slot);
        } else {
            if (_dragHandler) {
                // On refusal no unit has moved yet, so the whole stack returns to the slot it was
                // dragged from.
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

// Moves a whole stack to the other side without asking for a quantity. The slot's type gives the
// direction: container slots go to the inventory, hotbar and clothes slots stay put, and the
// others go to the container.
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
            // Whether the container accepts items at all is asked before the weight, so the player
            // hears the reason that no lighter stack would change.
            if (!CheckContainerIsPlaceable()) {
                RaiseThought("Thought_CantPlaceInShopContainer");
            } else if (!HaveFreeSpaceInContainer(slot->Weight())) {
                RaiseThought("Thought_NotEnoughSpaceInContainer");
            } else {
                // The container is filled first, because the slot must still hold its item and
                // quantity when it is copied.
                AddToContainer(*slot);
                DeleteItem(slot, slot->Quantity());
            }
        }
    }
    RefreshInventoryView();
}

// Looks the item up again among the inventory's own slots, since the added units may have ended up
// in another slot than the one they came from. If none is found, nothing is used.
void InventoryManager::UseAfterAddFromContainer(const Item* item, float condition) {
    if (const SlotPtr slot = TryToGetContainableItem(_items, item, true, condition)) _usage->Use(slot);
}

// Without a container manager there is no room: this gives 0, and the checks below give false.
float InventoryManager::FreeSpaceInContainer() const { return _containerManager ? _containerManager->GetFreeSpace() : 0.0f; }

bool InventoryManager::HaveFreeSpaceInContainer(float weight) const {
    return _containerManager && _containerManager->CheckFreeSpaceForWeight(weight);
}

bool InventoryManager::CheckContainerIsPlaceable() const {
    return _containerManager && _containerManager->CheckContainerIsPlaceable();
}

bool InventoryManager::IsWorkWithContainer() const { return _containerManager && _containerManager->IsContainerOpen(); }
