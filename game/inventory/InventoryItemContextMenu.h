#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContextMenuView.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Slot.h"

class ItemUsageController;

// Turns taps on inventory cells into actions: a double tap uses the item at once, a single tap
// opens the context menu a moment later (or the note reader for a quest note), and the menu's
// buttons are carried out here. Sits beside the inventory manager and the drag handler.
class InventoryItemContextMenu : public engine::Behaviour {
public:
    // The squared distance within which the tapped cell is found.
    static constexpr float DistanceToApproveDragged = 6400.0f;
    // The longest press that still counts as a tap.
    static constexpr float MaximumClickTime = 0.6f;
    // How long a first tap waits for a second before it opens the menu.
    static constexpr float DoubleClickCheckDelay = 0.3f;

    // A quest note was tapped: the note reader opens it.
    static inline engine::Event<const std::shared_ptr<Slot>&> OnTryToShowNote;

    // Taps are taken; the tutorial turns this off while it shows something else.
    bool TutorialContextEnabled = true;

    void SetContextMenuView(ContextMenuView* view) { _contextMenuView = view; }
    ContextMenuView* Menu() const { return _contextMenuView.Get(); }
    // The item usage of this inventory (the manager's own).
    ItemUsageController& Usage();

    // The grid's tap handler, for the finger at the pointer's position.
    void InventoryItemClick();
    // The same for a tap at `at` (screen pixels).
    void InventoryItemClick(engine::Vector2 at);
    // Run DoubleClickCheckDelay after a first tap: opens the menu unless a second tap came.
    void CheckDoubleClick();
    void CallToShowContextMenu(const std::shared_ptr<Slot>& slot);

    void OnUseButton(const std::shared_ptr<Slot>& slot, ContextMenuView* view);
    void OnDropButton(const std::shared_ptr<Slot>& slot, int count);
    void OnReplaceButton(const std::shared_ptr<Slot>& slot);
    void OnStartTutorial() { _isBlockContext = true; }
    void OnFinishTutorial() { _isBlockContext = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool IsQuestNote(const Slot& slot);
    void Subscribe(bool on);

    engine::Ref<ContextMenuView> _contextMenuView;
    engine::Ref<InventoryManager> _inventory;
    engine::Ref<InventoryDragHandler> _dragHandler;
    engine::Ref<ContainerItemsManager> _container;
    std::shared_ptr<Slot> _checkedSlot;
    std::shared_ptr<Slot> _originalSlot;
    // Never tapped yet: a first tap is never taken for the second of a pair.
    float _lastClickTime = -1.0e9f;
    bool _isBlockContext = false;
    bool _isSubscribed = false;
};
