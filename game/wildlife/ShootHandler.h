#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/progression/PlayerActionsTypes.h"
#include "game/wildlife/DamageType.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class ParticleSystem;
class Transform;
class VirtualCamera;
}  // namespace engine
class CombatActor;
class PlayerHandsView;
class PlayerManager;
class SaveData;
struct TutorialStateSetting;

// The player's ranged combat. With a bow or a firearm in hand the shoot panel's aim press lifts
// the weapon and slides the camera to the aiming point (the rifle also narrows the view and
// shows its optic); a shot press starts the hands' shot animation, and the shot itself happens at
// the animation's shot signal: one unit of ammunition, rays for firearms (several pellets for the
// shotgun), a pooled arrow for the bows, wear on the weapon. When the animation ends the panel
// learns how long its buttons rest, or aiming ends because the ammunition is spent.
//
// The knife is a melee weapon and never handled here. Everything the HUD, sounds, animals, the
// tutorial and the inventory need to know goes out through the static events below.
class ShootHandler : public engine::Behaviour {
public:
    // Aiming takes the screen as the inventory does (the HUD hides what aiming covers).
    static inline engine::Event<> OnOpenInventoryEvent;
    static inline engine::Event<> OnCloseInventoryEvent;
    // Aim mode entered and left, with the weapon in hand; the tutorial's aim lessons wait on these.
    static inline engine::Event<WeaponTypes> OnStartAim;
    static inline engine::Event<WeaponTypes> OnFinishAim;
    static inline engine::Event<> OnStartAimSniperRifle;
    static inline engine::Event<> OnFinishAimSniperRifle;
    static inline engine::Event<WeaponTypes> OnShoot;
    // The player's aim and shot as the tutorial counts them: StartAim, Shot, FinishAim.
    static inline engine::Event<PlayerActionsTypes> OnStartAimAction;
    // Every ranged shot of the player, with the weapon that fired; animals within its sound hear it.
    static inline engine::Event<const Weapon*> OnShotFromWeapon;
    static inline engine::Event<> OnRifleReload;
    static inline engine::Event<> OnShotgunReload;
    static inline engine::Event<> OnPistolReload;
    // Where a bullet of that weapon hit.
    static inline engine::Event<engine::Vector3> OnRifleBulletHit;
    static inline engine::Event<engine::Vector3> OnPistolBulletHit;
    static inline engine::Event<engine::Vector3> OnShotgunBulletHit;
    // The shot animation ended with ammunition left: the panel's buttons rest this many seconds.
    static inline engine::Event<float> OnDelayToEnableShotButton;
    // The shot animation ended with no ammunition of the weapon left.
    static inline engine::Event<WeaponTypes> OnEmptyBullets;
    static inline engine::Event<const std::string&> OnCallThought;
    // Aim mode must end: the weapon went away or its ammunition ran out.
    static inline engine::Event<> OnCancelAim;
    static inline engine::Event<> OnShowAimButton;
    static inline engine::Event<> OnHideAimButton;

    // Seconds the shot buttons rest after a shot of each weapon (the reload or the next arrow).
    static float ShotButtonDelay(WeaponTypes type);
    // The thought for no ammunition of a ranged weapon; empty for the knife.
    static std::string NoAmmoThoughtKey(WeaponTypes type);
    static bool IsRanged(WeaponTypes type) { return type != WeaponTypes::Knife; }

    struct Parts {
        PlayerManager* player = nullptr;
        PlayerHandsView* hands = nullptr;
        // Moved for aiming; the origin and direction of every shot.
        engine::Transform* camera = nullptr;
        // Where the camera goes while aiming (its local position).
        engine::Transform* aimingCameraPoint = nullptr;
        // The rig whose lens the view's field of view comes from.
        engine::VirtualCamera* cameraToChangeFov = nullptr;
        engine::Camera* opticCamera = nullptr;
        std::shared_ptr<engine::Material> opticMaterial;
        engine::ParticleSystem* fxSurfaceImpact = nullptr;
        engine::ParticleSystem* fxShotgunSurfaceImpact = nullptr;
        engine::ParticleSystem* fxPistolSurfaceImpact = nullptr;
        CombatActor* combatActor = nullptr;
        // The pooled prefab of a flying arrow.
        std::string arrowPrefab = "Arrow";
    };
    struct Tuning {
        float sniperFov = 22.0f;
        float cameraMovementTime = 0.2f;
        float shotgunAngle = 1.0f;
        int shotgunBulletCount = 6;
        engine::LayerMask rayLayer = engine::LayerMask::DefaultRaycastLayers();
    };

    void SetParts(const Parts& parts);
    void SetTuning(const Tuning& tuning);
    const Tuning& GetTuning() const { return _tuning; }

    // A ranged weapon is in hand and the inventory holds its ammunition.
    bool ReadyToShoot() const;
    bool IsAiming() const { return _isAiming; }
    bool HasWeapon() const { return _hasWeapon; }
    const Weapon* CurrentWeapon() const { return _currentWeapon; }
    bool TutorialAllowsEnterAim() const { return _tutorialAllowsEnterAim; }
    bool TutorialAllowsExitAim() const { return _tutorialAllowsExitAim; }
    bool TutorialAllowsShot() const { return _tutorialAllowsShot; }
    float DefaultFov() const { return _defaultFov; }

    // The shoot panel's presses (it raises them only when its own checks pass).
    void TryToStartAim();
    void TryToFinishAim();
    void TryToShoot();
    // The hands' shot signal and the end of the shot animation.
    void Shot();
    void FinishShot();

    // The directions of one shotgun shot along the camera's axes, pellet 0 straight ahead. Draws
    // from engine::Random; fewer than one pellet is read as one.
    static std::vector<engine::Vector3> PelletDirections(engine::Vector3 forward, engine::Vector3 right,
                                                         engine::Vector3 up, int count, float angle);
    // What a shot or an arrow that struck `struck` hits: a Hittable on it, else above it, else below.
    static class Hittable* FindHittable(engine::GameObject* struck);

    // Event handlers.
    void OnGettingWeapon(const Weapon* weapon);
    void OnGettingTool(ToolTypes type);
    void OnClearActiveSlot();
    void OnOpenInventory();
    void OnCloseInventory();
    void OnDie(DamageType type);
    void OnLoadSave(SaveData& data);
    void OnStartTutorial();
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial();

    void OnEnable() override;
    void OnDisable() override;

private:
    void BindEvents(bool on);
    void ClearWeaponView();
    int AmmoCount() const;
    engine::Vector3 ShotStart() const;
    void FireRay(float distance, engine::ParticleSystem* fx, engine::Event<engine::Vector3>& onHit);
    void FireShotgun();
    void LaunchArrow();
    void ResolveHit(engine::GameObject* struck, engine::Vector3 point);
    void PlayImpact(engine::ParticleSystem* fx, engine::Vector3 point);
    void StopRifleTransitions();
    void MoveCamera(engine::Vector3 localTarget);

    Parts _parts;
    engine::Ref<PlayerManager> _player;
    engine::Ref<PlayerHandsView> _hands;
    engine::Ref<engine::Transform> _camera;
    engine::Ref<engine::Transform> _aimingCameraPoint;
    engine::Ref<engine::VirtualCamera> _cameraToChangeFov;
    engine::Ref<engine::Camera> _opticCamera;
    engine::Ref<engine::ParticleSystem> _fxSurfaceImpact;
    engine::Ref<engine::ParticleSystem> _fxShotgunSurfaceImpact;
    engine::Ref<engine::ParticleSystem> _fxPistolSurfaceImpact;
    engine::Ref<CombatActor> _combatActor;
    Tuning _tuning;

    const Weapon* _currentWeapon = nullptr;
    std::vector<engine::Ref<engine::ParticleSystem>> _fxShotgunSurfaceImpacts;
    engine::Ref<engine::GameObject> _currentArrow;
    engine::RoutineHandle _cameraMove;
    engine::RoutineHandle _fovChange;
    engine::RoutineHandle _opticAlphaChange;
    engine::RoutineHandle _opticCameraSwitch;
    float _defaultFov = 0.0f;
    bool _hasWeapon = false;
    bool _isAiming = false;
    // Each true outside a tutorial; a tutorial step decides them.
    bool _tutorialAllowsEnterAim = true;
    bool _tutorialAllowsExitAim = true;
    bool _tutorialAllowsShot = true;
    bool _isInventoryOpen = false;
};
