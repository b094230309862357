/*
 * Turns the player's aim and shot presses into camera moves, hits and announcements. A shot takes
 * two steps: TryToShoot only starts the hand animation, and Shot, called by the animation's
 * signal, spends ammunition and fires; FinishShot then decides whether aiming goes on. The weapon
 * in hand arrives through inventory events or a loaded save, and aiming, firing and reload all
 * branch on its type. Three tutorial flags can block entering aim, leaving it and shooting. Scene
 * parts are held as references and checked at each use, so a missing one drops its own effect and
 * the rest still runs.
 */
#include "game/wildlife/ShootHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/ObjectPool.h"
#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/player/CameraShakeController.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/progression/TutorialStateSetting.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/Hittable.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/ShootPanelUI.h"
#include "game/wildlife/Arrow.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/HitData.h"

namespace {

constexpr float kPistolRange = 150.0f;
constexpr float kRifleRange = 300.0f;
constexpr float kShotgunRange = 150.0f;
constexpr float kArrowAimRange = 300.0f;
// A shot leaves a metre ahead of the eye, clear of the player's own capsule and hands.
constexpr float kMuzzleOffset = 1.0f;
// The shotgun's pellets aim at points on a plane this far ahead.
constexpr float kPelletPlane = 8.0f;
// Greatest sideways offset on the pellet plane, before the tuning's angle scales it. With an angle
// of 1 that is 0.1 in 8, so a pellet strays up to 1 m per axis at 80 m.
constexpr float kPelletSpread = 0.1f;
// An arrow shot at the open sky flies towards a point this far along its nose.
constexpr float kArrowSkyDistance = 50.0f;

bool IsBow(WeaponTypes type) { return type == WeaponTypes::Bow || type == WeaponTypes::CompoundBow; }

}  // namespace

float ShootHandler::ShotButtonDelay(WeaponTypes type) {
    switch (type) {
        case WeaponTypes::Pistol: return 0.58f;
        case WeaponTypes::CompoundBow: return 1.0f;
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun:
        case WeaponTypes::Bow: return 1.5f;
        // The knife shares the zero returned below. With no default case, a compiler can warn when
        // a new weapon type is not handled here.
        case WeaponTypes::Knife: break;
    }
    return 0.0f;
}

std::string ShootHandler::NoAmmoThoughtKey(WeaponTypes type) {
    switch (type) {
        case WeaponTypes::Pistol: return "Thought_NoPistolAmmo";
        case WeaponTypes::Rifle: return "Thought_NoGunAmmo";
        case WeaponTypes::Shotgun: return "Thought_NoShotgunAmmo";
        case WeaponTypes::Bow:
        case WeaponTypes::CompoundBow: return "Thought_NoArrowAmmo";
        case WeaponTypes::Knife: break;
    }
    return {};
}

void ShootHandler::SetParts(const Parts& parts) {
    // The whole struct is kept as well, because the optic material and the arrow prefab's name are
    // read from it later. The scene objects are used through the references set below, which have
    // to be filled from the same parts.
    _parts = parts;
    _player = parts.player;
    _hands = parts.hands;
    _camera = parts.camera;
    _aimingCameraPoint = parts.aimingCameraPoint;
    _cameraToChangeFov = parts.cameraToChangeFov;
    _opticCamera = parts.opticCamera;
    _fxSurfaceImpact = parts.fxSurfaceImpact;
    _fxShotgunSurfaceImpact = parts.fxShotgunSurfaceImpact;
    _fxPistolSurfaceImpact = parts.fxPistolSurfaceImpact;
    _combatActor = parts.combatActor;
}

void ShootHandler::SetTuning(const Tuning& tuning) { _tuning = tuning; }

int ShootHandler::AmmoCount() const {
    PlayerManager* player = _player.Get();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    // A missing player, inventory or weapon counts as no ammunition, so callers need no checks of
    // their own before they compare with zero.
    if (!inventory || !_currentWeapon) return 0;
    return inventory->GetAmmoCount(_currentWeapon->WeaponType);
}

bool ShootHandler::ReadyToShoot() const { return _hasWeapon && _currentWeapon && AmmoCount() > 0; }

// ----- aim mode ------------------------------------------------------------------------------------

void ShootHandler::MoveCamera(engine::Vector3 localTarget) {
    // The running move is stopped first, or two routines would pull the camera to different places
    // when aim is left before the move in has finished.
    StopRoutine(_cameraMove);
    if (_camera.Get())
        _cameraMove = StartRoutine(KVQLibrary::LocalSmoothMovement(_camera, localTarget, _tuning.cameraMovementTime));
}

void ShootHandler::StopRifleTransitions() {
    // All three are stopped on every change of aim. The pending optic switch-off matters most:
    // left running, it would turn the optic off shortly after the player had aimed again.
    StopRoutine(_fovChange);
    StopRoutine(_opticAlphaChange);
    StopRoutine(_opticCameraSwitch);
}

void ShootHandler::TryToStartAim() {
    // A repeated press does nothing, so the start events go out once per aim and pair with those
    // of TryToFinishAim.
    if (_isAiming || !_tutorialAllowsEnterAim) return;
    OnOpenInventoryEvent.Invoke();
    _isAiming = true;
    if (PlayerHandsView* hands = _hands.Get()) hands->OnStartAim();
    engine::Transform* point = _aimingCameraPoint.Get();
    MoveCamera(point ? point->localPosition() : engine::Vector3{});
    // With no weapon known, the knife stands for none: the rifle branch is skipped and the events
    // still carry a valid type.
    const WeaponTypes type = _currentWeapon ? _currentWeapon->WeaponType : WeaponTypes::Knife;
    if (type == WeaponTypes::Rifle) {
        StopRifleTransitions();
        if (_cameraToChangeFov.Get())
            _fovChange = StartRoutine(
                KVQLibrary::SmoothVirtualCameraFOW(_cameraToChangeFov, _tuning.sniperFov, _tuning.cameraMovementTime));
        // The optic material fades to clear in the same time as the camera slides and the view
        // narrows, so the three end together. Leaving aim runs all of them backwards.
        if (_parts.opticMaterial)
            _opticAlphaChange =
                StartRoutine(KVQLibrary::ChangeMaterialAlphaChannel(_parts.opticMaterial, 0.0f, _tuning.cameraMovementTime));
        if (engine::Camera* optic = _opticCamera.Get()) optic->SetEnabled(true);
        OnStartAimSniperRifle.Invoke();
    }
    OnStartAim.Invoke(type);
    OnStartAimAction.Invoke(PlayerActionsTypes::StartAim);
}

void ShootHandler::TryToFinishAim() {
    if (!_isAiming || !_tutorialAllowsExitAim) return;
    OnCloseInventoryEvent.Invoke();
    _isAiming = false;
    if (PlayerHandsView* hands = _hands.Get()) hands->OnCancelAim();
    // The camera returns to its local origin, so its parent has to sit where the eye rests.
    MoveCamera(engine::Vector3{});
    // ClearWeaponView leaves _currentWeapon set, so when a rifle is put away while aiming, the
    // finish that follows still finds the rifle here and widens the view again.
    const WeaponTypes type = _currentWeapon ? _currentWeapon->WeaponType : WeaponTypes::Knife;
    if (type == WeaponTypes::Rifle) {
        OnFinishAimSniperRifle.Invoke();
        StopRifleTransitions();
        // Goes back to the field of view that OnLoadSave read from the lens; until that has run,
        // _defaultFov is 0.
        if (_cameraToChangeFov.Get())
            _fovChange = StartRoutine(
                KVQLibrary::SmoothVirtualCameraFOW(_cameraToChangeFov, _defaultFov, _tuning.cameraMovementTime));
        if (_parts.opticMaterial)
            _opticAlphaChange =
                StartRoutine(KVQLibrary::ChangeMaterialAlphaChannel(_parts.opticMaterial, 1.0f, _tuning.cameraMovementTime));
        // The optic stays on until the view has widened again, so the switch-off is never seen.
        engine::Ref<engine::Camera> optic = _opticCamera;
        // The call captures a copy of the reference and not this object, and it checks the camera
        // when it runs, so a camera destroyed during the wait is skipped.
        _opticCameraSwitch = StartRoutine(KVQLibrary::DelayedCall(
            [optic] {
                if (engine::Camera* camera = optic.Get()) camera->SetEnabled(false);
            },
            _tuning.cameraMovementTime));
    }
    OnFinishAim.Invoke(type);
    OnStartAimAction.Invoke(PlayerActionsTypes::FinishAim);
}

void ShootHandler::TryToShoot() {
    // Ammunition is not checked here. Shot does that at the signal, since the count can change
    // while the animation plays.
    if (!_hasWeapon || !_isAiming || !_tutorialAllowsShot) return;
    if (PlayerHandsView* hands = _hands.Get()) hands->OnShoot();
    // The tutorial counts the press, not the moment the weapon fires.
    OnStartAimAction.Invoke(PlayerActionsTypes::Shot);
}

// ----- the shot ------------------------------------------------------------------------------------

engine::Vector3 ShootHandler::ShotStart() const {
    engine::Transform* camera = _camera.Get();
    // Without a camera the shot starts at this object's own position.
    return camera ? camera->position() + camera->forward() * kMuzzleOffset : transform()->position();
}

void ShootHandler::Shot() {
    // Read once, so the sounds, events and wear below all belong to the weapon that fired, even if
    // a listener changes the weapon in hand meanwhile.
    const Weapon* weapon = _currentWeapon;
    PlayerManager* player = _player.Get();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    // Removing what is not there takes nothing, so without this check a late signal would fire a
    // free shot.
    if (!weapon || !inventory || !weapon->Bullet || AmmoCount() <= 0) {
        if (weapon && !weapon->Bullet)
            engine::Log::Warning("[ShootHandler] " + weapon->name + " names no ammunition, it cannot fire");
        // Ends aiming before the thought is shown. The same path serves a weapon without
        // ammunition type and a missing inventory; only a missing weapon leaves out the thought.
        OnCancelAim.Invoke();
        if (weapon) {
            const std::string key = NoAmmoThoughtKey(weapon->WeaponType);
            if (!key.empty()) OnCallThought.Invoke(engine::Localized(key));
        }
        return;
    }
    // Taken before the shot flies and whether or not it hits, so FinishShot sees the lowered
    // count: firing the last round makes it 0 there and ends the aim.
    inventory->Remove(weapon->Bullet, 1, false);

    switch (weapon->WeaponType) {
        case WeaponTypes::Pistol:
            CameraShakeController::Shake(CameraShakeType::Light);
            VibrateSystem::TryToTaptic(TapticTypes::Light);
            break;
        case WeaponTypes::Rifle:
        case WeaponTypes::Shotgun:
            CameraShakeController::Shake(CameraShakeType::Medium);
            VibrateSystem::TryToTaptic(TapticTypes::Medium);
            break;
        // The bows give no shake and no vibration.
        case WeaponTypes::Bow:
        case WeaponTypes::CompoundBow:
        case WeaponTypes::Knife: break;
    }

    switch (weapon->WeaponType) {
        case WeaponTypes::Pistol: FireRay(kPistolRange, _fxPistolSurfaceImpact.Get(), OnPistolBulletHit); break;
        case WeaponTypes::Rifle: FireRay(kRifleRange, _fxSurfaceImpact.Get(), OnRifleBulletHit); break;
        case WeaponTypes::Shotgun: FireShotgun(); break;
        case WeaponTypes::Bow:
        case WeaponTypes::CompoundBow: LaunchArrow(); break;
        case WeaponTypes::Knife: break;
    }

    // Sent for misses too. A bullet's hit has been dealt by now, so a struck animal takes its
    // damage before others hear the shot; an arrow has only just been launched.
    OnShotFromWeapon.Invoke(weapon);
    OnShoot.Invoke(weapon->WeaponType);

    // A weapon whose content would have it gain condition was read as one that does not wear.
    if (weapon->ConditionLossPerShot < 0.0f && inventory->TryToChangeActiveSlotCondition(weapon->ConditionLossPerShot))
        ClearWeaponView();
}

void ShootHandler::FireRay(float distance, engine::ParticleSystem* fx, engine::Event<engine::Vector3>& onHit) {
    engine::Transform* camera = _camera.Get();
    if (!camera) return;
    engine::RaycastHit hit;
    // The range is measured from the muzzle point, so a pistol reaches 151 m from the eye. Trigger
    // volumes do not stop the ray, and a miss returns without effect, damage or hit event.
    if (!engine::Physics::Raycast(ShotStart(), camera->forward(), hit, distance, _tuning.rayLayer,
                                  engine::QueryTriggerInteraction::Ignore))
        return;
    PlayImpact(fx, hit.point);
    ResolveHit(hit.collider ? hit.collider->gameObject() : nullptr, hit.point);
    onHit.Invoke(hit.point);
}

std::vector<engine::Vector3> ShootHandler::PelletDirections(engine::Vector3 forward, engine::Vector3 right,
                                                            engine::Vector3 up, int count, float angle) {
    // At least one pellet, which also keeps the reserve below from getting a negative size.
    const int pellets = std::max(count, 1);
    std::vector<engine::Vector3> directions;
    directions.reserve(static_cast<std::size_t>(pellets));
    // The first pellet takes no random draw and goes exactly where the camera looks.
    directions.push_back(forward);
    for (int i = 1; i < pellets; ++i) {
        const float a = engine::Random::Range(-kPelletSpread, kPelletSpread);
        const float b = engine::Random::Range(-kPelletSpread, kPelletSpread);
        // Only the direction counts, not the length: these vectors are about 8 long while the
        // first is as long as the given forward. With a = 0.1, b = 0 and angle 1, the result is 8
        // forward and 0.1 to the left.
        directions.push_back(forward * kPelletPlane - right * (a * angle) - up * (b * angle));
    }
    return directions;
}

void ShootHandler::FireShotgun() {
    engine::Transform* camera = _camera.Get();
    if (!camera) return;
    if (_tuning.shotgunBulletCount < 1)
        engine::Log::Warning("[ShootHandler] " + gameObject()->name + ": shotgunBulletCount " +
                             std::to_string(_tuning.shotgunBulletCount) + " is below 1, one pellet flies");
    const engine::Vector3 start = ShotStart();
    const std::vector<engine::Vector3> directions = PelletDirections(
        camera->forward(), camera->right(), camera->up(), _tuning.shotgunBulletCount, _tuning.shotgunAngle);
    // Each pellet is traced and dealt on its own, so six pellets in one animal deal six hits and
    // raise six hit events. A pellet that misses does not stop the others.
    for (std::size_t i = 0; i < directions.size(); ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(start, directions[i], hit, kShotgunRange, _tuning.rayLayer,
                                      engine::QueryTriggerInteraction::Ignore))
            continue;
        // Effects are matched to pellets by index; a pellet beyond the list still deals its hit,
        // only without a visible impact.
        PlayImpact(i < _fxShotgunSurfaceImpacts.size() ? _fxShotgunSurfaceImpacts[i].Get() : nullptr, hit.point);
        ResolveHit(hit.collider ? hit.collider->gameObject() : nullptr, hit.point);
        OnShotgunBulletHit.Invoke(hit.point);
    }
}

void ShootHandler::LaunchArrow() {
    PlayerHandsView* hands = _hands.Get();
    engine::Transform* point = hands ? hands->ArrowPoint() : nullptr;
    engine::Transform* camera = _camera.Get();
    // The arrow starts at the hands' arrow point when there is one, and otherwise at the same
    // place as a bullet.
    const engine::Vector3 at = point ? point->position() : ShotStart();
    const engine::Quaternion rotation = point ? point->rotation() : engine::Quaternion::identity();
    engine::GameObject* arrowObject = engine::ObjectPool::Take(_parts.arrowPrefab, at, rotation, point);
    if (!arrowObject) return;
    _currentArrow = arrowObject;
    // A pooled arrow may still carry the pose of its last flight, so it is reset to sit exactly on
    // its parent point.
    arrowObject->transform()->SetLocalPosition({});
    arrowObject->transform()->SetLocalRotation(engine::Quaternion::identity());
    arrowObject->transform()->SetLocalScale({1, 1, 1});
    // Without a parent the reset above has moved the arrow to the world origin, so it is put back
    // at the start and turned along the camera.
    if (!point) arrowObject->transform()->SetPositionAndRotation(at, camera ? camera->rotation() : rotation);

    engine::RaycastHit hit;
    engine::Vector3 target;
    // The ray runs from the camera and not from the arrow, so the arrow flies to what the player
    // looks at although it leaves from the hand.
    if (camera && engine::Physics::Raycast(ShotStart(), camera->forward(), hit, kArrowAimRange, _tuning.rayLayer,
                                           engine::QueryTriggerInteraction::Ignore))
        target = hit.point;
    else
        target = arrowObject->transform()->position() + arrowObject->transform()->forward() * kArrowSkyDistance;

    CombatActor* actor = _combatActor.Get();
    // The shooter named to the arrow is the combat actor's object, or this one when no actor is
    // set.
    if (Arrow* arrow = arrowObject->GetComponent<Arrow>())
        arrow->StartFlying(target, _currentWeapon, actor ? actor->gameObject() : gameObject());
    else
        engine::Log::Warning("[ShootHandler] the arrow template " + _parts.arrowPrefab + " carries no Arrow");
    _currentArrow = nullptr;
}

Hittable* ShootHandler::FindHittable(engine::GameObject* struck) {
    if (!struck) return nullptr;
    // The struck object itself comes first, then its parents, then its children, so a collider on
    // a limb finds the Hittable at the animal's root.
    if (Hittable* own = struck->GetComponent<Hittable>()) return own;
    if (Hittable* above = struck->GetComponentInParent<Hittable>()) return above;
    return struck->GetComponentInChildren<Hittable>();
}

void ShootHandler::ResolveHit(engine::GameObject* struck, engine::Vector3 point) {
    Hittable* hittable = FindHittable(struck);
    // Scenery without a Hittable takes no damage, though its impact effect has already played.
    if (!hittable || !_currentWeapon) return;
    ShotHitData data(_currentWeapon, gameObject(), point, _currentWeapon->GetDamage());
    hittable->Hit(data);
}

void ShootHandler::PlayImpact(engine::ParticleSystem* fx, engine::Vector3 point) {
    if (!fx) return;
    // The effect lives on where it was played instead of following whatever it hung from.
    fx->transform()->SetParent(nullptr);
    // One effect serves all shots of its kind, so a new hit moves it from the last place.
    fx->transform()->SetPosition(point);
    fx->Play();
}

void ShootHandler::FinishShot() {
    // When aim has ended before the animation does, nothing is announced, neither a button delay
    // nor a reload.
    if (!_hasWeapon || !_isAiming || !_currentWeapon) return;
    const WeaponTypes type = _currentWeapon->WeaponType;
    if (AmmoCount() > 0) {
        OnDelayToEnableShotButton.Invoke(ShotButtonDelay(type));
    } else {
        OnCancelAim.Invoke();
        OnEmptyBullets.Invoke(type);
        const std::string key = NoAmmoThoughtKey(type);
        if (!key.empty()) OnCallThought.Invoke(engine::Localized(key));
    }
    // Runs after both branches above, so the reload is announced after the last round as well. The
    // bows have none.
    switch (type) {
        case WeaponTypes::Rifle: OnRifleReload.Invoke(); break;
        case WeaponTypes::Pistol: OnPistolReload.Invoke(); break;
        case WeaponTypes::Shotgun: OnShotgunReload.Invoke(); break;
        case WeaponTypes::Bow:
        case WeaponTypes::CompoundBow:
        case WeaponTypes::Knife: break;
    }
}

// ----- what is in hand -----------------------------------------------------------------------------

void ShootHandler::ClearWeaponView() {
    // Only the first clear after a weapon raises the events; tool and empty-slot changes that
    // follow are silent.
    if (!_hasWeapon) return;
    _hasWeapon = false;
    OnCancelAim.Invoke();
    OnHideAimButton.Invoke();
}

void ShootHandler::OnGettingWeapon(const Weapon* weapon) {
    if (!weapon) return;
    if (IsRanged(weapon->WeaponType)) {
        _hasWeapon = true;
        if (_isInventoryOpen) OnShowAimButton.Invoke();
        _currentWeapon = weapon;
    } else {
        ClearWeaponView();
        OnHideAimButton.Invoke();
    }
    // An arrow still waiting in the hands goes back to the pool when the new weapon cannot shoot
    // it; changing from one bow to the other keeps it.
    if (!IsBow(weapon->WeaponType)) {
        if (engine::GameObject* arrow = _currentArrow.Get()) engine::ObjectPool::Return(arrow);
        _currentArrow = nullptr;
    }
}

void ShootHandler::OnGettingTool(ToolTypes /*type*/) { ClearWeaponView(); }
void ShootHandler::OnClearActiveSlot() { ClearWeaponView(); }
void ShootHandler::OnOpenInventory() { _isInventoryOpen = true; }

void ShootHandler::OnCloseInventory() {
    _isInventoryOpen = false;
    if (_hasWeapon && _currentWeapon && IsRanged(_currentWeapon->WeaponType))
        OnShowAimButton.Invoke();
    else
        ClearWeaponView();
}

void ShootHandler::OnDie(DamageType /*type*/) { TryToFinishAim(); }

void ShootHandler::OnLoadSave(SaveData& /*data*/) {
    // The lens has to be read while the view is at rest, as this value is what every rifle aim
    // returns to.
    if (engine::VirtualCamera* rig = _cameraToChangeFov.Get()) _defaultFov = rig->lens().fieldOfView;
    _fxShotgunSurfaceImpacts.clear();
    if (engine::ParticleSystem* pellet = _fxShotgunSurfaceImpact.Get()) {
        // One effect per pellet, so every pellet of a shot shows where it struck.
        _fxShotgunSurfaceImpacts.push_back(pellet);
        // The set effect is the first entry and the copies fill the rest: a count of 6 makes 5
        // copies. The count is read here, so the tuning has to be in place before the load.
        for (int i = 1; i < _tuning.shotgunBulletCount; ++i) {
            engine::GameObject* copy = engine::GameObject::Create("ShotgunImpact" + std::to_string(i), gameObject()->world());
            copy->transform()->SetParent(transform(), false);
            auto* fx = copy->AddComponent<engine::ParticleSystem>();
            // Only these three groups of settings are carried over to the copy.
            fx->main() = pellet->main();
            fx->emission() = pellet->emission();
            fx->shape() = pellet->shape();
            _fxShotgunSurfaceImpacts.push_back(fx);
        }
    }
    PlayerManager* player = _player.Get();
    const Item* held = player ? player->ActiveItem() : nullptr;
    // The item's kind is checked before it is asked for its weapon, so a tool or an empty hand
    // gives none.
    const Weapon* weapon = held && held->ItemType == ItemFilterType::Weapon ? held->GetWeapon() : nullptr;
    if (weapon) {
        _hasWeapon = true;
        _currentWeapon = weapon;
        if (IsRanged(weapon->WeaponType)) OnShowAimButton.Invoke();
    } else {
        _hasWeapon = false;
    }
}

// ----- the tutorial --------------------------------------------------------------------------------

void ShootHandler::OnStartTutorial() {
    // All is locked until the first tutorial step says what it allows.
    _tutorialAllowsEnterAim = false;
    _tutorialAllowsExitAim = false;
    _tutorialAllowsShot = false;
}

void ShootHandler::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    _tutorialAllowsEnterAim = setting.Shot.CanEnterAim;
    _tutorialAllowsExitAim = setting.Shot.CanExitAim;
    _tutorialAllowsShot = setting.Shot.CanShoot;
    // The button is only ever shown here; a step that forbids aiming does not hide it, but
    // TryToStartAim refuses the press.
    if (_tutorialAllowsEnterAim) OnShowAimButton.Invoke();
}

void ShootHandler::OnFinishTutorial() {
    _tutorialAllowsEnterAim = true;
    _tutorialAllowsExitAim = true;
    _tutorialAllowsShot = true;
}

// ----- subscriptions -------------------------------------------------------------------------------

void ShootHandler::OnEnable() { BindEvents(true); }
void ShootHandler::OnDisable() { BindEvents(false); }

// One list serves both directions, so whatever is bound on enable is unbound on disable. The
// events are static and outlive this object, and a binding left behind would call into a destroyed
// handler. A new subscription belongs here and not in OnEnable alone.
void ShootHandler::BindEvents(bool on) {
    BindEvent(on, ShootPanelUI::OnStartAimPressed, this, ENGINE_METHOD(ShootHandler::TryToStartAim));
    BindEvent(on, ShootPanelUI::OnFinishAimPressed, this, ENGINE_METHOD(ShootHandler::TryToFinishAim));
    BindEvent(on, ShootPanelUI::OnShootPressed, this, ENGINE_METHOD(ShootHandler::TryToShoot));
    BindEvent(on, PlayerHandsView::OnShotSignal, this, ENGINE_METHOD(ShootHandler::Shot));
    BindEvent(on, PlayerHandsView::OnFinishShotSignal, this, ENGINE_METHOD(ShootHandler::FinishShot));
    BindEvent(on, InventoryManager::OnGettingWeapon, this, ENGINE_METHOD(ShootHandler::OnGettingWeapon));
    BindEvent(on, InventoryManager::OnGettingTool, this, ENGINE_METHOD(ShootHandler::OnGettingTool));
    BindEvent(on, InventoryManager::OnClearActiveSlot, this, ENGINE_METHOD(ShootHandler::OnClearActiveSlot));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(ShootHandler::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(ShootHandler::OnCloseInventory));
    BindEvent(on, HealthController::OnDie, this, ENGINE_METHOD(ShootHandler::OnDie));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(ShootHandler::OnLoadSave));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(ShootHandler::OnStartTutorial));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(ShootHandler::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(ShootHandler::OnFinishTutorial));
}
