/*
 * Tells single taps from double taps with one timestamp, one remembered slot and a delayed call. A
 * first tap records both and schedules CheckDoubleClick; a second tap on the same slot acts at
 * once and renews the timestamp that the pending call will measure from. The menu's buttons come
 * back as events, whose handlers pass the work to the inventory and add sound and vibration. Awake
 * has to find the siblings before OnEnable binds the menu.
 */
#include "game/inventory/InventoryItemContextMenu.h"

#include "game/shell/EventBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContextMenuView.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemUsageController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"

namespace {
// A second tap this soon after the first is the pair's own: the menu check allows for the timer's
// granularity by accepting a little less than the full delay.
constexpr float SingleTapMinDelay = 0.27f;
}  // namespace

void InventoryItemContextMenu::Awake() {
    _inventory = GetComponent<InventoryManager>();
    _dragHandler = GetComponent<InventoryDragHandler>();
    _container = GetComponent<ContainerItemsManager>();
    if (!_contextMenuView) _contextMenuView = GetComponent<ContextMenuView>();
}

// Dereferences the manager without a test, so callers check _inventory first, as OnUseButton does.
ItemUsageController& InventoryItemContextMenu::Usage() { return _inventory->Usage(); }

void InventoryItemContextMenu::OnEnable() { Subscribe(true); }
void InventoryItemContextMenu::OnDisable() { Subscribe(false); }

// The flag makes repeated calls harmless and keeps binds and unbinds paired. SetContextMenuView
// does not rebind, so the menu has to be set before the component is enabled.
void InventoryItemContextMenu::Subscribe(bool on) {
    if (on == _isSubscribed) return;
    _isSubscribed = on;
    if (ContextMenuView* menu = _contextMenuView.Get()) {
        BindEvent(on, menu->OnUse, this, &InventoryItemContextMenu::OnUseButton);
        BindEvent(on, menu->OnDrop, this, &InventoryItemContextMenu::OnDropButton);
        BindEvent(on, menu->OnReplace, this, &InventoryItemContextMenu::OnReplaceButton);
    }
    BindEvent(on, TutorialUI::OnStartTutorial, this, &InventoryItemContextMenu::OnStartTutorial);
    BindEvent(on, TutorialUI::OnFinishTutorial, this, &InventoryItemContextMenu::OnFinishTutorial);
}

bool InventoryItemContextMenu::IsQuestNote(const Slot& slot) {
    return slot.Item() && slot.Item()->ItemType == ItemFilterType::Note && slot.Item()->IsQuestItem;
}

void InventoryItemContextMenu::InventoryItemClick() { InventoryItemClick(engine::Input::mousePosition()); }

void InventoryItemContextMenu::InventoryItemClick(engine::Vector2 at) {
    if (_isBlockContext || !_inventory) return;
    const std::shared_ptr<Slot> slot = _inventory->GetClosestSlot(DistanceToApproveDragged, at);
    if (!slot || !TutorialContextEnabled || slot->IsEmpty()) return;
    // A press that became a drag, or was held too long, is no tap. Without a drag handler this
    // test is skipped.
    if (const auto* drag = _dragHandler.Get())
        if (drag->IsDraggingActive() || drag->ClickTime() > MaximumClickTime) return;
    SoundSystem::TryToClick();

    const float now = engine::Time::time();
    // Taps at 5.0 and 5.2 on one slot make a pair, as 0.2 is under 0.3. A third at 5.4 counts as
    // another double tap, because the timestamp was renewed. A tap on a different slot starts a
    // new pair.
    if (now - _lastClickTime < DoubleClickCheckDelay && slot == _checkedSlot) {
        _lastClickTime = now;
        if (IsQuestNote(*slot))
            OnTryToShowNote.Invoke(slot);
        else
            OnUseButton(slot, nullptr);
        return;
    }
    _lastClickTime = now;
    _checkedSlot = slot;
    // Earlier calls are not cancelled here. Tap one slot at 0 and another at 0.1: the call at 0.3
    // measures 0.2 and stops, and the one at 0.4 opens the second slot.
    Invoke("CheckDoubleClick", DoubleClickCheckDelay, [this] { CheckDoubleClick(); });
}

void InventoryItemContextMenu::CheckDoubleClick() {
    // For a tap at 10.0 the call comes at about 10.3 and passes. Had a second tap come at 10.1,
    // only 0.2 would have gone by, and the menu stays shut.
    if (engine::Time::time() - _lastClickTime < SingleTapMinDelay) return;
    // The stack may have been used up or moved while the timer ran.
    if (!_checkedSlot || _checkedSlot->IsEmpty()) return;
    if (IsQuestNote(*_checkedSlot)) {
        OnTryToShowNote.Invoke(_checkedSlot);
    } else {
        _originalSlot = _checkedSlot;
        CallToShowContextMenu(_originalSlot);
    }
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

void InventoryItemContextMenu::CallToShowContextMenu(const std::shared_ptr<Slot>& slot) {
    ContextMenuView* menu = _contextMenuView.Get();
    if (menu) menu->gameObject()->SetActive(true);
    // Activating the menu object is not enough when a parent is inactive, so its real state is
    // checked afterwards.
    if (!menu || !menu->gameObject()->activeInHierarchy()) {
        engine::Log::Info("Can't show context menu");
        return;
    }
    const ContainerItemsManager* container = _container.Get();
    menu->TryToShowContextMenu(slot, container && container->Container() != nullptr);
}

// The view is null when the use comes from a double tap rather than from the menu.
void InventoryItemContextMenu::OnUseButton(const std::shared_ptr<Slot>& slot, ContextMenuView* view) {
    if (!_inventory) return;
    Usage().Use(slot, view);
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

void InventoryItemContextMenu::OnDropButton(const std::shared_ptr<Slot>& slot, int count) {
    if (!_inventory) return;
    // The false skips the slider, so the count from the menu is dropped without asking again.
    _inventory->DeleteToTrash(slot, count, false);
    if (ContextMenuView* menu = _contextMenuView.Get(); menu && menu->gameObject()->activeInHierarchy())
        menu->HidePanel();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

void InventoryItemContextMenu::OnReplaceButton(const std::shared_ptr<Slot>& slot) {
    if (!_inventory) return;
    _inventory->ReplaceSlot(slot);
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}
