#pragma once
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/inventory/InventoryControlSO.h"
#include "game/inventory/Item.h"
#include "game/inventory/Slot.h"
#include "game/progression/PlayerActionsTypes.h"
#include "game/shell/GlobalConstants.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class ContainerItemsManager;
class InventoryManager;
class SlotView;
struct TutorialStateSetting;

// Drag and drop on the inventory screen. A press held on a cell lifts its stack (a copy follows
// the finger, its place shows empty), and the release over a target decides: stacking, repairing
// with a kit, linking on the hotbar, putting clothes on, moving into or out of the open container,
// throwing into the dropped-items bag, or feeding, dressing or arming the player by dropping on
// the figure. A refused drop puts the stack back where it came from. The grid itself is never
// rearranged. Sits beside the inventory manager; every screen part may be missing (tests).
class InventoryDragHandler : public engine::Behaviour {
public:
    // The screen's parts the drag draws on and aims at.
    struct Views {
        // The stack under the finger, and the one that flies to a hotbar or worn cell.
        SlotView* draggedItem = nullptr;
        SlotView* animationItem = nullptr;
        // The worn places' cells in ClothTypes order, and the hotbar's cells.
        std::array<engine::Transform*, GlobalConstants::CLOTHES_SLOTS> wearSlots{};
        std::vector<engine::Transform*> hotbarSlots;
        // The figure's rectangle: drops on it feed, dress or arm the player.
        engine::RectTransform* characterZone = nullptr;
        // The whole screen's rectangle (its width in canvas units sizes the figure's zone).
        engine::RectTransform* inventoryView = nullptr;
    };

    // The thresholds' and the figure zone's screen unit, in canvas units: the 720-unit canvas is
    // 3.6 units high, so the pick radius of about 0.33 units covers a whole cell.
    static constexpr float CanvasUnitsPerScreenUnit = 200.0f;

    // A stack was dropped on the figure, for the tutorial.
    static inline engine::Event<PlayerActionsTypes> OnDraggingItem;
    static inline engine::Event<> OnStartDrag;
    static inline engine::Event<> OnFinishDrag;
    // A kit repaired an item: what the kit repairs.
    static inline engine::Event<ItemFilterType> OnRepair;
    // Money moved into the inventory by dragging, in coins.
    static inline engine::Event<int> OnGettingMoney;
    // A worn garment was dragged into the inventory: taken off.
    static inline engine::Event<const std::shared_ptr<Slot>&> OnClearWearSlot;
    // A refused drop, localised.
    static inline engine::Event<const std::string&> OnCallThought;
    // Declared for stacks moved into a container; nothing raises it.
    static inline engine::Event<const Item*, int> OnExchangeResource;

    // After each handled release and the container cancels: the inventory redraws.
    engine::Event<> OnInventoryChanged;

    void SetViews(const Views& views);
    void SetControl(const InventoryControlSO& control) { _controlSO = control; }
    const InventoryControlSO& Control() const { return _controlSO; }

    // The pointer handlers of the inventory's cells.
    void InventorySlotMouseDown();
    void InventorySlotMouseUp();
    // A stack is lifted.
    bool IsDraggingActive() const { return _isDraggingItem; }
    // Dragging is possible (the screen is open and no time skip runs).
    bool IsDragEnabled() const { return _isDragActive; }
    // How long the last press lasted, in seconds: the context menu opens only on a short tap.
    float ClickTime() const { return _lastClickTime; }
    // Sets the lifted copy and its place without a press (the inventory's own tests).
    void SetMoving(std::shared_ptr<Slot> moving, std::shared_ptr<Slot> original) {
        _movingSlot = std::move(moving);
        _originalSlot = std::move(original);
    }
    // The place the lifted stack came from (it shows empty while lifted) and the lifted copy.
    const std::shared_ptr<Slot>& OriginalSlot() const { return _originalSlot; }
    const std::shared_ptr<Slot>& MovingSlot() const { return _movingSlot; }
    // The inventory place whose stack is lifted now; null otherwise. Copies linked to it keep it.
    const Slot* LiftedInventorySlot() const;
    // The lifted stack's tilt in degrees.
    float DraggedAngle() const { return _draggedAngle; }
    // The figure's zone: centre in pixels, size in screen units.
    engine::Vector3 CharacterZoneSize() const { return _charZoneSize; }
    // Where the tutorial's finger points at the figure.
    engine::Vector3 CharacterZonePosition() const;

    // The lifted stack goes back to the place it came from.
    void ReturnItemToOriginalSlot();
    // A lifted container stack goes back into the open container (its own place when still there).
    void OnCancelTakingFromContainer();
    void OnCancelPlacingToContainer();

    // The zone's size for a screen of width x height pixels whose figure rectangle is `zoneWidth`
    // canvas units wide: narrow screens get a fixed width, wider ones grow with the spare width.
    static engine::Vector3 CharacterZoneSizeFor(float width, float height, float zoneWidth);

    // Reactions.
    void OnOpenInventory();
    void OnCloseInventory();
    void OnStartSkipping();
    void OnFinishSkipping();
    void OnStartTutorial();
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe(bool on);
    void StartDragCheck();
    void Lift();
    void UpdateDraggedPosition(bool first);
    void HandleDrop();
    void DropOnInventory(SlotTypes origin, const std::shared_ptr<Slot>& target);
    void DropOnHotbar(SlotTypes origin, const std::shared_ptr<Slot>& target);
    void DropOnContainer(SlotTypes origin);
    void DropOnTrash(SlotTypes origin);
    void DropOnClothes(SlotTypes origin);
    void DropOnNothing(SlotTypes origin);
    void DropOnCharacter(SlotTypes origin);
    void PlaceOnHotbarFromCharacter();
    // Algorithm of the kit: true when the kit was used up (it does not come back).
    bool TryToRepair(const std::shared_ptr<Slot>& target);
    // A container stack into the inventory and used (the figure and the worn places take it so).
    void TakeFromContainerAndUse();
    void FlyTo(engine::Transform* cell);
    bool IsInCharacterZone() const;
    // DistanceToApproveDragged in the squared canvas units the cell search takes.
    float PickDistance() const;
    void RemoveLiftedFromContainer();
    void Think(const char* key);
    void Redraw(const std::shared_ptr<Slot>& slot);

    InventoryControlSO _controlSO;
    engine::Ref<InventoryManager> _inventory;
    engine::Ref<ContainerItemsManager> _containerManager;
    engine::Ref<SlotView> _draggedItem;
    engine::Ref<SlotView> _animationItem;
    std::array<engine::Ref<engine::Transform>, GlobalConstants::CLOTHES_SLOTS> _wearSlots{};
    std::vector<engine::Ref<engine::Transform>> _hotbarSlots;
    engine::Ref<engine::RectTransform> _characterZone;
    engine::Ref<engine::RectTransform> _inventoryView;

    std::shared_ptr<Slot> _movingSlot;
    std::shared_ptr<Slot> _originalSlot;
    std::shared_ptr<Slot> _closestSlot;
    const Item* _tutorialItem = nullptr;
    engine::Vector2 _mouseDownPos;
    engine::Vector3 _charZoneSize{0.8294f, 2.6f, 0.0f};
    engine::Vector2 _screenCoefficients{1.0f, 1.0f};
    engine::Vector2 _screenSize{1280.0f, 720.0f};
    float _lastMouseTime = 0.0f;
    float _lastClickTime = 0.0f;
    float _offset = 0.0f;
    float _draggedAngle = 0.0f;
    float _previousLocalX = 0.0f;
    bool _isDraggingItem = false;
    bool _isCheckingTutorailItem = false;
    bool _isDragActive = false;
    bool _isSubscribed = false;
};
