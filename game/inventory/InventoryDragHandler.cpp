/*
 * Moves item stacks by touch between the inventory, hotbar, container, trash, worn clothes and the
 * figure. A press remembers the nearest slot and starts a timer; StartDragCheck then either gives
 * up or calls Lift, which copies the stack into _movingSlot and clears _originalSlot. Update
 * floats the copy near the finger until the release, where HandleDrop picks a handler by the
 * target slot's type. Handlers that work on the stored slot call ReturnItemToOriginalSlot first.
 * Both slots are kept after the drag, because the container's cancel callbacks restore from them.
 */
#include "game/inventory/InventoryDragHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/text/Localization.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ItemUsageController.h"
#include "game/inventory/Repair.h"
#include "game/inventory/SlotView.h"
#include "game/inventory/Weapon.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/audio/VibrateSystem.h"

namespace {

// The start check runs on a timer of the same clock as the press: a hair under the delay is the
// timer's rounding, not a short press.
constexpr float TimerTolerance = 1.0e-3f;
constexpr float FlyTime = 0.15f;
// Longer than FlyTime by 0.05 seconds, so the flying copy is still visible when it reaches its
// cell.
constexpr float FlyHideDelay = 0.2f;
constexpr float PopTime = 0.3f;

// Where a widget's rectangle centre is on the screen (its pivot may be a corner).
engine::Vector2 CentreOf(const engine::Transform* t) {
    // Anything that is not a RectTransform has no rectangle to centre on, so its plain position is
    // used.
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(t)) return rect->screenCenter();
    const engine::Vector3 at = t->position();
    return {at.x, at.y};
}

}  // namespace

void InventoryDragHandler::SetViews(const Views& views) {
    _draggedItem = views.draggedItem;
    _animationItem = views.animationItem;
    for (std::size_t i = 0; i < _wearSlots.size(); ++i) _wearSlots[i] = views.wearSlots[i];
    _hotbarSlots.assign(views.hotbarSlots.begin(), views.hotbarSlots.end());
    _characterZone = views.characterZone;
    _inventoryView = views.inventoryView;
    // Both floating views start hidden: Lift shows the dragged one and FlyTo the animated one.
    // Either may be null.
    for (SlotView* view : {views.draggedItem, views.animationItem})
        if (view) view->gameObject()->SetActive(false);
}

void InventoryDragHandler::Awake() {
    _inventory = GetComponent<InventoryManager>();
    _containerManager = GetComponent<ContainerItemsManager>();
}

void InventoryDragHandler::OnEnable() { Subscribe(true); }
void InventoryDragHandler::OnDisable() { Subscribe(false); }

// The flag makes a repeated call with the same value do nothing, so a handler is not bound twice
// and one opening of the screen does not run it twice.
void InventoryDragHandler::Subscribe(bool on) {
    if (on == _isSubscribed) return;
    _isSubscribed = on;
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(InventoryDragHandler::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(InventoryDragHandler::OnCloseInventory));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(InventoryDragHandler::OnStartSkipping));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(InventoryDragHandler::OnFinishSkipping));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(InventoryDragHandler::OnStartTutorial));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(InventoryDragHandler::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(InventoryDragHandler::OnFinishTutorial));
}

// ----- reactions ---------------------------------------------------------------------------------

engine::Vector3 InventoryDragHandler::CharacterZoneSizeFor(float width, float height, float zoneWidth) {
    if (height <= 0.0f) return {0.8294f, 2.6f, 0.0f};
    // The width left in half the screen, scaled to a height of 1080, after 500 units and the zone
    // itself. A 1920x1080 screen with a 300 unit zone leaves 960 - 500 - 300 = 160.
    const float spare = width * 0.5f * (1080.0f / height) - 500.0f - zoneWidth;
    // A spare of 160 gives (0.496 + 0.4147) * 2 = 1.8214. A spare of 0 gives exactly 0.8294, so
    // the width does not jump where the fixed minimum takes over.
    const float x = spare < 0.0f ? 0.8294f : (std::min(spare, width * 0.5f) * 0.0031f + 0.3f + 0.1147f) * 2.0f;
    return {x, 2.6f, 0.0f};
}

// Measures the screen once per opening; the drag position and the figure's hit area use these
// values until the next opening.
void InventoryDragHandler::OnOpenInventory() {
    _isDragActive = true;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    _screenSize = {width, height};
    // The screen coefficients turn pixels into the screen canvas's units on each axis.
    _screenCoefficients = {1.0f, 1.0f};
    if (const auto* view = _inventoryView.Get()) {
        const engine::Rect r = view->rect();
        // Pixels per canvas unit: 1920 pixels over a view 960 units wide give 2, and
        // UpdateDraggedPosition divides by it. An empty rectangle keeps the factor at 1.
        if (r.width > 0.0f && r.height > 0.0f) _screenCoefficients = {width / r.width, height / r.height};
    }
    const auto* zone = _characterZone.Get();
    _charZoneSize = CharacterZoneSizeFor(width, height, zone ? zone->rect().width : 0.0f);
}

void InventoryDragHandler::OnCloseInventory() {
    // A stack still in the air is dropped where the pointer is, as if the finger had been lifted.
    // Otherwise its place would stay cleared with the stack held only in _movingSlot.
    if (_isDraggingItem) InventorySlotMouseUp();
    _isDragActive = false;
}

void InventoryDragHandler::OnStartSkipping() { OnCloseInventory(); }

// Only allows dragging again; the sizes measured at the last opening stay in use.
void InventoryDragHandler::OnFinishSkipping() { _isDragActive = true; }

void InventoryDragHandler::OnStartTutorial() { _isCheckingTutorailItem = true; }

void InventoryDragHandler::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    _tutorialItem = setting.Inventory.TutorialItemToInteract;
}

// The tutorial item itself is kept, but StartDragCheck ignores it once this flag is down.
void InventoryDragHandler::OnFinishTutorial() { _isCheckingTutorailItem = false; }

engine::Vector3 InventoryDragHandler::CharacterZonePosition() const {
    const auto* zone = _characterZone.Get();
    if (!zone) return {};
    return zone->localPosition() + engine::Vector3{50.0f, 100.0f, 0.0f};
}

// Gives the cleared inventory place of the stack in the air, or null when nothing is lifted or it
// came from elsewhere. It still answers while HandleDrop's handlers run, since the dragging flag
// falls only after them. The pointer does not own the slot.
const Slot* InventoryDragHandler::LiftedInventorySlot() const {
    if (!_isDraggingItem || !_originalSlot || _originalSlot->SlotType() != SlotTypes::Inventory) return nullptr;
    return _originalSlot.get();
}

// ----- press and lift ----------------------------------------------------------------------------

void InventoryDragHandler::InventorySlotMouseDown() {
    if (!_isDragActive) return;
    InventoryManager* inventory = _inventory.Get();
    _closestSlot = inventory ? inventory->GetClosestSlot(PickDistance()) : nullptr;
    // Set even when a drag is already running, since the release measures the length of the press
    // from it. The start position below is left alone in that case.
    _lastMouseTime = engine::Time::time();
    if (_isDraggingItem) return;
    _mouseDownPos = engine::Input::mousePosition();
    // The routine needs an active component. The check is not cancelled by a release, so
    // StartDragCheck has to recognise an outdated press by itself.
    if (isActiveAndEnabled())
        StartRoutine(KVQLibrary::DelayedCall([this] { StartDragCheck(); }, _controlSO.CheckToStartDragDelay));
}

void InventoryDragHandler::StartDragCheck() {
    if (_isDraggingItem || !_isDragActive) return;
    if (!_closestSlot || _closestSlot->IsEmpty()) return;
    const Item* item = _closestSlot->Item();
    if (_isCheckingTutorailItem && item != _tutorialItem) return;
    const engine::Vector2 moved = engine::Input::mousePosition() - _mouseDownPos;
    // Compares squares, which saves a root: the default 9700 allows a movement of about 98 pixels
    // before the press counts as a swipe.
    if (moved.sqrMagnitude() > _controlSO.DistanceToStartDragged) return;
    // The release also writes _lastMouseTime, which is how a short tap is rejected. Pressed at
    // 10.0 and released at 10.1, the check at 10.2 sees only 0.1 seconds, less than the default
    // 0.2, and lifts nothing.
    if (engine::Time::time() - _lastMouseTime + TimerTolerance < _controlSO.DraggedTimeDelay) return;
    if (item->CantBeDragged()) return;
    Lift();
}

void InventoryDragHandler::Lift() {
    _originalSlot = _closestSlot;
    // The copy has to be made before the clear below, because from then on it alone holds the
    // item, quantity, condition and link needed to put the stack back.
    _movingSlot = std::make_shared<Slot>(*_originalSlot);
    // The place shows empty while its stack is lifted; the carried weight stays as it was.
    _originalSlot->Clear();
    InventoryManager* inventory = _inventory.Get();
    if (const auto* kit = dynamic_cast<const ::Repair*>(_movingSlot->Item())) {
        // The kit's target type is passed on so that the inventory can update the slots it may
        // repair.
        if (inventory) inventory->UpdateRepairableSlots(kit->WhatICanRepair);
        _offset = _controlSO.RepairOffsetHeightPercentage;
    } else {
        _offset = _controlSO.OffsetHeightPercentage;
    }
    _isDraggingItem = true;
    _draggedAngle = 0.0f;
    // Needs _offset, so it follows the choice above, and it runs before the view is switched on so
    // that the stack does not appear at the place of the last drag.
    UpdateDraggedPosition(true);
    if (SlotView* view = _draggedItem.Get()) {
        view->gameObject()->SetActive(true);
        view->UpdateView(_movingSlot);
    }
    Redraw(_originalSlot);
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    OnStartDrag.Invoke();
}

void InventoryDragHandler::Update() {
    if (_isDraggingItem && _isDragActive) UpdateDraggedPosition(false);
}

// Places the floating view relative to the screen's centre, in canvas units. With first set, the
// previous x becomes the current one, so a new drag starts without a lean.
void InventoryDragHandler::UpdateDraggedPosition(bool first) {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const float w = _screenSize.x;
    const float h = _screenSize.y;
    const float cx = _screenCoefficients.x > 0.0f ? _screenCoefficients.x : 1.0f;
    const float cy = _screenCoefficients.y > 0.0f ? _screenCoefficients.y : 1.0f;
    const float x = (pointer.x - w * 0.5f) / cx;
    // The offset is a share of the height in pixels, so it is added before the division: 0.11 of a
    // 1080 pixel screen lifts the stack 118.8 pixels above the finger.
    const float y = (pointer.y - h * 0.5f + h * _offset) / cy;
    if (first) _previousLocalX = x;
    // The stack leans against the way it is pulled and rights itself again.
    _draggedAngle = std::clamp(_draggedAngle + (x - _previousLocalX) * -0.05f, -12.0f, 12.0f);
    // Takes away a share of the lean each frame. A pull of 100 units to the right gives -5
    // degrees, and a frame of 1/60 second removes a tenth of that, leaving -4.5. The clamp to 1
    // keeps a very long frame from swinging it past upright.
    _draggedAngle -= _draggedAngle * std::clamp(engine::Time::deltaTime() * 6.0f, 0.0f, 1.0f);
    _previousLocalX = x;
    if (SlotView* view = _draggedItem.Get()) {
        engine::Transform* t = view->transform();
        t->SetLocalPosition({x, y, 0.0f});
        t->SetLocalEulerAngles({0.0f, 0.0f, _draggedAngle});
    }
}

// ----- release -----------------------------------------------------------------------------------

void InventoryDragHandler::InventorySlotMouseUp() {
    const float now = engine::Time::time();
    // Must be read before _lastMouseTime is overwritten on the next line. Both are updated even
    // for a tap that lifted nothing.
    _lastClickTime = now - _lastMouseTime;
    _lastMouseTime = now;
    if (!_isDraggingItem) return;
    HandleDrop();
    // Both events follow HandleDrop, so listeners find the stack in its new place and the dragging
    // flag already down.
    OnInventoryChanged.Invoke();
    OnFinishDrag.Invoke();
}

void InventoryDragHandler::HandleDrop() {
    InventoryManager* inventory = _inventory.Get();
    // The target is searched afresh at the release point; _closestSlot still belongs to the press.
    // No slot in reach counts as Null, which is also how a drop on the figure arrives.
    const std::shared_ptr<Slot> target = inventory ? inventory->GetClosestSlot(PickDistance()) : nullptr;
    const SlotTypes origin = _originalSlot->SlotType();
    switch (target ? target->SlotType() : SlotTypes::Null) {
        case SlotTypes::Null: DropOnNothing(origin); break;
        case SlotTypes::Inventory: DropOnInventory(origin, target); break;
        case SlotTypes::Hotbar: DropOnHotbar(origin, target); break;
        case SlotTypes::Container: DropOnContainer(origin); break;
        case SlotTypes::Trash: DropOnTrash(origin); break;
        case SlotTypes::Clothes: DropOnClothes(origin); break;
    }
    if (SlotView* view = _draggedItem.Get()) view->gameObject()->SetActive(false);
    _isDraggingItem = false;
    // Done after every drop, since the handlers may have changed what the container holds.
    if (_containerManager) _containerManager->UpdateContainerWeight();
}

void InventoryDragHandler::DropOnInventory(SlotTypes origin, const std::shared_ptr<Slot>& target) {
    InventoryManager& inventory = *_inventory;
    const Item* item = _movingSlot->Item();
    // Money is tested before the origin because it is not stored as a stack: its quantity goes out
    // through the event and the lifted copy is not put back. From a container the emptied slot is
    // removed as well.
    if (item->ItemType == ItemFilterType::Money) {
        OnGettingMoney.Invoke(_movingSlot->Quantity());
        Think("Thought_AboutShop");
        if (origin == SlotTypes::Container) RemoveLiftedFromContainer();
        return;
    }
    switch (origin) {
        case SlotTypes::Inventory:
            // The stack's own place was cleared by Lift, so a drop back onto it does not match
            // here and ends in one of the returns below.
            if (target->Item() == item && item->IsStackable) {
                target->ChangeQuantity(_movingSlot->Quantity());
                inventory.CheckStackableSlots();
                inventory.CheckEmptySlots();
            } else if (dynamic_cast<const ::Repair*>(item)) {
                // TryToRepair puts the kit back itself when it succeeds, so the return here is
                // only for a refusal.
                if (!TryToRepair(target)) ReturnItemToOriginalSlot();
            } else {
                engine::Log::Info("Возвращаем объект на место");
                ReturnItemToOriginalSlot();
            }
            break;
        case SlotTypes::Hotbar:
            // The stack leaves the hotbar; its place stays cleared.
            inventory.ClearHotbarItem(_movingSlot);
            break;
        case SlotTypes::Container:
            // A refusal has already put the stack back through OnCancelTakingFromContainer.
            if (inventory.TryToAddFromContainer(_movingSlot)) RemoveLiftedFromContainer();
            break;
        case SlotTypes::Clothes:
            engine::Log::Info("Помещаем одежду из слота одежды в инвентарь, то есть снимаем её");
            // The listener gets the lifted copy, because the clothes slot it came from is already
            // cleared.
            OnClearWearSlot.Invoke(_movingSlot);
            break;
        default: ReturnItemToOriginalSlot(); break;
    }
}

void InventoryDragHandler::DropOnHotbar(SlotTypes origin, const std::shared_ptr<Slot>& target) {
    InventoryManager& inventory = *_inventory;
    if (origin == SlotTypes::Hotbar) {
        if (target == _originalSlot) {
            ReturnItemToOriginalSlot();
            return;
        }
        // The moved entry keeps its link to the inventory slot, taken from the copy because the
        // old hotbar place is cleared. That old place is not refilled here.
        inventory.SetDefiniteHotbarSlot(target, _movingSlot, _movingSlot->LinkedSlot());
        return;
    }
    if (!_movingSlot->IsHotbarPlaceable()) {
        Think("Thought_CantPlaceItInHorbar");
        ReturnItemToOriginalSlot();
        return;
    }
    if (inventory.CheckHotbarContainsItem(_movingSlot->Item())) {
        Think("Thought_AlreadyInHotbar");
        ReturnItemToOriginalSlot();
        return;
    }
    // The stack goes home before it is linked: the hotbar entry refers to _originalSlot, which
    // would otherwise still be empty.
    ReturnItemToOriginalSlot();
    // A hotbar place links to what the inventory stores: a container's stack is not the player's.
    if (origin == SlotTypes::Container) return;
    inventory.SetDefiniteHotbarSlot(target, _originalSlot, _originalSlot);
}

void InventoryDragHandler::DropOnContainer(SlotTypes origin) {
    InventoryManager& inventory = *_inventory;
    engine::Log::Info("ProccessDraggingToContainer");
    if (origin == SlotTypes::Clothes) {
        engine::Log::Info("Clothes to container. Do nothing");
        ReturnItemToOriginalSlot();
        return;
    }
    if (origin == SlotTypes::Container) {
        engine::Log::Info("Container to container. Do nothing");
        ReturnItemToOriginalSlot();
        return;
    }
    const Item* item = _movingSlot->Item();
    const char* thought = nullptr;
    // The first failed test decides the thought: a container that accepts nothing is reported
    // before missing space, and missing space before a wrong origin.
    if (!inventory.CheckContainerIsPlaceable())
        thought = "Thought_CantPlaceInShopContainer";
    // A single unit must fit whole; of a larger stack, at least one unit must.
    else if (!inventory.HaveFreeSpaceInContainer(_movingSlot->Quantity() == 1 ? _movingSlot->Weight() : item->Weight))
        thought = "Thought_NotEnoughSpaceInContainer";
    else if (origin != SlotTypes::Inventory)
        thought = "Thought_CantPlaceFromHotbar";
    if (thought) {
        ReturnItemToOriginalSlot();
        Think(thought);
        return;
    }
    // The original place stays cleared here. If the placing is called off,
    // OnCancelPlacingToContainer fills it again from the copy.
    inventory.TryToAddToContainer(_movingSlot);
}

void InventoryDragHandler::DropOnTrash(SlotTypes origin) {
    InventoryManager& inventory = *_inventory;
    switch (origin) {
        case SlotTypes::Inventory:
            ReturnItemToOriginalSlot();
            // The deletion works on the stored slot, so the stack was put back first; before that,
            // its quantity would not be the lifted one.
            inventory.DeleteToTrash(_originalSlot, _originalSlot->Quantity(), true);
            break;
        // Only the hotbar entry goes; the inventory stack it links to is not passed to the trash.
        case SlotTypes::Hotbar: inventory.ClearHotbarItem(_movingSlot); break;
        case SlotTypes::Container:
            // Thrown like an inventory stack: into the bag, asking how many when there are several.
            RemoveLiftedFromContainer();
            inventory.DeleteContainerStackToTrash(_movingSlot);
            break;
        default: break;  // a worn garment is taken off
    }
}

void InventoryDragHandler::DropOnClothes(SlotTypes origin) {
    InventoryManager& inventory = *_inventory;
    switch (origin) {
        case SlotTypes::Inventory:
            ReturnItemToOriginalSlot();
            // Wearing starts from the stored slot, which is why the garment was returned to it
            // first.
            inventory.WearClothItem(_originalSlot, true, false);
            break;
        case SlotTypes::Container: TakeFromContainerAndUse(); break;
        default: ReturnItemToOriginalSlot(); break;
    }
}

void InventoryDragHandler::DropOnNothing(SlotTypes origin) {
    // Only stacks from the inventory or a container can be used on the figure. A hotbar entry
    // released there is cleared as it is anywhere else outside a slot, and a worn garment goes
    // back.
    if ((origin == SlotTypes::Inventory || origin == SlotTypes::Container) && IsInCharacterZone()) {
        DropOnCharacter(origin);
        return;
    }
    if (origin == SlotTypes::Hotbar) {
        _inventory->ClearHotbarItem(_movingSlot);
        return;
    }
    ReturnItemToOriginalSlot();
}

void InventoryDragHandler::DropOnCharacter(SlotTypes origin) {
    InventoryManager& inventory = *_inventory;
    if (origin == SlotTypes::Container) {
        TakeFromContainerAndUse();
        return;
    }
    const Item* item = _movingSlot->Item();
    switch (item->ItemType) {
        case ItemFilterType::Instrument:
        case ItemFilterType::Weapon: {
            const bool isWeapon = item->ItemType == ItemFilterType::Weapon;
            if (!_movingSlot->IsHotbarPlaceable()) {
                ReturnItemToOriginalSlot();
                return;
            }
            if (inventory.CheckHotbarContainsItem(item)) {
                ReturnItemToOriginalSlot();
                // Already on the hotbar, so no second entry is made; the existing one is passed to
                // the inventory as the active item instead.
                inventory.UpdateActiveHotbarItem(item);
            } else {
                PlaceOnHotbarFromCharacter();
                // A tool is reported only when it is newly placed, while the weapon event below is
                // sent in both branches.
                if (!isWeapon) OnDraggingItem.Invoke(PlayerActionsTypes::PlacingAxeToCharZone);
            }
            if (isWeapon) OnDraggingItem.Invoke(PlayerActionsTypes::PlacingBowToCharZone);
            return;
        }
        // An aid kit or a bandage is used on the body as food is; the menu's Use already does so.
        case ItemFilterType::Food:
        case ItemFilterType::Aid:
            ReturnItemToOriginalSlot();
            // Use takes the stored slot, so the stack has to be back in it before this call.
            inventory.Usage().Use(_originalSlot);
            OnDraggingItem.Invoke(PlayerActionsTypes::PlacingFoodToCharZone);
            return;
        case ItemFilterType::Cloth: {
            const auto* cloth = dynamic_cast<const Cloth*>(item);
            // An item that is not a Cloth gets an index one past the last place, which fails the
            // check below and skips the flight.
            const auto place = cloth ? static_cast<std::size_t>(cloth->Type) : _wearSlots.size();
            if (place < _wearSlots.size()) FlyTo(_wearSlots[place].Get());
            ReturnItemToOriginalSlot();
            inventory.WearClothItem(_originalSlot, true, false);
            OnDraggingItem.Invoke(PlayerActionsTypes::PlacingClothToCharZone);
            return;
        }
        case ItemFilterType::Other: {
            const auto* resource = dynamic_cast<const Consumable*>(item);
            if (resource && resource->Type == ConsumableTypes::RawMeat) Think("Thought_CantEatRawMeat");
            ReturnItemToOriginalSlot();
            return;
        }
        default: ReturnItemToOriginalSlot(); return;
    }
}

void InventoryDragHandler::PlaceOnHotbarFromCharacter() {
    InventoryManager& inventory = *_inventory;
    // The cell is looked up before the link is made, since afterwards it would no longer be free.
    // A negative number becomes a huge one in the cast and fails the bounds check, so nothing
    // flies.
    const auto cell = static_cast<std::size_t>(inventory.GetFreeHotbarSlotNumber());
    if (cell < _hotbarSlots.size()) FlyTo(_hotbarSlots[cell].Get());
    ReturnItemToOriginalSlot();
    inventory.SetDefiniteHotbarSlot(inventory.GetFreeSlotInHotbar(), _originalSlot, _originalSlot);
}

// Purely visual: a second view of the lifted stack glides from the dragged view to the cell, which
// then pops. It changes no slot, and without a view, a cell or an active component it is skipped
// while the drop goes on.
void InventoryDragHandler::FlyTo(engine::Transform* cell) {
    SlotView* flying = _animationItem.Get();
    SlotView* dragged = _draggedItem.Get();
    if (!flying || !cell || !isActiveAndEnabled()) return;
    engine::GameObject* go = flying->gameObject();
    go->SetActive(true);
    flying->UpdateView(_movingSlot);
    if (dragged) flying->transform()->SetPosition(dragged->transform()->position());
    const engine::Vector2 to = CentreOf(cell);
    StartRoutine(KVQLibrary::LinearMovement(flying->transform(), {to.x, to.y, 0.0f}, FlyTime));
    StartRoutine(KVQLibrary::Deactivate(go, FlyHideDelay));
    StartRoutine(KVQLibrary::PopScaleDelay(cell, PopTime, FlyTime, true));
}

// Returns false when the kit does not suit the target or the target is in full condition, leaving
// the kit to the caller. On true the kit is already dealt with: used up or returned.
bool InventoryDragHandler::TryToRepair(const std::shared_ptr<Slot>& target) {
    const auto* kit = dynamic_cast<const ::Repair*>(_movingSlot->Item());
    const Item* repaired = target ? target->Item() : nullptr;
    engine::Log::Info("Перемещаемый внутри инвентаря объект является ремонтным");
    if (!kit || !repaired || !repaired->HasCondition || target->Condition() >= Slot::FullCondition) return false;
    const auto* weapon = dynamic_cast<const Weapon*>(repaired);
    // A knife is a weapon by item type, yet a kit for instruments mends it too.
    const bool knife = kit->WhatICanRepair == ItemFilterType::Instrument && weapon &&
                       repaired->ItemType == ItemFilterType::Weapon && weapon->WeaponType == WeaponTypes::Knife;
    if (repaired->ItemType != kit->WhatICanRepair && !knife) return false;
    // The wear falls on the lifted copy, so the condition is read from _movingSlot afterwards and
    // the return carries it back to the kit's place.
    _inventory->Usage().Repair(_movingSlot, target);
    OnRepair.Invoke(kit->WhatICanRepair);
    // A kit worn to nothing is used up; any other goes back with what it has left.
    if (_movingSlot->Condition() <= 0.0f) return true;
    ReturnItemToOriginalSlot();
    return true;
}

void InventoryDragHandler::TakeFromContainerAndUse() {
    InventoryManager& inventory = *_inventory;
    const Item* item = _movingSlot->Item();
    // The weight is tested first, so Add is not tried for a stack that is too heavy. The
    // container's slot is removed only after Add succeeds; a failure of either puts the stack
    // back.
    if (inventory.HasFreeWeightToAdd(item, _movingSlot->Quantity()) &&
        inventory.Add(item, _movingSlot->Quantity(), _movingSlot->Condition())) {
        RemoveLiftedFromContainer();
        inventory.UseAfterAddFromContainer(item, _movingSlot->Condition());
        OnDraggingItem.Invoke(PlayerActionsTypes::PlacingClothToCharZone);
        return;
    }
    ReturnItemToOriginalSlot();
}

// Turns the pointer's distance from the zone's centre from pixels into canvas units and then into
// screen units, and compares it with half the size. At 0.8294 by 2.6 the pointer must be within
// 0.4147 sideways and 1.3 up or down.
bool InventoryDragHandler::IsInCharacterZone() const {
    const auto* zone = _characterZone.Get();
    if (!zone) return false;
    const engine::Canvas* canvas = zone->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Vector2 centre = CentreOf(zone);
    const float dx = std::abs(pointer.x - centre.x) / scale / CanvasUnitsPerScreenUnit;
    const float dy = std::abs(pointer.y - centre.y) / scale / CanvasUnitsPerScreenUnit;
    return dx < _charZoneSize.x * 0.5f && dy < _charZoneSize.y * 0.5f;
}

float InventoryDragHandler::PickDistance() const {
    // The setting is a squared distance, so the unit factor applies twice. With 100 canvas units
    // to a screen unit, 0.11 would become 1100, a reach of about 33 canvas units.
    return _controlSO.DistanceToApproveDragged * CanvasUnitsPerScreenUnit * CanvasUnitsPerScreenUnit;
}

// ----- putting back ------------------------------------------------------------------------------

void InventoryDragHandler::ReturnItemToOriginalSlot() {
    // Does nothing before the first lift. The copy is not emptied by the return, so callers may go
    // on reading _movingSlot.
    if (!_movingSlot || !_originalSlot || _originalSlot == _movingSlot) return;
    _originalSlot->AddLinkedItem(_movingSlot->Item(), _movingSlot->Quantity(), _movingSlot->Condition(),
                                 _movingSlot->LinkedSlot());
}

void InventoryDragHandler::RemoveLiftedFromContainer() {
    ContainerItemsManager* containers = _containerManager.Get();
    ::Container* container = containers ? containers->Container() : nullptr;
    // Passes the address of the slot rather than its item, so another stack of the same item is
    // not mistaken for it.
    if (container && _originalSlot) container->RemoveExactSlot(_originalSlot.get());
}

void InventoryDragHandler::OnCancelTakingFromContainer() {
    ContainerItemsManager* containers = _containerManager.Get();
    ::Container* container = containers ? containers->Container() : nullptr;
    if (_movingSlot && !_movingSlot->IsEmpty()) {
        // Back into its own place while the container still lists it, else wherever it fits.
        const bool listed = container && _originalSlot &&
                            std::any_of(container->Slots().begin(), container->Slots().end(),
                                        [this](const auto& held) { return held.get() == _originalSlot.get(); });
        // The place must also still be empty, otherwise a stack already put back would be added a
        // second time.
        if (listed && _originalSlot->IsEmpty())
            ReturnItemToOriginalSlot();
        else if (containers)
            containers->AddSlot(*_movingSlot);
    }
    if (containers) containers->UpdateContainerWeight();
    OnInventoryChanged.Invoke();
}

// The container did not take the stack, so the inventory place cleared by Lift is filled again and
// the views are told.
void InventoryDragHandler::OnCancelPlacingToContainer() {
    ReturnItemToOriginalSlot();
    OnInventoryChanged.Invoke();
}

void InventoryDragHandler::Think(const char* key) { OnCallThought.Invoke(engine::Localized(key)); }

void InventoryDragHandler::Redraw(const std::shared_ptr<Slot>& slot) {
    // Called from Lift after the clear, so that the views show the place as empty.
    if (InventoryManager* inventory = _inventory.Get()) inventory->RedrawViewsOf(slot);
}
