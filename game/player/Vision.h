#pragma once
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"
#include "game/player/CursorIconTypes.h"
#include "game/player/VisionData.h"
#include "game/player/VisionTypes.h"
#include "game/progression/PlayerActionsTypes.h"
#include "game/shell/IPausable.h"
#include "game/shell/InteractionTypes.h"

namespace engine {
class Transform;
}

class BreakHandler;
class Collectable;
class Container;
class InteractionHandler;
class InventoryManager;
enum class WeaponTypes;

// What the player looks at. Typed rays are cast from the player camera in four period groups;
// each kind of ray keeps its own focused object (mini game, collectable, interactable), tells the
// interaction button what it may do, drives the HUD cursor, picks collectables up after the player
// has looked at them for a while, and reports the point and normal the default ray hits (where a
// building goes). Nothing else in the game decides focus.
class Vision : public engine::Behaviour, public IPausable {
public:
    // Seconds between two casts of each period group, by UpdateRayTypes.
    static constexpr std::array<float, 4> UpdateTimes{0.25f, 0.166f, 0.1f, 0.05f};
    // Game seconds between two empty-hands thoughts.
    static constexpr float EmptyHandsThoughtInterval = 30.0f;
    static constexpr const char* EmptyHandsThoughtKey = "Thought_EmptyHandsToMine";
    static constexpr const char* TreeIsTooBigThoughtKey = "Thought_TreeIsTooBig";
    static constexpr const char* WheelOfFortuneCursorKey = "Cursor_WheelOfFortune";

    // Money picked up by looking at it counts as money found in play.
    static inline engine::Event<int> OnGettingMoney;
    // The default ray meets an animal while the player aims.
    static inline engine::Event<PlayerActionsTypes> OnAim;
    // An automatic pick-up put the item into the inventory (before the collectable's Collect).
    static inline engine::Event<Collectable*> OnCollect;
    static inline engine::Event<CursorIconTypes, const std::string&> OnStartLookAtSomething;
    static inline engine::Event<> OnStopLookAtSomething;
    // The pick-up circle: the undivided delay, seconds.
    static inline engine::Event<float> OnStartPickup;
    static inline engine::Event<> OnStopPickup;
    static inline engine::Event<> OnShowCookButton;
    static inline engine::Event<> OnHideCookButton;
    // The player's thought about the tool in hand, already localised.
    static inline engine::Event<const std::string&> OnCallThought;
    // The interactable focus was cleared: the tool-hit handler leaves its ready state.
    static inline engine::Event<> OnLostHittable;

    // ----- set up by the prefab ------------------------------------------------------------------

    void SetSettings(const VisionSettings& settings);
    void SetCameraPoint(engine::Transform* point);
    void SetInteractionHandler(InteractionHandler* handler);
    void SetBreakHandler(BreakHandler* handler);
    void SetPickupDelay(float seconds) { _pickupDelay = seconds; }
    float PickupDelay() const { return _pickupDelay; }
    const std::vector<VisionData>& Visions() const { return _visions; }

    // ----- what the player looks at --------------------------------------------------------------

    // The player camera's transform; the rays start one metre behind it.
    engine::Transform* CameraPoint() const;
    // Where the default ray last hit, and the surface normal there.
    engine::Vector3 Position() const { return _currentVisionPos; }
    engine::Vector3 Normal() const { return _currentVisionNormal; }
    engine::GameObject* GetDefaultObject() const { return _defaultObject.Get(); }
    engine::GameObject* GetInteractable() const { return _interactableObject.Get(); }
    engine::GameObject* GetMiniGame() const { return _miniGameObject.Get(); }
    engine::GameObject* GetCollectable() const { return _collectableObject.Get(); }

    // ----- switches ------------------------------------------------------------------------------

    bool IsActive() const { return _isActive; }
    // Whether every ray of that type is on (a type without rays counts as on).
    bool IsVisionActive(VisionTypes type) const;
    bool IsBuildingModeActive() const { return _isBuildingModeActive; }
    bool IsAutoCollectTimerActive() const { return _isAutoCollectTimerActive; }

    void Enable();
    void Disable();
    void EnableVision(VisionTypes type);
    void DisableVision(VisionTypes type);
    // Every ray of that type off, all others on.
    void EnableAllExcept(VisionTypes type);
    // Only the rays of that type on.
    void DisableAllExcept(VisionTypes type);

    // The rays stop and the focus is kept; resuming focuses afresh.
    void Pause() override;
    void Resume() override;

    // The cursor text of a collectable (the take button raises it too).
    static void SetCollectableCursorText(Collectable* collectable);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void CastGroup(UpdateRayTypes group);
    void Cast(const VisionData& data);
    bool IsOccluded(const VisionData& data, const engine::RaycastHit& typedHit) const;
    void OnDefaultHit(engine::GameObject* target);
    void OnMiniGameHit(engine::GameObject* target);
    void OnCollectableHit(engine::GameObject* target);
    void OnInteractableHit(engine::GameObject* target);
    void OnHittableFocused(class Interactable* interactable);
    void OnEmptyRay(VisionTypes type);
    bool IsInteractableFocused() const;
    void ClearInteractable();
    void ClearCollectable();
    void StartPickupTimer();
    void StopPickupTimer();
    void SetInteractionType(InteractionTypes type);
    void ShowEmptyHandsThought();

    void OnCollectableCollected(Collectable* collectable);
    void OnContainerDestroyed(Container* container);
    void OnAutoPickupChanged(bool isOn);
    void OnEnterBuildingMode();
    void OnExitBuildingMode();
    void OnStartAim(WeaponTypes);
    void OnFinishAim(WeaponTypes);

    std::vector<VisionData> _visions;
    engine::Ref<InteractionHandler> _interactionHandler;
    engine::Ref<BreakHandler> _breakHandler;
    float _pickupDelay = 1.0f;

    engine::Ref<InventoryManager> _inventory;
    engine::Ref<engine::Transform> _cameraTransform;
    int _defaultVisionIndex = -1;
    engine::RaycastHit _hit;
    engine::Ref<engine::GameObject> _interactableObject;
    engine::Ref<engine::GameObject> _collectableObject;
    engine::Ref<engine::GameObject> _miniGameObject;
    engine::Ref<engine::GameObject> _defaultObject;
    engine::Vector3 _currentVisionPos{};
    engine::Vector3 _currentVisionNormal{};
    std::array<float, 4> _updateTimers{};
    float _startLookTime = 0.0f;
    float _lastEmptyHandsThoughtTime = std::numeric_limits<float>::lowest();
    bool _isActive = false;
    bool _isAutoCollectTimerActive = false;
    bool _isCollectableFocused = false;
    bool _isBuildingModeActive = false;
    bool _isAiming = false;
};
