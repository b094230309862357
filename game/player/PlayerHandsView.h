#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/player/ActivityTypes.h"
#include "game/shell/IPausable.h"

class Item;
class SaveData;
class VehicleDriverMode;
enum class MiniGameTypes;

// The first-person arms under the player's camera and the tool or weapon in them. It shows what
// the inventory put in the hand, plays swings, aiming and shots, hides the arms while running, in
// a mini game and in a vehicle, and dresses the sleeves in the worn body cloth. It decides nothing
// about damage: the animation clips' events become four static signals on which the break
// handler, the shooting handler and the swing sound hang.
//
// Taking an object locks further take requests for a moment (0.15 s for a tool, 0.2 s for a
// weapon); requests in that time are dropped, not queued, so a quick double switch keeps the
// first. The component sits on the animator's object: clip events reach it there.
class PlayerHandsView : public engine::Behaviour, public IPausable {
public:
    enum class HitTypes { Axe = 0, Pickaxe = 1, Knife = 2, Torch = 3, Null = 4 };
    enum class ShotTypes { Null = 0, Bow = 1, Rifle = 2, Pistol = 3, Shotgun = 4 };

    static constexpr float HandsHideTime = 0.1f;
    static constexpr float AnimatorSpeedIncreaseKoef = 1.5f;
    static constexpr float AnimatorSpeedIncreaseTime = 1.0f;
    static constexpr float ToolChangeLockTime = 0.15f;
    static constexpr float WeaponChangeLockTime = 0.2f;
    static inline const engine::Vector3 HideOffset{0.0f, -2.0f, 0.0f};

    // A swing began (with an object in hand): the swing sound.
    static inline engine::Event<> OnStartHitSignal;
    // The moment of impact: the break handler hits its target.
    static inline engine::Event<> OnHitSignal;
    // The moment of the shot, after the muzzle flash: the shooting handler fires.
    static inline engine::Event<> OnShotSignal;
    // The end of the shot animation.
    static inline engine::Event<> OnFinishShotSignal;

    // What the prefab wires. Models are indexed by WeaponTypes and ToolTypes; the torch model
    // carries the Torch component.
    struct Parts {
        engine::Animator* handsAnimator = nullptr;
        engine::Camera* handsCamera = nullptr;
        // The renderers that show the sleeves.
        std::vector<engine::MeshRenderer*> handsMesh;
        // Entry 0: bare or default sleeves; entry i + 1: the sleeves of shirtClothes[i].
        std::vector<std::shared_ptr<engine::Material>> handsMaterial;
        std::vector<const Item*> shirtClothes;
        std::array<engine::GameObject*, 6> weapons{};
        std::array<engine::GameObject*, 3> tools{};
        engine::Transform* arrowStartPoint = nullptr;
        engine::GameObject* arrowPreloadModel = nullptr;
        engine::ParticleSystem* rifleShotFx = nullptr;
        engine::ParticleSystem* pistolShotFx = nullptr;
        engine::ParticleSystem* shotgunShotFx = nullptr;
        engine::Light* torchLight = nullptr;
    };

    PlayerHandsView();
    void SetParts(const Parts& parts);

    // ----- called by other parts -----------------------------------------------------------------

    // Automatic swinging while the break handler has a target.
    void OnStartHit();
    void OnStopHit();
    // One swing (the interaction button with nothing to act on).
    virtual void OnSingleHit();
    // A tap during automatic swinging speeds the swing up for a second; otherwise one swing (the
    // interaction button at a tree or rock in reach).
    virtual void OnChopHit();
    void OnStartAim();
    void OnCancelAim();
    void OnShoot();
    void ShowHands();
    void HideHands();
    void Pause() override;
    void Resume() override;

    // Origin of tool hits.
    engine::Transform* ToolPoint() { return transform(); }
    // Where arrows leave the bow.
    engine::Transform* ArrowPoint() const { return _arrowStartPoint.Get(); }
    bool IsShooting() const;

    // ----- event handlers ------------------------------------------------------------------------

    void OnGettingTool(ToolTypes type);
    void OnGettingWeapon(const Weapon* weapon);
    void OnUnEquip();
    void OnMovementTypeChanged(ActivityTypes type);
    void OnStartMiniGame(MiniGameTypes type);
    void OnFinishMiniGame(MiniGameTypes type);
    void OnClothesChanged(const ClothesHandler::Clothes& clothes);
    void OnLoadSave(SaveData& data);
    void OnVehicleEnterStarted(VehicleDriverMode& mode);
    void OnVehicleExited(VehicleDriverMode& mode);
    // Back after a death at the wheel, once the player is revived.
    void OnReviveAfterVehicle();
    void ShowAfterVehicle();

    // ----- animation events ----------------------------------------------------------------------

    void StartHitSignal();
    void HitSignal();
    void ShotSignal();
    void FinishShot();

    // ----- state ---------------------------------------------------------------------------------

    engine::GameObject* CurrentObjectInHands() const { return _currentObjectInHands.Get(); }
    HitTypes CurrentHitType() const { return _currentHitType; }
    ShotTypes CurrentShotType() const { return _currentShotType; }
    ToolTypes CurrentToolType() const { return _currentToolType; }
    bool IsChangingObject() const { return _isChangingObject; }
    bool IsHandsHiding() const { return _isHandsHiding; }
    bool IsAutoHit() const { return _isAutoHit; }
    engine::Vector3 DefaultHandsPosition() const { return _defaultHandsPosition; }
    engine::Animator* HandsAnimator() const { return _handsAnimator.Get(); }
    engine::Camera* HandsCamera() const { return _handsCamera.Get(); }
    // The material the sleeves show.
    std::shared_ptr<engine::Material> SleeveMaterial() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The event list, subscribed from OnEnable (true) and dropped from OnDisable (false).
    void BindEvents(bool on);
    void AutoAssignReferences();
    void SetBool(const char* name, bool value);
    bool GetBool(const char* name) const;
    void ClearAnimationStates();
    void ClearMovementStates();
    void OnChange();
    bool IsShowBlocked() const;
    void OnWalk();
    void OnIdle();
    void OnRun();
    // Hides the object in hand, putting out its torch (and the light) when it carries one.
    void PutAwayObjectInHands(bool shutTorch);
    void ShutTorchDown(engine::GameObject* model);
    void LightTorch(engine::GameObject* model);
    void StopLightRoutines();
    void ShowPreloadedArrow(bool visible);
    // The inventory holds arrows for the bows.
    static bool HasBowArrows();
    void SetActive(engine::GameObject* go, bool active);
    void LockChange(float seconds);
    void MoveHands(engine::Vector3 to);
    void DelayedCall(std::function<void()> action, float seconds);
    engine::GameObject* ToolModel(ToolTypes type) const;
    engine::GameObject* WeaponModel(WeaponTypes type) const;

    engine::Ref<engine::Animator> _handsAnimator;
    engine::Ref<engine::Camera> _handsCamera;
    std::vector<engine::Ref<engine::MeshRenderer>> _handsMesh;
    std::vector<std::shared_ptr<engine::Material>> _handsMaterial;
    std::vector<const Item*> _shirtClothes;
    std::array<engine::Ref<engine::GameObject>, 6> _weapons;
    std::array<engine::Ref<engine::GameObject>, 3> _tools;
    engine::Ref<engine::Transform> _arrowStartPoint;
    engine::Ref<engine::GameObject> _arrowPreloadModel;
    engine::Ref<engine::ParticleSystem> _rifleShotFx;
    engine::Ref<engine::ParticleSystem> _pistolShotFx;
    engine::Ref<engine::ParticleSystem> _shotgunShotFx;
    engine::Ref<engine::Light> _torchLight;

    engine::Ref<engine::Transform> _handsTransform;
    engine::Ref<engine::GameObject> _currentObjectInHands;
    engine::RoutineHandle _hideHandsCoroutine;
    engine::RoutineHandle _torchActivateCoroutine;
    engine::RoutineHandle _torchLightCoroutine;
    engine::Vector3 _defaultHandsPosition{};
    HitTypes _currentHitType = HitTypes::Null;
    ShotTypes _currentShotType = ShotTypes::Null;
    ToolTypes _currentToolType = ToolTypes::Axe;
    float _speedIncreaseStartTime = 0.0f;
    bool _isChangingObject = false;
    bool _isHandsHiding = false;
    bool _isAutoHit = false;
    bool _isMiniGameActive = false;
    bool _isVehicleDrivingModeActive = false;
    bool _isHiddenByDeathAtTheWheel = false;
    bool _cachedHandsCameraEnabled = true;
    std::shared_ptr<engine::Material> _sleeveMaterial;
};
